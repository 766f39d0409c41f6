/*
 * Turns a settings request body into a checked QuoteSettings, keeps one row of it per
 * organisation, and turns it back into JSON. A save runs from read_settings_body to
 * save_quote_settings; a read runs from quote_settings to settings_json. Refusals are thrown only
 * while the body is read, so the save trusts the values it is handed. Absent optionals stay absent
 * all the way: null in the body, NULL in the row, null in the answer.
 */
#include "domains/quotes/quote_settings.h"

#include "ardoxa/rules/amounts/bounds.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/iso_time.h"
#include "http/api_error.h"

namespace ardoxa::quotes {

namespace {

namespace amounts = rules::amounts;

// Keys that must be present, even when their value is null. A field added to the body needs an
// entry here as well as a read in read_settings_body.
constexpr const char* kFields[] = {"validityDays", "paymentTerms",    "depositBp",    "freeQuote",
                                   "insurerName",  "insurancePolicy", "insuranceArea"};

// Each insurance text goes through the same 120 limit and gives the same refusal code. The checked
// value is returned rather than the one received, so any normalising done by the rule is what gets
// stored.
std::optional<std::string> insurance_text(const std::optional<std::string>& text) {
  const auto checked = rules::CheckOptionalText(rules::OptionalText(120), text);
  if (!checked.ok()) throw refused("ASSURANCE_INVALIDE");
  return checked.value();
}

nlohmann::json nullable(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nullptr;
}

}  // namespace

// Presence is tested first because an explicit null and a missing key mean different things: a
// null depositBp is a valid "no deposit", a missing one is refused. All seven fields are then read
// before finish(), and value checks come last, so a malformed body is refused before any range is
// looked at.
QuoteSettings read_settings_body(JsonBody& body) {
  for (const char* field : kFields) {
    if (!body.names(field)) throw refused("CHAMP_MANQUANT");
  }
  const auto validity = body.optional_integer("validityDays");
  const auto terms = body.optional_text("paymentTerms");
  const auto deposit = body.optional_integer("depositBp");
  const auto free_quote = body.optional_boolean("freeQuote");
  const auto insurer = body.optional_text("insurerName");
  const auto policy = body.optional_text("insurancePolicy");
  const auto area = body.optional_text("insuranceArea");
  body.finish();

  QuoteSettings settings;
  // Null is refused here, unlike for the deposit. Both bounds are allowed: 1 and 365 pass, 0 and
  // 366 do not.
  if (!validity || *validity < amounts::kMinValidityDays || *validity > amounts::kMaxValidityDays) {
    throw refused("VALIDITE_INVALIDE");
  }
  settings.validity_days = *validity;
  if (!terms) throw refused("CONDITIONS_INVALIDES");
  const auto cleaned = rules::CheckText(rules::TextField(0, 300), *terms);
  if (!cleaned.ok()) throw refused("CONDITIONS_INVALIDES");
  settings.payment_terms = cleaned.value();
  // Null skips the range test and is kept as no deposit. Zero is refused, so "none" has a single
  // form.
  if (deposit && (*deposit < amounts::kMinDepositBp || *deposit > amounts::kMaxDepositBp)) {
    throw refused("ACOMPTE_INVALIDE");
  }
  settings.deposit_bp = deposit;
  if (!free_quote) throw refused("TYPE_INVALIDE");
  settings.free_quote = *free_quote;
  settings.insurer_name = insurance_text(insurer);
  settings.insurance_policy = insurance_text(policy);
  settings.insurance_area = insurance_text(area);
  return settings;
}

// With no saved row, the member initialisers of QuoteSettings are the answer: 30 days, the default
// payment terms, a free quote, no deposit and no insurance.
QuoteSettings quote_settings(Connection& db, const std::string& organization_id) {
  Statement statement = db.prepare(
      "SELECT validity_days, payment_terms, deposit_bp, free_quote, insurer_name, insurance_policy, "
      "insurance_area FROM quote_settings WHERE organization_id = ?");
  statement.bind_all(organization_id);
  QuoteSettings settings;
  if (!statement.step()) return settings;
  settings.validity_days = statement.integer(0);
  settings.payment_terms = statement.text(1);
  if (!statement.is_null(2)) settings.deposit_bp = statement.integer(2);
  settings.free_quote = statement.integer(3) != 0;
  settings.insurer_name = statement.optional_text(4);
  settings.insurance_policy = statement.optional_text(5);
  settings.insurance_area = statement.optional_text(6);
  // Runs the query to its end so that it is not left part-way through its rows.
  while (statement.step()) {
  }
  return settings;
}

// One statement both creates and replaces the row, which relies on organization_id being unique in
// the table. Every setting is overwritten, so an absent optional erases the value saved before.
void save_quote_settings(Connection& db, const std::string& organization_id, const QuoteSettings& settings,
                         TimePoint now) {
  db.prepare(
        "INSERT INTO quote_settings (organization_id, validity_days, payment_terms, deposit_bp, free_quote, "
        "insurer_name, insurance_policy, insurance_area, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(organization_id) DO UPDATE SET validity_days = excluded.validity_days, "
        "payment_terms = excluded.payment_terms, deposit_bp = excluded.deposit_bp, "
        "free_quote = excluded.free_quote, insurer_name = excluded.insurer_name, "
        "insurance_policy = excluded.insurance_policy, insurance_area = excluded.insurance_area, "
        "updated_at = excluded.updated_at")
      .bind_all(organization_id, settings.validity_days, settings.payment_terms, settings.deposit_bp,
                settings.free_quote, settings.insurer_name, settings.insurance_policy,
                settings.insurance_area, iso_utc(now))
      .run();
}

nlohmann::json settings_json(const QuoteSettings& settings) {
  return {{"validityDays", settings.validity_days},
          {"paymentTerms", settings.payment_terms},
          {"depositBp", settings.deposit_bp ? nlohmann::json(*settings.deposit_bp) : nullptr},
          {"freeQuote", settings.free_quote},
          {"insurerName", nullable(settings.insurer_name)},
          {"insurancePolicy", nullable(settings.insurance_policy)},
          {"insuranceArea", nullable(settings.insurance_area)}};
}

}  // namespace ardoxa::quotes
