/*
 * Prices one line, checking the quantity before the price.
 */
#include "ardoxa/rules/amounts/line_total.h"

#include "ardoxa/rules/amounts/rounding.h"
#include "guards.h"

namespace ardoxa::rules::amounts {

std::int64_t line_total_cents(std::int64_t qty_milli, std::int64_t unit_price_cents) {
  detail::require_whole_non_negative("quantité", qty_milli);
  detail::require_whole_non_negative("prix", unit_price_cents);
  // The quantity is in thousandths: 1500 × 333 ÷ 1000 is 499.5, rounded to 500.
  return mul_div_half_up(qty_milli, unit_price_cents, 1000);
}

}  // namespace ardoxa::rules::amounts
