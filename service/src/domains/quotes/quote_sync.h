// Writing a draft sent by a device's outbox (`syncQuote`), and discarding one.
//
// Versions: each accepted write stores the sent `editedAt`, moved to just
// after the stored one when it is not later, so a quote's versions strictly
// increase; `updatedAt` moves on every change. An update whose
// `baseEditedAt` is not the stored version changes nothing (409
// VERSION_PLUS_RECENTE). A creation repeating a known `localDraftId` is the
// same quote, saved with the sent content. A quote that is no longer a draft
// refuses both (409 PAS_UN_BROUILLON); a discarded draft answers 410
// BROUILLON_ABANDONNE, so the device gives its copy up for good.
#pragma once

#include <string>

#include "clock/clock.h"
#include "domains/quotes/quote_record.h"
#include "store/database.h"

namespace ardoxa::quotes {

// The quote's id once written. Refusals: 400 CLIENT_INTROUVABLE,
// ARTICLE_INTROUVABLE, TOTAL_TROP_GRAND; 404 for an unknown `quote_id`, and
// the conflicts above. Nothing is stored on a refusal.
std::string create_or_repeat(Connection& db, const std::string& organization_id, const DraftSync& sync,
                             TimePoint now);
std::string update_draft(Connection& db, const std::string& organization_id, const std::string& quote_id,
                         const DraftSync& sync, TimePoint now);

// Drafts only (409 PAS_UN_BROUILLON otherwise); 404 once discarded.
void discard_draft(Connection& db, const std::string& organization_id, const std::string& quote_id,
                   TimePoint now);

}  // namespace ardoxa::quotes
