/*
 * Compares dates as text, which works for year-month-day: valid until 2025-03-31, a signed quote
 * still waits that day and expires on 2025-04-01.
 */
#include "domains/quotes/quote_states.h"

namespace ardoxa::quotes {

std::string display_state(const Quote& quote, const std::string& today) {
  if (quote.status != kSigned) return quote.status;
  return quote.valid_until && *quote.valid_until < today ? "EXPIRE" : "EN_ATTENTE";
}

}  // namespace ardoxa::quotes
