// Whether the company has an accountant (null until answered).
#pragma once

#include <optional>
#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::company {

std::optional<bool> has_accountant(Connection& db, const std::string& organization_id);
void save_accountant(Connection& db, const std::string& organization_id, bool has_accountant, TimePoint now);

}  // namespace ardoxa::company
