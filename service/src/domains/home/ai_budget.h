// The assistant's monthly budget: what the assistant's work (dictation,
// prepared messages…) cost this month in the organisation's time zone,
// against the cap. ALERTE from 80 % of it, DEPASSE from 100 %.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace ardoxa::home {

// The cap of every organisation, in euro cents (centimes).
inline constexpr long long kMonthlyCapCentimes = 2000;

// What was used in `month` ("AAAA-MM"); 0 when nothing.
long long used_centimes(Connection& db, const std::string& organization_id, const std::string& month);
// The modules that spend from the budget add their cost here.
void add_usage(Connection& db, const std::string& organization_id, const std::string& month,
               long long centimes);
// Sets the month's usage (the development control).
void set_usage(Connection& db, const std::string& organization_id, const std::string& month,
               long long centimes);

// state (NORMAL, ALERTE, DEPASSE), percentBp (rounded down), usedCentimes,
// capCentimes, month.
nlohmann::json budget_json(long long used, const std::string& month);

}  // namespace ardoxa::home
