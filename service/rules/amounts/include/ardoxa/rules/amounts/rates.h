#pragma once

#include <cstdint>
#include <string>

namespace ardoxa::rules::amounts {

/// 2000 gives "20 %", 550 "5,50 %", 1205 "12,05 %".
std::string rate_text(std::int64_t bp);

/// Up to two decimals, trailing zeros dropped: 2000 "20 %", 550 "5,5 %".
std::string short_rate_text(std::int64_t bp);

/// Pre-fills a percentage (basis points) or amount (cents) field: 1250 "12,5".
std::string percent_input_text(std::int64_t value);

/// A share in basis points as a whole percent, rounded half away from zero.
std::string whole_percent_text(std::int64_t bp);

}  // namespace ardoxa::rules::amounts
