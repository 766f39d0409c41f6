// The catalogue module as the service's domain list sees it.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule catalogue_module();

}  // namespace ardoxa
