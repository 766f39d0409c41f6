// What the service answers about quotes: the full record (`quote`, and the
// answer of `syncQuote`) with its figures computed now, and the summaries of
// the list. Every figure comes from quote_figures.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/quotes/quote_figures.h"
#include "domains/quotes/quote_record.h"
#include "store/database.h"

namespace ardoxa::quotes {

// What a quote's figures and texts depend on, read once per answer.
struct QuoteReading {
  company::VatCategoryOptions options;
  SigningContext company;  // the organisation's part; the client's is per quote
  std::string today;       // "AAAA-MM-JJ" in the organisation's time zone
  std::string time_zone;   // the organisation's, else Europe/Paris
};

QuoteReading quote_reading(Connection& db, const std::string& organization_id, TimePoint now);

// The figures of a stored quote: a signed one's with its frozen rates and
// VAT choice, a draft's with today's rates. A stored draft always passed the total's
// limit when it was written; should a change of rates take it beyond, it
// reads without VAT rather than fail.
QuoteFigures stored_figures(const Quote& quote, const QuoteReading& reading);

nlohmann::json quote_json(Connection& db, const Quote& quote, const QuoteReading& reading);
nlohmann::json summary_json(Connection& db, const Quote& quote, const QuoteReading& reading);

// The client's name as lists show it, or none.
std::optional<std::string> client_name(Connection& db, const Quote& quote);

}  // namespace ardoxa::quotes
