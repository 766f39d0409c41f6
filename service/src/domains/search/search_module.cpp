#include "domains/search/search_module.h"

#include "domains/search/search_routes.h"

namespace ardoxa {

DomainModule search_module() { return {.name = "search", .migrations = {}, .add_routes = add_search_routes}; }

}  // namespace ardoxa
