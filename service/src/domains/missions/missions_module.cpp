#include "domains/missions/missions_module.h"

#include "domains/missions/demo_missions.h"
#include "domains/missions/field_routes.h"
#include "domains/missions/mission_client_page.h"
#include "domains/missions/mission_of_the_day.h"
#include "domains/missions/mission_routes.h"
#include "domains/missions/missions_to_invoice.h"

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

// Field reports: known by their organisation and the identifier the device
// made (a resend is recognised), kept with their bytes, type, SHA-256, kind,
// author, capture and reception instants and a voice note's length. A
// mission with a report the owner has not read is `to_review`.
const char* const kSchemaV2 = R"sql(
CREATE TABLE mission_reports (
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  id TEXT NOT NULL,
  mission_id TEXT NOT NULL REFERENCES missions(id),
  author_id TEXT NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL CHECK (kind IN ('PHOTO', 'VOCAL')),
  content_type TEXT NOT NULL,
  content BLOB NOT NULL,
  byte_count INTEGER NOT NULL,
  sha256 TEXT NOT NULL,
  captured_at TEXT NOT NULL,
  received_at TEXT NOT NULL,
  duration_ms INTEGER CHECK (duration_ms IS NULL OR (kind = 'VOCAL' AND duration_ms BETWEEN 1 AND 120000)),
  PRIMARY KEY (organization_id, id)
);
CREATE INDEX mission_reports_by_mission ON mission_reports(mission_id, author_id, captured_at);
CREATE INDEX mission_reports_by_author ON mission_reports(author_id, received_at);
ALTER TABLE missions ADD COLUMN to_review INTEGER NOT NULL DEFAULT 0 CHECK (to_review IN (0, 1));
CREATE INDEX missions_by_client ON missions(organization_id, client_id);
CREATE INDEX mission_assignees_by_user ON mission_assignees(user_id);)sql";

void add_routes(Router& router, Services& services) {
  add_mission_routes(router, services);
  add_field_routes(router, services);
}

void add_home(Connection& db, const home::HomeScope& scope, home::HomeSources& sources) {
  missions::add_missions_of_the_day(db, scope, sources);
  missions::add_missions_to_invoice(db, scope, sources);
}

}  // namespace

DomainModule missions_module() {
  return {
      .name = "missions",
      .migrations = {{1, "missions", kSchemaV1}, {2, "field reports", kSchemaV2}},
      .add_routes = add_routes,
      .seed_demo = missions::seed_demo_missions,
      .client_page = missions::mission_client_page(),
      .home = {.add = add_home},
  };
}

}  // namespace ardoxa
