// The accountant export: exportAccountant. One export at a time per
// organisation; another one meanwhile answers 429.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_export_routes(Router& router, Services& services);

}  // namespace ardoxa
