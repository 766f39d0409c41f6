// The routes of missions the service answers so far: create, read, change
// the status, and the delay notice. Owner only.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_mission_routes(Router& router, Services& services);

}  // namespace ardoxa
