// The demonstration company: each domain module adds its records in turn (see
// DomainModule::seed_demo). Added once, in one transaction; a later start with
// the same data keeps it as it is.
#pragma once

#include <ostream>
#include <vector>

#include "app/services.h"
#include "domains/domain_module.h"

namespace ardoxa {

void seed_demo(Services& services, const std::vector<DomainModule>& modules, std::ostream& out);

}  // namespace ardoxa
