// The routes of prepared actions: the lists, one action, approve, cancel,
// reject, adjust and prepare again. Owner only.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_action_routes(Router& router, Services& services);

}  // namespace ardoxa
