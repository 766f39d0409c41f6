// The owner's team: team, addFieldUser, newPairingCode, disable.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_team_routes(Router& router, Services& services);

}  // namespace ardoxa
