/*
 * Creates a draft quote from lines and a client supplied by the calling code. The references and
 * the total are checked before anything is written, so a refusal here leaves no quote behind; the
 * quote is then inserted and indexed.
 */
#include "domains/quotes/quote_draft.h"

#include "ardoxa/rules/amounts/errors.h"
#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/clients/client_store.h"
#include "domains/company/vat_categories.h"
#include "domains/quotes/quote_figures.h"
#include "domains/quotes/quote_index.h"
#include "domains/quotes/quote_settings.h"
#include "domains/quotes/quote_store.h"
#include "http/api_error.h"

namespace ardoxa::quotes {

std::string create_draft(Connection& db, const std::string& organization_id, QuoteInput input,
                         TimePoint now) {
  if (input.client_id && !clients::find(db, organization_id, *input.client_id)) {
    throw refused("CLIENT_INTROUVABLE");
  }
  for (const QuoteLine& line : input.lines) {
    if (line.catalog_item_id && !catalogue::find_item(db, organization_id, *line.catalog_item_id)) {
      throw refused("ARTICLE_INTROUVABLE");
    }
  }
  const QuoteSettings settings = quote_settings(db, organization_id);
  // These two replace whatever the caller put in the input, and are set before the figures are
  // computed so that the check covers the input as it will be stored.
  input.validity_days = settings.validity_days;
  input.deposit_bp = settings.deposit_bp;
  try {
    // The result is dropped: the call is made for the exception it throws when the total is too
    // large.
    quote_figures(input, company::vat_categories(db, organization_id));
  } catch (const rules::amounts::TotalTooLarge&) {
    throw refused("TOTAL_TROP_GRAND");
  }
  Quote quote;
  quote.id = new_uuid();
  quote.organization_id = organization_id;
  // The input is moved from here on; later code must read quote.input.
  quote.input = std::move(input);
  quote.edited_at = iso_utc(now);
  quote.created_at = quote.edited_at;
  quote.updated_at = quote.edited_at;
  insert_quote(db, quote);
  index_quote(db, quote, now);
  return quote.id;
}

}  // namespace ardoxa::quotes
