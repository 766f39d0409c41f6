/*
 * Serves the home, the hiding of points, the notices and the assistant's budget, with two
 * development controls. Each handler reads and checks its input first, takes the time once, then
 * does its database work inside a single read or write callback. Owner routes take the
 * organisation from the session, the development ones from the body. Months and midnights are
 * computed in the organisation's time zone, while moments are sent in UTC.
 */
#include "domains/home/home_routes.h"

#include <algorithm>

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "ardoxa/rules/validation/unicode_text.h"
#include "clock/iso_time.h"
#include "clock/local_date.h"
#include "clock/local_time.h"
#include "domains/domain_module.h"
#include "domains/home/ai_budget.h"
#include "domains/home/conservation_notices.h"
#include "domains/home/hidden_points.h"
#include "domains/home/home_families.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;

// The most the development control may set. It also keeps the product in budget_json() small:
// 1,000,000,000 * 10,000 is 10^13, far below the limit of a long long.
constexpr long long kLargestUsage = 1'000'000'000;

// The part of an organisation the home needs, with its time zone already filled in.
struct Company {
  std::string id;
  std::string time_zone;
  std::optional<std::string> trade_pack;
};

// For the organisation of a session: if it can't be found, the session is refused as invalid. A
// company without a time zone gets the default one, so callers need no fallback.
Company company_of(Connection& db, const std::string& organization_id) {
  const auto organization = accounts::find_organization(db, organization_id);
  if (!organization) throw invalid_session();
  return {organization->id, organization->time_zone.value_or(accounts::kDefaultTimeZone),
          organization->trade_pack};
}

// A subject names a record ("action:" + id…): 1 to 100 characters, no control character.
bool is_subject(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  // The length is counted in decoded characters, not bytes: 100 "é" pass although they take 200
  // bytes. Text that can't be decoded is refused.
  const auto text = rules::DecodeUtf8(value.get<std::string>());
  if (!text || text->empty() || text->size() > home::kLongestSubject) return false;
  return std::none_of(text->begin(), text->end(),
                      [](char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); });
}

std::vector<std::string> subjects_of(const std::optional<json>& given) {
  if (!given) throw refused("CHAMP_MANQUANT");
  // The limit applies to the list as sent, before duplicates are dropped: 21 copies of one subject
  // are refused.
  if (given->empty() || given->size() > home::kMostSubjectsPerHide) throw refused("SUJETS_INVALIDES");
  std::vector<std::string> subjects;
  for (const json& subject : *given) {
    if (!is_subject(subject)) throw refused("SUJETS_INVALIDES");
    const std::string text = subject.get<std::string>();
    // Keeps the first of equal subjects and their order; a linear search is enough for 20 at most.
    if (std::find(subjects.begin(), subjects.end(), text) == subjects.end()) subjects.push_back(text);
  }
  return subjects;
}

constexpr size_t kMostLines = 50;

// The lines of a notice given to the development control.
std::vector<home::ConservationLine> lines_of(const std::optional<json>& given) {
  // A missing list, an empty one and one of more than 50 lines get the same refusal, so a notice
  // made here has at least one line.
  if (!given || given->empty() || given->size() > kMostLines) throw refused("LIGNES_INVALIDES");
  std::vector<home::ConservationLine> lines;
  for (const json& item : *given) {
    if (!item.is_object()) throw refused("LIGNES_INVALIDES");
    JsonBody line(item);
    home::ConservationLine read;
    read.kind = line.text("kind");
    read.id = line.text("id");
    read.label = line.text("label");
    read.count = line.optional_integer("count");
    line.finish();
    const bool media = read.kind == "PHOTOS" || read.kind == "VOCAUX";
    if (!media && read.kind != "DOSSIER" && read.kind != "DOCUMENT") throw refused("LIGNES_INVALIDES");
    // A count must be there for photos and voice notes and absent for the rest: PHOTOS without a
    // count and DOSSIER with one are both refused. Checked here, the mistake gets a clear code
    // instead of failing on the table's own check.
    if (media != read.count.has_value() || (read.count && (*read.count < 1 || *read.count > 100000))) {
      throw refused("LIGNES_INVALIDES");
    }
    // The identifier's length is in bytes, and only its length is checked: no record is looked up.
    if (read.id.empty() || read.id.size() > 100 ||
        !rules::CheckText(rules::TextField(1, 200), read.label).ok()) {
      throw refused("LIGNES_INVALIDES");
    }
    lines.push_back(std::move(read));
  }
  return lines;
}

