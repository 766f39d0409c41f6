// A quote's place in the search index (found by its number, its client's
// name and its amount including VAT) and on its client's page (the
// `QUOTES` section), kept in the transaction that changes the quote.
#pragma once

#include "clock/clock.h"
#include "domains/clients/client_page_seam.h"
#include "domains/quotes/quote_record.h"
#include "store/database.h"

namespace ardoxa::quotes {

// What the search shows for a quote that has no number yet.
inline constexpr const char* kUnnumberedLabel = "Brouillon";

// Puts the quote's entry in the index, or removes it once discarded.
void index_quote(Connection& db, const Quote& quote, TimePoint now);

clients::OverviewSection quote_section();

}  // namespace ardoxa::quotes
