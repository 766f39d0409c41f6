// How a quote's state reads in lists: `displayState` is the status, except
// that a signed quote is waiting for its client (`EN_ATTENTE`) until its
// validity has passed (`EXPIRE`).
#pragma once

#include <string>

#include "domains/quotes/quote_record.h"

namespace ardoxa::quotes {

// `today` is "AAAA-MM-JJ" in the organisation's time zone.
std::string display_state(const Quote& quote, const std::string& today);

}  // namespace ardoxa::quotes
