/*
 * Takes a rate in basis points of a total, checking the total first.
 */
#include "ardoxa/rules/amounts/share.h"

#include "ardoxa/rules/amounts/rounding.h"
#include "guards.h"

namespace ardoxa::rules::amounts {

std::int64_t share_of_total(std::int64_t total_cents, std::int64_t bp) {
  detail::require_whole_non_negative("montant", total_cents);
  detail::require_rate_bp(bp);
  // 1005 × 3000 ÷ 10000 is 301.5, rounded to 302.
  return mul_div_half_up(total_cents, bp, 10'000);
}

}  // namespace ardoxa::rules::amounts
