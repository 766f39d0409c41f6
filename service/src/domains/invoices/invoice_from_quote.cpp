/*
 * Turns an accepted quote into a stored draft, either an invoice with the quote's lines or a
 * deposit without lines. Both paths check the quote, then what has already been invoiced on it,
 * and only then build the draft, store it and index it. They return the draft's id and expect to
 * run on the caller's connection.
 */
#include "domains/invoices/invoice_from_quote.h"

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/invoices/invoice_index.h"
#include "domains/invoices/invoice_numbering.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_settings.h"
#include "domains/invoices/invoice_store.h"
#include "domains/quotes/quote_store.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

constexpr const char* kAccepted = "ACCEPTE";

quotes::Quote accepted_quote(Connection& db, const std::string& organization_id,
                             const std::string& quote_id) {
  auto quote = quotes::find_quote(db, organization_id, quote_id);
  // A discarded quote answers like an unknown one, and this comes before the status test so that
  // its status is not revealed.
  if (!quote || quote->discarded()) throw not_found();
  if (quote->status != kAccepted) throw conflict("DEVIS_PAS_ACCEPTE");
  return std::move(*quote);
}

// Fills what both kinds share. The draft gets no number and no issue date, and the operation date
// is the organisation's own day, whereas the timestamps are UTC.
Invoice new_draft_of(Connection& db, const std::string& organization_id, const quotes::Quote& quote,
                     const char* kind, TimePoint now) {
  Invoice draft;
  draft.id = new_uuid();
  draft.organization_id = organization_id;
  draft.kind = kind;
  draft.quote_id = quote.id;
  draft.client_id = quote.input.client_id;
  draft.site = quote.input.site;
  draft.operation_date = organization_today(db, organization_id, now);
  draft.payment_days = invoice_settings(db, organization_id).payment_days;
  draft.created_at = iso_utc(now);
  draft.updated_at = draft.created_at;
  return draft;
}

// The row is inserted before indexing, so that what the index reads from the database finds the
// invoice there.
std::string store_new(Connection& db, const Invoice& draft, TimePoint now) {
  insert_invoice(db, draft);
  InvoiceReading reading(db, draft.organization_id, now);
  index_invoice(db, reading, draft);
  return draft.id;
}

}  // namespace

void refuse_deposit_after_balance(Connection& db, const std::string& organization_id,
                                  const std::string& quote_id) {
  for (const Invoice& invoice : invoices_of_quote(db, organization_id, quote_id)) {
    // A draft invoice does not block a deposit here; only an issued one that still stands does.
    if (invoice.kind == kInvoice && !invoice.is_draft() && !invoice.cancelled())
      throw conflict("SOLDE_DEJA_EMIS");
  }
}

std::string invoice_from_quote(Connection& db, const std::string& organization_id,
                               const std::string& quote_id, TimePoint now) {
  const quotes::Quote quote = accepted_quote(db, organization_id, quote_id);
  for (const Invoice& invoice : invoices_of_quote(db, organization_id, quote_id)) {
    // Stricter than the deposit check: a draft counts too, so a quote has at most one live
    // invoice.
    if (invoice.kind == kInvoice && !invoice.cancelled()) throw conflict("DEVIS_DEJA_FACTURE");
  }
  Invoice draft = new_draft_of(db, organization_id, quote, kInvoice, now);
  for (const quotes::QuoteLine& quoted : quote.input.lines) {
    InvoiceLine line;
    line.id = new_uuid();
    line.catalog_item_id = quoted.catalog_item_id;
    line.label = quoted.label;
    line.unit = quoted.unit;
    line.qty_milli = quoted.qty_milli;
    line.unit_price_cents = quoted.unit_price_cents;
    line.vat_category = quoted.vat_category;
    // Service is the default and stays when the line has no catalogue item or the item is no
    // longer found.
    line.nature = kService;
    if (quoted.catalog_item_id) {
      const auto item = catalogue::find_item(db, organization_id, *quoted.catalog_item_id);
      if (item && item->fields.kind == "ARTICLE") line.nature = kGoods;
    }
    draft.lines.push_back(std::move(line));
  }
  return store_new(db, draft, now);
}

std::string deposit_from_quote(Connection& db, const std::string& organization_id,
                               const std::string& quote_id, TimePoint now) {
  const quotes::Quote quote = accepted_quote(db, organization_id, quote_id);
  refuse_deposit_after_balance(db, organization_id, quote_id);
  Invoice draft = new_draft_of(db, organization_id, quote, kDeposit, now);
  // A deposit rate on the quote, whatever its value, selects the quote's mode; without one the
  // percentage is still to be entered.
  draft.deposit_mode = quote.input.deposit_bp ? kModeQuote : kModePercentage;
  return store_new(db, draft, now);
}

}  // namespace ardoxa::invoices
