#include "domains/company/tax_routes.h"

#include "domains/company/vat_categories.h"

namespace ardoxa {

void add_tax_routes(Router& router, Services& services) {
  router.add("GET", "/catalog/vat-categories", "vatCategories", Access::Owner,
             [&services](RequestContext& context) {
               const Identity& owner = context.identity();
               return services.database.read([&](Connection& db) {
                 return Reply::object(company::to_json(company::vat_categories(db, owner.organization_id)));
               });
             });
}

}  // namespace ardoxa
