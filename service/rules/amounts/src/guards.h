#pragma once

#include <cstdint>
#include <string_view>

namespace ardoxa::rules::amounts::detail {

/// Throws std::invalid_argument "<name> invalide : <value>" unless the value
/// is whole and from 0 to 2^53 - 1.
std::int64_t require_whole_non_negative(std::string_view name, std::int64_t value);

/// Throws std::invalid_argument "taux invalide : <value>" unless 0 to 10000.
std::int64_t require_rate_bp(std::int64_t value);

}  // namespace ardoxa::rules::amounts::detail
