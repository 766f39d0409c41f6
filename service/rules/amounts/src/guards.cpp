/*
 * Range checks for amounts and rates that throw with the refused value in the message, or return
 * the value so that a call can stand inside an expression.
 */
#include "guards.h"

#include <stdexcept>
#include <string>

#include "ardoxa/rules/amounts/bounds.h"

namespace ardoxa::rules::amounts::detail {

std::int64_t require_whole_non_negative(std::string_view name, std::int64_t value) {
  // Both ends of the range are accepted.
  if (value < 0 || value > kMaxSafeInteger) {
    throw std::invalid_argument(std::string(name) + " invalide : " + std::to_string(value));
  }
  return value;
}

std::int64_t require_rate_bp(std::int64_t value) {
  if (value < 0 || value > kMaxRateBp) {
    throw std::invalid_argument("taux invalide : " + std::to_string(value));
  }
  return value;
}

}  // namespace ardoxa::rules::amounts::detail
