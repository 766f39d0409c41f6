/*
 * Brings the feedback table and its route to the service as one module.
 */
#include "domains/feedback/feedback_module.h"

#include "domains/feedback/feedback_routes.h"

namespace ardoxa {

namespace {

// Both indexes put created_at after the identifier, matching the rate-limit query, which filters
// on one user or organisation and sorts by time. The kinds allowed here are those kind_label
// distinguishes.
const char* const kSchemaV1 = R"sql(
CREATE TABLE feedback (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  user_id TEXT NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL CHECK (kind IN ('SOUCI', 'AMELIORATION')),
  message TEXT NOT NULL,
  screen TEXT,
  app_version TEXT,
  platform TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX feedback_by_user ON feedback(user_id, created_at);
CREATE INDEX feedback_by_organization ON feedback(organization_id, created_at);)sql";

}  // namespace

DomainModule feedback_module() {
  return {.name = "feedback", .migrations = {{1, "feedback", kSchemaV1}}, .add_routes = add_feedback_routes};
}

}  // namespace ardoxa
