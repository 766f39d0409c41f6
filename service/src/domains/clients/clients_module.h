// The clients module as the service's domain list sees it.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule clients_module();

}  // namespace ardoxa
