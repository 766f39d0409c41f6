// Prepared actions: messages waiting for the owner's approval, approved and
// held, then carried out by the executor (actions_engine.h is the entry point
// of every sending domain).
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule actions_module();

}  // namespace ardoxa
