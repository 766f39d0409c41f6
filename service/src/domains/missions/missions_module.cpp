#include "domains/missions/missions_module.h"

#include "domains/missions/demo_missions.h"
#include "domains/missions/mission_of_the_day.h"
#include "domains/missions/mission_routes.h"

namespace ardoxa {

namespace {

// One row per mission; its field workers in order in mission_assignees. The
// planned hour is also kept as an instant (`starts_at`), computed in the
// organisation's time zone when the mission is saved. One delay notice per
// mission and local day.
const char* const kSchemaV1 = R"sql(
CREATE TABLE missions (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  title TEXT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('A_FAIRE', 'COMMENCEE', 'TERMINEE', 'ANNULEE')),
  client_id TEXT REFERENCES clients(id),
  quote_id TEXT,
  place TEXT,
  contact_name TEXT,
  contact_phone TEXT,
  scheduled_on TEXT,
  steps TEXT NOT NULL,
  instructions TEXT,
  start_time TEXT CHECK (start_time IS NULL OR scheduled_on IS NOT NULL),
  duration_minutes INTEGER CHECK (duration_minutes IS NULL OR start_time IS NOT NULL),
  ends_on TEXT CHECK (ends_on IS NULL OR (scheduled_on IS NOT NULL AND start_time IS NULL)),
  starts_at TEXT,
  started_at TEXT,
  closed_at TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX missions_by_day ON missions(organization_id, status, scheduled_on);
CREATE TABLE mission_assignees (
  mission_id TEXT NOT NULL REFERENCES missions(id),
  user_id TEXT NOT NULL REFERENCES users(id),
  position INTEGER NOT NULL,
  PRIMARY KEY (mission_id, user_id)
);
CREATE TABLE delay_notices (
  mission_id TEXT NOT NULL REFERENCES missions(id),
  local_date TEXT NOT NULL,
  action_id TEXT NOT NULL REFERENCES actions(id),
  PRIMARY KEY (mission_id, local_date)
);)sql";

}  // namespace

DomainModule missions_module() {
  return {
      .name = "missions",
      .migrations = {{1, "missions", kSchemaV1}},
      .add_routes = add_mission_routes,
      .seed_demo = missions::seed_demo_missions,
      .home = {.add = missions::add_missions_of_the_day},
  };
}

}  // namespace ardoxa
