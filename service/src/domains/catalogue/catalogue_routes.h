// The catalogue's operations: catalog, createItem, updateItem, archiveItem,
// restoreItem, reception, recount, movements. Owner only; an item of another
// organisation is answered as unknown (404) on every route.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_catalogue_routes(Router& router, Services& services);

}  // namespace ardoxa
