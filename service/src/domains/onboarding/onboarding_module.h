// The onboarding module as the service's domain list sees it.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule onboarding_module();

}  // namespace ardoxa
