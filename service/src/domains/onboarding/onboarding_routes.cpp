/*
 * Registers one route that reads the onboarding state and three that put a step off, all for the
 * owner only. The organisation comes from the signed-in identity, not from the request. The three
 * deferrals share one handler and differ only by path, operation name and step.
 */
#include "domains/onboarding/onboarding_routes.h"

#include "domains/onboarding/onboarding_state.h"
#include "domains/onboarding/progress.h"

namespace ardoxa {

namespace {

// Putting a step off takes an empty object only.
void add_deferral(Router& router, Services& services, const char* path, const char* operation,
                  onboarding::DeferrableStep step) {
  // The step is captured by value because the handler outlives this call; services is held by
  // reference and must outlive the router.
  router.add("POST", path, operation, Access::Owner, [&services, step](RequestContext& context) {
    // Checked before the write, so a refused body records nothing.
    context.body().finish();
    const Identity& owner = context.identity();
    services.database.write(
        [&](Connection& db) { onboarding::defer(db, owner.organization_id, step, services.clock.now()); });
    return Reply::no_content();
  });
}

}  // namespace

void add_onboarding_routes(Router& router, Services& services) {
  router.add("GET", "/onboarding", "onboarding", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    return services.database.read([&](Connection& db) {
      return Reply::object(onboarding::onboarding_state(db, owner.organization_id, services.clock.now()));
    });
  });
  add_deferral(router, services, "/onboarding/taxes/later", "deferTaxes", onboarding::DeferrableStep::kTaxes);
  add_deferral(router, services, "/onboarding/memory/later", "deferMemory",
               onboarding::DeferrableStep::kMemory);
  add_deferral(router, services, "/onboarding/signature/later", "deferSignature",
               onboarding::DeferrableStep::kSignature);
}

}  // namespace ardoxa
