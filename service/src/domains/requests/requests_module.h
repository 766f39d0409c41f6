/*
 * Declares the function that describes the requests domain as a DomainModule.
 */
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule requests_module();

}  // namespace ardoxa
