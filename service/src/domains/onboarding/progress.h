// Whether an organisation has finished its onboarding. The steps themselves
// (identity, trade pack, taxes, accountant, memory, signature) are not kept
// yet: a new organisation starts at the identity step.
#pragma once

#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::onboarding {

bool completed(Connection& db, const std::string& organization_id);
void mark_completed(Connection& db, const std::string& organization_id, TimePoint now);

}  // namespace ardoxa::onboarding
