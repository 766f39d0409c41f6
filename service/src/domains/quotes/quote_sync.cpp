/*
 * Creates, updates or discards a draft sent by a device. Both writing paths settle first whether
 * the stored quote still takes writes, then check the new content against the organisation's
 * clients, items and total limit, and write last, so a refusal is thrown before anything changes.
 * The row is written before the search index, which is fed from the same record in memory. No
 * transaction is opened here, so grouping the two writes is up to the caller.
 */
#include "domains/quotes/quote_sync.h"

#include <chrono>

#include "ardoxa/rules/amounts/errors.h"
#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/clients/client_store.h"
#include "domains/company/vat_categories.h"
#include "domains/quotes/quote_figures.h"
#include "domains/quotes/quote_index.h"
#include "domains/quotes/quote_store.h"
#include "http/api_error.h"

namespace ardoxa::quotes {

namespace {

using std::chrono::milliseconds;

ApiError abandoned() { return ApiError(410, "BROUILLON_ABANDONNE"); }

// The later of `wanted` and just after `previous`.
std::string after(const std::string& wanted, const std::string& previous) {
  const auto w = parse_iso_utc(wanted);
  const auto p = parse_iso_utc(previous);
  // If either time cannot be read there is nothing to compare, and `wanted` is kept as it is.
  if (!w || !p || *w > *p) return wanted;
  // An equal time is moved too: stored 10:00:00.000 and sent 09:59:00.000 give 10:00:00.001.
  return iso_utc(*p + milliseconds(1));
}

// The client and the catalogue items must be the organisation's, and the
// total within its limit at today's rates.
void check_content(Connection& db, const std::string& organization_id, const QuoteInput& input) {
  if (input.client_id && !clients::find(db, organization_id, *input.client_id)) {
    throw refused("CLIENT_INTROUVABLE");
  }
  for (const QuoteLine& line : input.lines) {
    if (line.catalog_item_id && !catalogue::find_item(db, organization_id, *line.catalog_item_id)) {
      throw refused("ARTICLE_INTROUVABLE");
    }
  }
  // The figures are dropped; the call is made for the exception it throws when the total is beyond
  // the limit.
  try {
    quote_figures(input, company::vat_categories(db, organization_id));
  } catch (const rules::amounts::TotalTooLarge&) {
    throw refused("TOTAL_TROP_GRAND");
  }
}

std::string save_content(Connection& db, Quote quote, const DraftSync& sync, TimePoint now) {
  quote.input = sync.input;
  quote.edited_at = after(sync.edited_at, quote.edited_at);
  quote.updated_at = after(iso_utc(now), quote.updated_at);
  update_content(db, quote.id, quote.input, quote.edited_at, quote.updated_at);
  index_quote(db, quote, now);
  return quote.id;
}

// A discarded quote keeps the status BROUILLON, so the discard is tested first; the status alone
// would not tell it apart.
void require_draft(const Quote& quote) {
  if (quote.discarded()) throw abandoned();
  if (!quote.is_draft()) throw conflict("PAS_UN_BROUILLON");
}

}  // namespace

// `sync.local_draft_id` must be set, as it is read unchecked. A repeat does not compare base
// versions.
std::string create_or_repeat(Connection& db, const std::string& organization_id, const DraftSync& sync,
                             TimePoint now) {
  if (auto known = find_by_local_draft(db, organization_id, *sync.local_draft_id)) {
    require_draft(*known);
    check_content(db, organization_id, sync.input);
    return save_content(db, std::move(*known), sync, now);
  }
  check_content(db, organization_id, sync.input);
  Quote quote;
  quote.id = new_uuid();
  quote.organization_id = organization_id;
  quote.local_draft_id = sync.local_draft_id;
  quote.input = sync.input;
  quote.edited_at = sync.edited_at;
  quote.created_at = iso_utc(now);
  quote.updated_at = quote.created_at;
  insert_quote(db, quote);
  index_quote(db, quote, now);
  return quote.id;
}

std::string update_draft(Connection& db, const std::string& organization_id, const std::string& quote_id,
                         const DraftSync& sync, TimePoint now) {
  auto stored = find_quote(db, organization_id, quote_id);
  if (!stored) throw not_found();
  require_draft(*stored);
  // Tested after require_draft, so a device with an old copy of a discarded draft is told it was
  // abandoned, not that its version is behind.
  if (sync.base_edited_at != stored->edited_at) throw conflict("VERSION_PLUS_RECENTE");
  check_content(db, organization_id, sync.input);
  return save_content(db, std::move(*stored), sync, now);
}

void discard_draft(Connection& db, const std::string& organization_id, const std::string& quote_id,
                   TimePoint now) {
  auto stored = find_quote(db, organization_id, quote_id);
  if (!stored || stored->discarded()) throw not_found();
  if (!stored->is_draft()) throw conflict("PAS_UN_BROUILLON");
  if (stored->corrects_quote_id) throw conflict("CORRECTION");
  const std::string at = after(iso_utc(now), stored->updated_at);
  mark_discarded(db, stored->id, at);
  // The copy in memory must carry the discard too, because the index is refreshed from it and not
  // from the row.
  stored->discarded_at = at;
  index_quote(db, *stored, now);
}

}  // namespace ardoxa::quotes
