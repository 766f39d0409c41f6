// The owner's routes of missions: the lists, one mission, create, change,
// the status, the delay notice and the draft from an accepted quote.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_mission_routes(Router& router, Services& services);

}  // namespace ardoxa
