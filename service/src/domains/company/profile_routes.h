// The answers of the onboarding kept on the organisation: saveTradePack
// (the profile's `organization.tradePack` follows) and saveAccountant.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_profile_routes(Router& router, Services& services);

}  // namespace ardoxa
