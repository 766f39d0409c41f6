// The search module as the service's domain list sees it.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule search_module();

}  // namespace ardoxa
