/*
 * Computes a × b ÷ c in integers with halves rounded up on magnitudes, so no floating point is
 * involved. One entry point refuses negative arguments and a zero divisor; the other accepts signs
 * and puts the sign back after rounding.
 */
#include "ardoxa/rules/amounts/rounding.h"

#include <stdexcept>
#include <string>

#include "ardoxa/rules/amounts/bounds.h"
#include "ardoxa/rules/amounts/errors.h"
#include "digits.h"

namespace ardoxa::rules::amounts {

namespace {

__extension__ typedef unsigned __int128 u128;

/// Half up on magnitudes: twice the remainder compared with the divisor,
/// which cannot overflow (the product of two 64-bit values fits in 128 bits).
std::int64_t half_up(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  const u128 product = static_cast<u128>(a) * b;
  u128 quotient = product / c;
  const u128 remainder = product % c;
  // For 5 × 1 ÷ 2 the quotient is 2 and the remainder 1; twice 1 reaches 2, so the result is 3.
  if (2 * remainder >= c) ++quotient;
  if (quotient > static_cast<u128>(kMaxSafeInteger)) throw TotalTooLarge();
  return static_cast<std::int64_t>(quotient);
}

void require_safe(std::int64_t value) {
  if (value > kMaxSafeInteger || value < -kMaxSafeInteger) {
    throw std::invalid_argument("nombre invalide : " + std::to_string(value));
  }
}

}  // namespace

std::int64_t mul_div_half_up(std::int64_t a, std::int64_t b, std::int64_t c) {
  if (a < 0 || b < 0 || c <= 0) {
    throw std::invalid_argument("nombre invalide : " + std::to_string(a < 0 ? a : b < 0 ? b : c));
  }
  return half_up(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b),
                 static_cast<std::uint64_t>(c));
}

std::int64_t rounded_ratio(std::int64_t a, std::int64_t b, std::int64_t c) {
  require_safe(a);
  require_safe(b);
  require_safe(c);
  // A zero divisor gives 0 here instead of an error, and must be caught before half_up divides by
  // it.
  if (a == 0 || b == 0 || c == 0) return 0;
  const std::int64_t value =
      half_up(detail::magnitude(a), detail::magnitude(b), detail::magnitude(c));
  // Negative when an odd number of arguments are negative: -5 × 1 ÷ 2 gives -3.
  const bool negative = ((a < 0) != (b < 0)) != (c < 0);
  return negative ? -value : value;
}

}  // namespace ardoxa::rules::amounts
