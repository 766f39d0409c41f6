// The saved memory of how the company works, as JSON.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::company {

std::optional<nlohmann::json> find_memory(Connection& db, const std::string& organization_id);
void save_memory(Connection& db, const std::string& organization_id, const nlohmann::json& memory,
                 TimePoint now);

}  // namespace ardoxa::company
