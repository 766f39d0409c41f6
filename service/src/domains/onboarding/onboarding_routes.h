// The onboarding state (onboarding) and the steps put off: deferTaxes,
// deferMemory, deferSignature.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_onboarding_routes(Router& router, Services& services);

}  // namespace ardoxa
