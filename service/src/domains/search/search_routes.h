// The search of the command palette and the search screen: search. A query
// (search_query.h) finds the organisation's clients by the words of their
// name and its documents by number or amount, through the search index that
// every module keeps up to date (search_index.h). Not a query: 400
// RECHERCHE_INVALIDE.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_search_routes(Router& router, Services& services);

}  // namespace ardoxa
