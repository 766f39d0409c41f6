// The demonstration company: an owner with a completed onboarding and one
// field user. Added once; a later start with the same data keeps it as it is.
#pragma once

#include <ostream>

#include "app/services.h"

namespace ardoxa {

inline constexpr const char* kDemoOwnerEmail = "demo@ardoxa.test";
inline constexpr const char* kDemoOrganizationName = "Menuiserie Démo";

void seed_demo(Services& services, std::ostream& out);

}  // namespace ardoxa
