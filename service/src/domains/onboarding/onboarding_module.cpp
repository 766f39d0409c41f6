#include "domains/onboarding/onboarding_module.h"

#include "domains/onboarding/onboarding_routes.h"
#include "domains/onboarding/progress.h"
#include "domains/session/accounts.h"

namespace ardoxa {

namespace {

const char* const kSchemaV1 = R"sql(
CREATE TABLE onboarding_progress (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  completed_at TEXT
);)sql";

void seed_progress(Connection& db, Services&, DemoCompany& demo) {
  accounts::set_trade_pack(db, demo.organization_id, "CHANTIER");
  onboarding::mark_completed(db, demo.organization_id, demo.now);
}

}  // namespace

DomainModule onboarding_module() {
  return {
      .name = "onboarding",
      .migrations = {{1, "onboarding", kSchemaV1}},
      .add_routes = add_onboarding_routes,
      .seed_demo = seed_progress,
  };
}

}  // namespace ardoxa
