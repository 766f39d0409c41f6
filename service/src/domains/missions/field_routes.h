// The field workers' routes: their missions (fieldMissions, fieldMission,
// field users only: an owner gets 403 RESERVE_AUX_SALARIES) and the sending
// of a report (sendReport: an assigned field worker, or the owner).
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_field_routes(Router& router, Services& services);

}  // namespace ardoxa
