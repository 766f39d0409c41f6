/*
 * Maps the owner's HTTP requests onto the mission functions. Each handler takes the organisation
 * from the caller's identity, not from the path or the body, and passes it to the lookups, so the
 * id of another organisation's mission ends as not found. Reads run in `database.read` and changes
 * in `database.write`, with the lookup and the change in one callback. Bodies are parsed before
 * the callback starts, and a changing request reads the clock once, so one instant serves
 * everything it stamps.
 */
#include "domains/missions/mission_routes.h"

#include "domains/missions/delay_notice.h"
#include "domains/missions/mission_input.h"
#include "domains/missions/mission_list.h"
#include "domains/missions/mission_store.h"
#include "domains/missions/quote_links.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;

// Falls back to the default zone both when the organisation is not found and when it has no zone
// of its own, so callers need no check.
std::string time_zone_of(Connection& db, const std::string& organization_id) {
  const auto company = accounts::find_organization(db, organization_id);
  return company && company->time_zone ? *company->time_zone : accounts::kDefaultTimeZone;
}

json nullable(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

// A mission input as the form receives it.
json input_json(const missions::MissionInput& input) {
  // The day, the hour, the duration, the instructions and the field workers are not part of this
  // answer; a new field of the draft must be added here to reach the form.
  return {{"title", input.title},
          {"clientId", nullable(input.client_id)},
          {"quoteId", nullable(input.quote_id)},
          {"place", nullable(input.place)},
          {"contactName", nullable(input.contact_name)},
          {"contactPhone", nullable(input.contact_phone)},
          {"steps", input.steps}};
}

}  // namespace

void add_mission_routes(Router& router, Services& services) {
  router.add("GET", "/missions", "missions", Access::Owner, [&services](RequestContext& context) {
    const auto state = context.query("state");
    // A missing state is refused like an unknown one: there is no default list. Past this line the
    // value is OPEN or CLOSED, so the comparison with OPEN below is enough to choose.
    if (!state || (*state != "OPEN" && *state != "CLOSED")) throw refused("ETAT_INVALIDE");
    const std::string& organization_id = context.identity().organization_id;
    return services.database.read([&](Connection& db) {
      return Reply::object({{"missions", missions::list_missions(db, organization_id, *state == "OPEN")}});
    });
  });

  router.add("POST", "/missions", "createMission", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const missions::MissionInput input = missions::read_mission_input(body);
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    const missions::Mission mission = services.database.write([&](Connection& db) {
      // The zone is read in the same callback as the insert, because `create` needs it to turn the
      // planned day and hour into an instant.
      return missions::create(db, organization_id, input, time_zone_of(db, organization_id), now);
    });
    return Reply::object({{"id", mission.id}});
  });

  router.add("GET", "/missions/{missionId}", "mission", Access::Owner, [&services](RequestContext& context) {
    const std::string& organization_id = context.identity().organization_id;
    return services.database.read([&](Connection& db) {
      return Reply::object(missions::mission_json(
          db, missions::require(db, organization_id, context.path_param("missionId"))));
    });
  });

  router.add("PUT", "/missions/{missionId}", "updateMission", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const missions::MissionInput input = missions::read_mission_input(body);
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               const missions::Mission mission = services.database.write([&](Connection& db) {
                 // Read in the same callback as the update: `update` refuses a closed mission from
                 // this copy and compares its old day, hour, client and title with the input to
                 // decide on the delay notice.
                 const missions::Mission current =
                     missions::require(db, organization_id, context.path_param("missionId"));
                 return missions::update(db, current, input, time_zone_of(db, organization_id), now);
               });
               return Reply::object({{"id", mission.id}});
             });

  router.add(
      "POST", "/missions/{missionId}/status", "missionStatus", Access::Owner,
      [&services](RequestContext& context) {
        JsonBody body = context.body();
        const std::string to = body.text("to");
        body.finish();
        // Checked before the mission is looked up, so an unknown status is refused as such even
        // when the mission does not exist either. Whether the move is allowed depends on the
        // current status and is left to `change_status`.
        if (!missions::is_status(to)) throw refused("STATUT_INVALIDE");
        const std::string& organization_id = context.identity().organization_id;
        const TimePoint now = services.clock.now();
        return services.database.write([&](Connection& db) {
          const missions::Mission mission =
              missions::require(db, organization_id, context.path_param("missionId"));
          // The record is built from the changed mission inside the write, so the answer already
          // shows the new status and its instants.
          return Reply::object(missions::mission_json(db, missions::change_status(db, mission, to, now)));
        });
      });

  router.add("POST", "/missions/{missionId}/delay-notice", "delayNotice", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               const missions::DelayNotice notice = services.database.write([&](Connection& db) {
                 const missions::Mission mission =
                     missions::require(db, organization_id, context.path_param("missionId"));
                 return missions::delay_notice(db, mission, now);
               });
               return Reply::object({{"status", notice.status}, {"actionId", notice.action_id}});
             });

  router.add("GET", "/quotes/{quoteId}/mission-draft", "missionDraft", Access::Owner,
             [&services](RequestContext& context) {
               const std::string& organization_id = context.identity().organization_id;
               return services.database.read([&](Connection& db) {
                 const auto draft =
                     missions::draft_from_quote(db, organization_id, context.path_param("quoteId"));
                 // An empty draft becomes a plain not found, without telling the caller why the
                 // quote gave none.
                 if (!draft) throw not_found();
                 return Reply::object(input_json(*draft));
               });
             });
}

}  // namespace ardoxa
