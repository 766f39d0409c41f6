// A draft quote made by another module of the service (a customer's request
// turned into a quote), with the organisation's quote settings as a new
// device draft would have them. It is then edited on the device like any
// draft: the device reads it and writes its versions on top.
#pragma once

#include <string>

#include "clock/clock.h"
#include "domains/quotes/quote_record.h"
#include "store/database.h"

namespace ardoxa::quotes {

// `input` gives the client, the site and the lines; the validity and the
// deposit come from the quote settings. The client and the catalogue items
// must be the organisation's (400 CLIENT_INTROUVABLE, ARTICLE_INTROUVABLE),
// the total within its bound (400 TOTAL_TROP_GRAND). Returns the quote's id.
std::string create_draft(Connection& db, const std::string& organization_id, QuoteInput input, TimePoint now);

}  // namespace ardoxa::quotes
