// The search of the command palette: search. No part of the books keeps
// searchable records yet, so every search answers no group.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_search_routes(Router& router, Services& services);

}  // namespace ardoxa
