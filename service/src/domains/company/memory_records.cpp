/*
 * Reads the company's memory from a request body and returns it as JSON in the form to be kept.
 * read_memory requires the offers and the work days, though either list may be empty; hours,
 * client address and tone may be absent and are then null. Each part goes to its own helper, which
 * throws at the first fault, so the result is complete or there is none.
 */
#include "domains/company/memory_records.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "http/api_error.h"

namespace ardoxa::company {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 7> kWeekDays = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

json read_offer(const json& value) {
  if (!value.is_object()) throw refused("TYPE_INVALIDE");
  JsonBody offer(value);
  const auto label = rules::CheckText(rules::TextField(1, kMaxOfferLabel), offer.text("label"));
  const auto price = offer.optional_integer("usualPriceCents");
  // Finished before the label and price are judged, so a refusal by finish comes ahead of theirs.
  offer.finish();
  if (!label.ok()) throw refused("OFFRE_INVALIDE");
  // A price of 0 is accepted and differs from no price, which is kept as null.
  if (price && (*price < 0 || *price > kMaxUsualPriceCents)) throw refused("PRIX_INVALIDE");
  return {{"label", label.value()}, {"usualPriceCents", price ? json(*price) : json(nullptr)}};
}

json read_days(const json& value) {
  if (!value.is_array()) throw refused("TYPE_INVALIDE");
  std::vector<std::string> days;
  for (const json& day : value) {
    if (!day.is_string()) throw refused("TYPE_INVALIDE");
    const std::string code = day.get<std::string>();
    if (std::find(kWeekDays.begin(), kWeekDays.end(), code) == kWeekDays.end())
      throw refused("JOUR_INVALIDE");
    // Refuses a repeated day instead of merging it; the days stay in the order sent.
    if (std::find(days.begin(), days.end(), code) != days.end()) throw refused("JOUR_EN_DOUBLE");
    days.push_back(code);
  }
  return days;
}

json read_hours(const std::optional<json>& value) {
  if (!value) return nullptr;
  if (!value->is_object()) throw refused("TYPE_INVALIDE");
  JsonBody hours(*value);
  const std::string start = hours.text("start");
  const std::string end = hours.text("end");
  hours.finish();
  const auto from = rules::ClockMinutes(start);
  const auto to = rules::ClockMinutes(end);
  if (!from || !to) throw refused("HEURE_INVALIDE");
  // Both ends belong to the same day: 22:00 to 06:00 is 1320 to 360 minutes and is refused, as are
  // equal times.
  if (*to <= *from) throw refused("HEURES_INCOHERENTES");
  return {{"start", start}, {"end", end}};
}

// An absent value is null; a value outside the given codes is refused with the caller's error.
json one_of_or_null(JsonBody& body, const std::string& name, std::initializer_list<std::string_view> codes,
                    const char* error) {
  const auto value = body.optional_text(name);
  if (!value) return nullptr;
  if (std::find(codes.begin(), codes.end(), *value) == codes.end()) throw refused(error);
  return *value;
}

}  // namespace

json read_memory(JsonBody& body) {
  const auto offers = body.optional_json("offers");
  if (!offers) throw refused("CHAMP_MANQUANT");
  if (!offers->is_array()) throw refused("TYPE_INVALIDE");
  // The count is checked before any offer is read, so an oversized list is refused whatever it
  // contains.
  if (offers->size() > kMaxOffers) throw refused("TROP_D_OFFRES");
  json kept_offers = json::array();
  for (const json& offer : *offers) kept_offers.push_back(read_offer(offer));
  const auto days = body.optional_json("workDays");
  if (!days) throw refused("CHAMP_MANQUANT");
  json memory = {{"offers", kept_offers}, {"workDays", read_days(*days)}};
  memory["workHours"] = read_hours(body.optional_json("workHours"));
  memory["clientAddress"] = one_of_or_null(body, "clientAddress", {"VOUS", "TU"}, "ADRESSE_CLIENT_INVALIDE");
  memory["tone"] = one_of_or_null(body, "tone", {"SOBRE", "CHALEUREUX"}, "TON_INVALIDE");
  body.finish();
  return memory;
}

}  // namespace ardoxa::company
