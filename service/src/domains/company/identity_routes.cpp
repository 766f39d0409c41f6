/*
 * Registers two owner-only routes. Both validate their input before opening a write on the
 * database, and take the organisation from the caller's identity, never from the request's own
 * fields. The handlers hold services by reference, so it must outlive the router.
 */
#include "domains/company/identity_routes.h"

#include "ardoxa/rules/validation/company_identifiers.h"
#include "domains/company/directory.h"
#include "domains/company/identity_store.h"
#include "domains/company/lookup_limit.h"
#include "http/api_error.h"

namespace ardoxa {

void add_identity_routes(Router& router, Services& services) {
  router.add("GET", "/company/lookup", "lookup", Access::Owner, [&services](RequestContext& context) {
    const auto typed = context.query("siret");
    const auto checked = rules::CheckSiret(typed.value_or(""));
    if (!checked.ok()) throw refused("SIRET_INVALIDE");
    const Identity& owner = context.identity();
    // Counted before the directory is consulted, so a NOT_FOUND answer uses up a lookup too, while
    // a malformed SIRET costs nothing. When the limit is reached this throws and no answer is
    // given.
    services.database.write(
        [&](Connection& db) { company::count_lookup(db, owner.organization_id, services.clock.now()); });
    return Reply::object(company::lookup_result(company::directory_lookup(checked.value())));
  });

  router.add("PUT", "/company/identity", "saveIdentity", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const company::CompanyIdentity identity = company::read_identity(body);
    const Identity& owner = context.identity();
    services.database.write([&](Connection& db) {
      company::save_identity(db, owner.organization_id, identity, services.clock.now());
    });
    return Reply::no_content();
  });
}

}  // namespace ardoxa
