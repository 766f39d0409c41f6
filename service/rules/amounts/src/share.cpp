#include "ardoxa/rules/amounts/share.hpp"

#include "ardoxa/rules/amounts/rounding.hpp"
#include "guards.hpp"

namespace ardoxa::rules::amounts {

std::int64_t share_of_total(std::int64_t total_cents, std::int64_t bp) {
  detail::require_whole_non_negative("montant", total_cents);
  detail::require_rate_bp(bp);
  return mul_div_half_up(total_cents, bp, 10'000);
}

}  // namespace ardoxa::rules::amounts
