#include "domains/onboarding/onboarding_routes.h"

#include "domains/onboarding/progress.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa {

void add_onboarding_routes(Router& router, Services& services) {
  router.add("GET", "/onboarding", "onboarding", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    return services.database.read([&](Connection& db) {
      const auto organization = accounts::find_organization(db, owner.organization_id);
      if (!organization) throw invalid_session();
      const bool done = onboarding::completed(db, owner.organization_id);
      using nlohmann::json;
      return Reply::object({
          {"completed", done},
          {"nextStep", done ? json(nullptr) : json("IDENTITY")},
          {"identity", nullptr},
          {"tradePack", organization->trade_pack ? json(*organization->trade_pack) : json(nullptr)},
          {"taxes", nullptr},
          {"taxesStale", false},
          {"taxesIncomplete", false},
          {"vatPeriod", nullptr},
          {"vatPeriodMissing", false},
          {"hasAccountant", nullptr},
          {"memory", nullptr},
          {"memoryImport", false},
          {"signature", nullptr},
      });
    });
  });
}

}  // namespace ardoxa
