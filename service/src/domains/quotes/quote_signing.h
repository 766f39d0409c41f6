// Signing a draft (`signAndStamp`): exactly the version the owner previewed
// becomes a signed quote, with its number, its dates, its rates frozen and
// its PDF made and stored, all in the caller's write transaction. Any
// refusal, and a failed rendering, leave the draft as it was and use no
// number (the number is taken in the same transaction).
//
// Refusals, in this order: 404 for an unknown, foreign or discarded quote;
// 409 PAS_UN_BROUILLON for a quote already signed; 409 DEVIS_CHANGE when the
// shown `updatedAt` or `totalTtcCents` (at today's rates) is not the quote's;
// 409 with the first blocker's code (quote_figures.h) while any remains.
#pragma once

#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::quotes {

struct ShownVersion {
  std::string updated_at;
  long long total_ttc_cents = 0;
};

void sign_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                const ShownVersion& shown, TimePoint now);

}  // namespace ardoxa::quotes
