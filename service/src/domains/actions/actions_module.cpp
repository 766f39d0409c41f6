/*
 * Plugs prepared actions into the service: their table, routes, demo data, entry on the home and
 * background executor, all handed over in one DomainModule. The schema's checks repeat the kinds
 * and statuses of the engine as literals, so a new one must be added in both places. They also tie
 * the columns together: an outcome exists exactly when the status is FAILED.
 */
#include "domains/actions/actions_module.h"

#include "domains/actions/action_executor.h"
#include "domains/actions/action_routes.h"
#include "domains/actions/actions_engine.h"
#include "domains/actions/demo_actions.h"

namespace ardoxa {

namespace {

// One row per prepared action. The payload is kept in its canonical form
// (action_payload.h), so its digest can always be computed again from it.
const char* const kSchemaV1 = R"sql(
CREATE TABLE actions (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  kind TEXT NOT NULL CHECK (kind IN ('EMAIL', 'QUOTE_EMAIL', 'INVOICE_EMAIL', 'INVOICE_REMINDER',
                                     'DOCUMENT_EMAIL', 'DEPOT_EMAIL', 'REQUEST_REPLY')),
  payload TEXT NOT NULL,
  payload_sha256 TEXT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('PENDING_APPROVAL', 'APPROVED', 'EXECUTING', 'DONE', 'FAILED',
                                         'REJECTED')),
  execute_at TEXT CHECK (execute_at IS NOT NULL OR status NOT IN ('APPROVED', 'EXECUTING')),
  outcome TEXT CHECK ((outcome IS NULL) = (status <> 'FAILED')
                      AND (outcome IS NULL OR outcome IN ('REFUSE', 'ERREUR', 'INCERTAIN'))),
  link_id TEXT,
  link_url TEXT,
  link_expires_at TEXT,
  prepared_again_as TEXT REFERENCES actions(id),
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX actions_by_organization ON actions(organization_id, status, created_at);
CREATE INDEX actions_due ON actions(status, execute_at);)sql";

// The home's list of actions waiting for approval.
void add_pending_actions(Connection& db, const home::HomeScope& scope, home::HomeSources& sources) {
  // Narrower than the engine's `to_approve`, which also holds approved actions not run yet: an
  // action leaves the home as soon as it is approved, and returns if cancelled.
  auto rows = db.prepare(
      "SELECT id, created_at FROM actions WHERE organization_id = ? AND status = 'PENDING_APPROVAL' "
      "ORDER BY created_at, id");
  rows.bind(1, scope.organization_id);
  while (rows.step()) sources.pending_actions.push_back({rows.text(0), rows.text(1)});
}

}  // namespace

DomainModule actions_module() {
  // Designated initializers must follow the order in which DomainModule declares its members.
  return {
      .name = "actions",
      .migrations = {{1, "actions", kSchemaV1}},
      .add_routes = add_action_routes,
      .seed_demo = actions::seed_demo_actions,
      .home = {.add = add_pending_actions},
      .start_background = actions::start_executor,
  };
}

}  // namespace ardoxa
