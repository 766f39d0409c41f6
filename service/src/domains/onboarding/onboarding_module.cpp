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

// The steps put off; completed_at keeps companies onboarded before the steps
// were kept completed.
const char* const kSchemaV2 = R"sql(
ALTER TABLE onboarding_progress ADD COLUMN taxes_deferred_at TEXT;
ALTER TABLE onboarding_progress ADD COLUMN memory_deferred_at TEXT;
ALTER TABLE onboarding_progress ADD COLUMN signature_deferred_at TEXT;)sql";

constexpr const char* kNewOwnerEmail = "nouveau@ardoxa.test";
constexpr const char* kNewCompanyName = "Plomberie Nouvelle";

// Menuiserie Démo is onboarded; a second owner, whose company has not
// started, shows the walk through the steps.
void seed_progress(Connection& db, Services&, DemoCompany& demo) {
  onboarding::mark_completed(db, demo.organization_id, demo.now);
  const std::string organization = accounts::create_organization(db, kNewCompanyName, demo.now);
  accounts::create_user(db, organization, "ADMIN", "Sam", std::string(kNewOwnerEmail), demo.now);
  demo.notes.push_back(std::string("Nouvelle entreprise à installer : ") + kNewCompanyName +
                       ", responsable " + kNewOwnerEmail +
                       " (Sam), qui passe par toutes les étapes de l'installation.");
}

}  // namespace

DomainModule onboarding_module() {
  return {
      .name = "onboarding",
      .migrations = {{1, "onboarding", kSchemaV1}, {2, "onboarding steps put off", kSchemaV2}},
      .add_routes = add_onboarding_routes,
      .seed_demo = seed_progress,
  };
}

}  // namespace ardoxa
