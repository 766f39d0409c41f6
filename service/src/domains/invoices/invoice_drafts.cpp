/*
 * Creates, saves and discards invoice drafts, keeping the stored invoice and its index entry in
 * step. Creating and saving follow one path: build the whole draft in memory, check it, stamp it,
 * write it, then index it with the same reading that served the checks. Saving and discarding
 * first pass through one gate that refuses an unknown or issued invoice. Since each write is
 * followed by an index change, the two must stay in one transaction.
 */
#include "domains/invoices/invoice_drafts.h"

#include "ardoxa/rules/amounts/errors.h"
#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/clients/client_store.h"
#include "domains/invoices/invoice_index.h"
#include "domains/invoices/invoice_input.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/update_stamp.h"
#include "domains/quotes/quote_store.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

// The client and the catalogue items must be the organisation's, and the
// total within its limit at the rates of the operation date.
void check_content(Connection& db, InvoiceReading& reading, const Invoice& draft) {
  // A draft may still lack its client; only an id that is given gets looked up.
  if (draft.client_id && !clients::find(db, draft.organization_id, *draft.client_id)) {
    throw refused("CLIENT_INTROUVABLE");
  }
  for (const InvoiceLine& line : draft.lines) {
    if (line.catalog_item_id && !catalogue::find_item(db, draft.organization_id, *line.catalog_item_id)) {
      throw refused("ARTICLE_INTROUVABLE");
    }
  }
  try {
    // The figures are thrown away: the call is made for the exception it raises when the total is
    // too large.
    input_figures(db, reading, draft);
  } catch (const rules::amounts::TotalTooLarge&) {
    throw refused("TOTAL_TROP_GRAND");
  }
}

// Replaces all the editable fields, so an optional left out of the input is cleared. The id, kind,
// quote link and stamps are not touched.
void apply(Invoice& draft, const InvoiceInput& input) {
  draft.client_id = input.client_id;
  draft.site = input.site;
  draft.operation_date = input.operation_date;
  draft.purchase_order = input.purchase_order;
  draft.payment_days = input.payment_days;
  draft.note = input.note;
  draft.lines = input.lines;
}

// Tells an unknown invoice (404) from one already issued (409), and hands the caller its own copy
// to change.
Invoice stored_draft(Connection& db, const std::string& organization_id, const std::string& invoice_id) {
  auto stored = find_invoice(db, organization_id, invoice_id);
  if (!stored) throw not_found();
  if (!stored->is_draft()) throw conflict("PAS_UN_BROUILLON");
  return std::move(*stored);
}

}  // namespace

std::string create_invoice(Connection& db, const std::string& organization_id, const InvoiceInput& input,
                           TimePoint now) {
  if (input.quote_id) throw refused("DEVIS_INTROUVABLE");
  Invoice draft;
  draft.id = new_uuid();
  draft.organization_id = organization_id;
  apply(draft, input);
  InvoiceReading reading(db, organization_id, now);
  check_content(db, reading, draft);
  draft.created_at = iso_utc(now);
  draft.updated_at = draft.created_at;
  insert_invoice(db, draft);
  index_invoice(db, reading, draft);
  return draft.id;
}

void save_draft(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                JsonBody& body, TimePoint now) {
  Invoice draft = stored_draft(db, organization_id, invoice_id);
  InvoiceReading reading(db, organization_id, now);
  if (draft.is_deposit()) {
    const DepositInput input = read_deposit_input(body);
    if (input.mode == kModeQuote) {
      const auto quote =
          draft.quote_id ? quotes::find_quote(db, organization_id, *draft.quote_id) : std::nullopt;
      // This mode takes its rate from the quote, so the quote must exist and have one. The other
      // modes need no lookup.
      if (!quote || !quote->input.deposit_bp) throw conflict("ACOMPTE_NON_PREVU");
    }
    // A deposit accepts these five fields only; its client, site and quote stay as stored.
    draft.deposit_mode = input.mode;
    draft.deposit_value = input.value;
    draft.operation_date = input.operation_date;
    draft.payment_days = input.payment_days;
    draft.note = input.note;
  } else if (draft.kind == kInvoice) {
    const InvoiceInput input = read_invoice_input(body);
    // The body may repeat the draft's own quote but not name another. Leaving it out does not undo
    // the link, because apply() ignores it.
    if (input.quote_id && input.quote_id != draft.quote_id) throw refused("DEVIS_INTROUVABLE");
    apply(draft, input);
    check_content(db, reading, draft);
  } else {
    throw conflict("PAS_UN_BROUILLON");
  }
  // Derived from the previous stamp as well as the clock, because issuing compares `updated_at` to
  // detect a draft changed since its preview.
  draft.updated_at = stamp_after(now, draft.updated_at);
  update_draft(db, draft);
  index_invoice(db, reading, draft);
}

void discard_draft(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                   TimePoint) {
  const Invoice draft = stored_draft(db, organization_id, invoice_id);
  // Reached only for a draft, since stored_draft() has thrown otherwise. The index entry goes with
  // it, or the list would still show the invoice.
  delete_draft(db, draft.id);
  unindex_invoice(db, draft.id);
}

}  // namespace ardoxa::invoices
