// The per-company limit on directory lookups: at most 10 within 10 minutes;
// beyond, 429 TROP_D_ESSAIS with the seconds until one more is allowed.
#pragma once

#include <chrono>
#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::company {

inline constexpr int kLookupsPerWindow = 10;
inline constexpr std::chrono::minutes kLookupWindow{10};

// Counts one lookup, or throws the 429 when the window is full.
void count_lookup(Connection& db, const std::string& organization_id, TimePoint now);

}  // namespace ardoxa::company
