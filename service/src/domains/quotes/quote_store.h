// Quotes as stored, always within one organisation: another organisation's
// quote is never found. Discarded drafts keep their row, so that a late
// update or a repeated creation is told the draft was abandoned.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domains/quotes/quote_record.h"
#include "store/database.h"

namespace ardoxa::quotes {

// The quote `id` of the organisation, discarded or not.
std::optional<Quote> find_quote(Connection& db, const std::string& organization_id, const std::string& id);
// The quote created from this device draft, discarded or not.
std::optional<Quote> find_by_local_draft(Connection& db, const std::string& organization_id,
                                         const std::string& local_draft_id);
// The organisation's quotes that are not discarded, most recently updated first.
std::vector<Quote> list_quotes(Connection& db, const std::string& organization_id);
// The client's quotes that are not discarded, most recently updated first;
// the first `limit` of them when one is given.
std::vector<Quote> quotes_of_client(Connection& db, const std::string& organization_id,
                                    const std::string& client_id, std::optional<int> limit);
long long count_quotes_of_client(Connection& db, const std::string& organization_id,
                                 const std::string& client_id);

// Stores a new draft with these content and version.
void insert_quote(Connection& db, const Quote& quote);
// Replaces the draft's content and version; `updated_at` moves.
void update_content(Connection& db, const std::string& id, const QuoteInput& input,
                    const std::string& edited_at, const std::string& updated_at);
void mark_discarded(Connection& db, const std::string& id, const std::string& at);

// A draft becomes the signed `quote` (its status, number, dates, frozen
// rates and VAT choice), with its PDF and the PDF's SHA-256.
void record_signing(Connection& db, const Quote& quote, const std::string& pdf,
                    const std::string& pdf_sha256);
void set_status(Connection& db, const std::string& id, const std::string& status,
                const std::string& updated_at);
void set_replaced_by(Connection& db, const std::string& id, const std::string& replacement_id);
void set_last_email(Connection& db, const std::string& id, const SentEmail& email);

// The PDF stored at signing: its bytes, never made again, and their SHA-256.
struct StoredPdf {
  std::string bytes;
  std::string sha256;
};
std::optional<StoredPdf> quote_pdf(Connection& db, const std::string& quote_id);

}  // namespace ardoxa::quotes
