#include "domains/missions/mission_routes.h"

#include "domains/missions/delay_notice.h"
#include "domains/missions/mission_input.h"
#include "domains/missions/mission_store.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

std::string time_zone_of(Connection& db, const std::string& organization_id) {
  const auto company = accounts::find_organization(db, organization_id);
  return company && company->time_zone ? *company->time_zone : accounts::kDefaultTimeZone;
}

}  // namespace

void add_mission_routes(Router& router, Services& services) {
  router.add("POST", "/missions", "createMission", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const missions::MissionInput input = missions::read_mission_input(body);
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    const missions::Mission mission = services.database.write([&](Connection& db) {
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

  router.add(
      "POST", "/missions/{missionId}/status", "missionStatus", Access::Owner,
      [&services](RequestContext& context) {
        JsonBody body = context.body();
        const std::string to = body.text("to");
        body.finish();
        if (!missions::is_status(to)) throw refused("STATUT_INVALIDE");
        const std::string& organization_id = context.identity().organization_id;
        const TimePoint now = services.clock.now();
        return services.database.write([&](Connection& db) {
          const missions::Mission mission =
              missions::require(db, organization_id, context.path_param("missionId"));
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
}

}  // namespace ardoxa
