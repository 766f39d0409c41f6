#pragma once

#include <cstdint>

namespace ardoxa::rules::amounts {

/// a × b ÷ c rounded half up (the whole part of (2ab + c) ÷ 2c), computed
/// exactly on 128-bit integers, for whole a, b >= 0 and c > 0. Throws
/// TotalTooLarge when the result is above 2^53 - 1; other arguments throw
/// std::invalid_argument ("nombre invalide : ...").
std::int64_t mul_div_half_up(std::int64_t a, std::int64_t b, std::int64_t c);

/// Rounded ratio: a × b ÷ c with the sign of the exact result and its
/// magnitude rounded half up (halves go away from zero); c = 0 gives 0.
/// Arguments beyond ±(2^53 - 1) are refused ("nombre invalide : ...").
std::int64_t rounded_ratio(std::int64_t a, std::int64_t b, std::int64_t c);

}  // namespace ardoxa::rules::amounts
