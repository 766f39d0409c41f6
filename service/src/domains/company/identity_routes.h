// The company's identity: lookup (the directory, limited per company) and
// saveIdentity.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_identity_routes(Router& router, Services& services);

}  // namespace ardoxa
