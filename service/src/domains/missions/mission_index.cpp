/*
 * Builds the search entry of a mission from its current fields and hands it to the index. The text
 * shown and the words searched are composed separately: the date is only shown, the place only
 * searched.
 */
#include "domains/missions/mission_index.h"

#include "ardoxa/rules/validation/date_texts.h"
#include "domains/clients/client_store.h"
#include "domains/search/search_index.h"

namespace ardoxa::missions {

void index_mission(Connection& db, const Mission& mission) {
  std::optional<std::string> client_name;
  if (mission.client_id) {
    // A client that is not found leaves the name empty, and the mission is still indexed by its
    // title and place.
    if (const auto client = clients::find(db, mission.organization_id, *mission.client_id))
      client_name = client->name;
  }
  std::string detail = client_name.value_or("");
  // The separator appears only when a client name precedes the date, so a date alone stands
  // without it.
  if (mission.scheduled_on) detail += (detail.empty() ? "" : " · ") + rules::ShortDate(*mission.scheduled_on);
  std::string words = mission.title;
  if (client_name) words += " " + *client_name;
  if (mission.place) words += " " + *mission.place;
  search_index::put(db, {.organization_id = mission.organization_id,
                         .group = "MISSIONS",
                         .record_id = mission.id,
                         .label = mission.title,
                         .detail = detail.empty() ? std::nullopt : std::optional(detail),
                         .state = mission.status,
                         .client_id = mission.client_id,
                         .words = words,
                         .changed_at = mission.updated_at});
}

}  // namespace ardoxa::missions