// Gathers the whole home for one moment: `now` decides the local day given to the modules, the
// points still hidden, the server time and the next boundary, so these agree with each other.
json home_json(Connection& db, const Company& company, TimePoint now) {
  home::HomeScope scope{company.id, company.time_zone, company.trade_pack, now,
                        local_date(now, company.time_zone)};
  home::HomeSources sources;
  for (const DomainModule& module : domain_modules()) {
    // A module without a home seam is skipped. The others add to the same `sources` in turn, so
    // cards come out in the order of the modules and are not sorted here.
    if (module.home.add) module.home.add(db, scope, sources);
  }
  json cards = json::array();
  for (const home::HomeCard& card : sources.cards) cards.push_back(home::card_json(card));
  json hidden = json::array();
  // Hidden points are sent beside the cards; this function does not take the matching cards out.
  for (const home::HiddenPoint& point : home::hidden_at(db, company.id, now)) {
    hidden.push_back({{"family", point.family}, {"subject", point.subject}});
  }
  json pending = json::array();
  for (const home::PendingAction& action : sources.pending_actions) {
    pending.push_back({{"id", action.id}, {"createdAt", action.created_at}});
  }
  TimePoint boundary = next_local_midnight(now, company.time_zone);
  // The earlier of the next midnight and the next change the modules announced. At 10:00, a change
  // at 14:00 gives 14:00; one at 09:00 is ignored, as the boundary would otherwise lie in the
  // past.
  if (sources.next_change && *sources.next_change > now) boundary = std::min(boundary, *sources.next_change);
  return {
      {"radarCandidates", cards},
      // Outside calendars are not read by this service yet.
      {"agendaStale", nullptr},
      {"conservation", home::notices_json(db, company.id)},
      {"hidden", hidden},
      // The summary line is shown unless the company turns it off (no setting for it yet).
      {"briefing", true},
      {"missionsToday", sources.missions_today},
      {"pendingActions", pending},
      {"newRequestIds", sources.new_request_ids},
      {"serverNow", iso_utc(now)},
      {"nextBoundary", iso_utc(boundary)},
  };
}

}  // namespace

// The handlers keep a reference to `services`, which must therefore outlive the router.
void add_home_routes(Router& router, Services& services) {
  router.add("GET", "/home", "home", Access::Owner, [&services](RequestContext& context) {
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    return services.database.read(
        [&](Connection& db) { return Reply::object(home_json(db, company_of(db, organization_id), now)); });
  });

  router.add("POST", "/home/hide", "hideHome", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const std::string family = body.text("family");
    const auto given = body.optional_array("subjects");
    body.finish();
    // TVA_MAJOREE and BUDGET get the same refusal as an unknown family. The family is checked
    // before the subjects, so a request wrong in both gets FAMILLE_INVALIDE.
    if (!home::is_hideable_family(family)) throw refused("FAMILLE_INVALIDE");
    const std::vector<std::string> subjects = subjects_of(given);
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    services.database.write([&](Connection& db) {
      // Read in the same write as the hiding: the time zone gives the end, and an organisation
      // that is gone stops the request before any row is touched.
      const Company company = company_of(db, organization_id);
      home::hide(db, organization_id, family, subjects, next_local_midnight(now, company.time_zone), now);
    });
    return Reply::no_content();
  });

  router.add("GET", "/conservation", "conservation", Access::Owner, [&services](RequestContext& context) {
    const std::string& organization_id = context.identity().organization_id;
    return services.database.read([&](Connection& db) {
      return Reply::object({{"notices", home::notices_json(db, organization_id)}});
    });
  });

  router.add("GET", "/ai/budget", "aiBudget", Access::Owner, [&services](RequestContext& context) {
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    return services.database.read([&](Connection& db) {
      // The local month can differ from the UTC one: at 23:30 UTC on 31 January it is already
      // February in Paris, and February's usage is shown.
      const std::string month = local_month(now, company_of(db, organization_id).time_zone);
      return Reply::object(home::budget_json(home::used_centimes(db, organization_id, month), month));
    });
  });

  // Development only: a notice of files due for erasure, until the modules
  // that keep such files add their own.
  router.add("POST", "/dev/conservation", "devConservation", Access::Public,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const std::string organization_id = body.text("organizationId");
               const std::string purge_on = body.text("purgeOn");
               const std::vector<home::ConservationLine> lines = lines_of(body.optional_array("lines"));
               body.finish();
               // IsCalendarDate() checks the date itself; it is not compared with today here.
               if (!rules::IsCalendarDate(purge_on)) throw refused("DATE_INVALIDE");
               const TimePoint now = services.clock.now();
               const std::string id = services.database.write([&](Connection& db) {
                 // Looked up before the insert, so that an unknown organisation gets its own code
                 // and no notice is written.
                 if (!accounts::find_organization(db, organization_id))
                   throw refused("ORGANISATION_INCONNUE");
                 return home::add_notice(db, organization_id, purge_on, lines, now);
               });
               return Reply::object({{"id", id}});
             });

  // Development only: sets what a company used of the assistant's budget this month.
  router.add("POST", "/dev/ai-usage", "devAiUsage", Access::Public, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const std::string organization_id = body.text("organizationId");
    const long long used = body.integer("usedCentimes");
    body.finish();
    // Zero is allowed and brings the month back to NORMAL.
    if (used < 0 || used > kLargestUsage) throw refused("MONTANT_INVALIDE");
    const TimePoint now = services.clock.now();
    return services.database.write([&](Connection& db) {
      const auto organization = accounts::find_organization(db, organization_id);
      // The organisation comes from the body and not from a session, so company_of(), which would
      // answer with an invalid session, is not used.
      if (!organization) throw refused("ORGANISATION_INCONNUE");
      const std::string month =
          local_month(now, organization->time_zone.value_or(accounts::kDefaultTimeZone));
      home::set_usage(db, organization_id, month, used);
      // Built from the figure just stored, which replaces the month's earlier usage, so nothing is
      // read back.
      return Reply::object(home::budget_json(used, month));
    });
  });
}

}  // namespace ardoxa
