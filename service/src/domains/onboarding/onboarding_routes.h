// The onboarding state read at start-up: onboarding.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_onboarding_routes(Router& router, Services& services);

}  // namespace ardoxa
