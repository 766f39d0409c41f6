/*
 * Turns a draft into an issued invoice: the request is read, the figures are worked out afresh and
 * compared with the previewed ones, then the refusals are tried before the writing starts. One
 * InvoiceReading serves the figures, the blockers, the index and the PDF, so they share the same
 * day and settings. issue_invoice opens no transaction itself. Its caller must hold one, because
 * steps that can still fail, such as the stock and the PDF, come after the number is taken.
 */
#include "domains/invoices/invoice_issue.h"

#include "ardoxa/rules/amounts/errors.h"
#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/clients/client_store.h"
#include "domains/invoices/invoice_document.h"
#include "domains/invoices/invoice_from_quote.h"
#include "domains/invoices/invoice_index.h"
#include "domains/invoices/invoice_numbering.h"
#include "domains/invoices/invoice_payments.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_stock.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/invoice_view.h"
#include "domains/invoices/update_stamp.h"
#include "domains/quotes/quote_store.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

// In cents, so 100,000,000.00; read_issuing_request applies it on both sides of zero.
constexpr long long kMaxTotalCents = 10'000'000'000;

// The draft's figures now; a total beyond the limit cannot be issued.
InvoiceFigures figures_to_issue(Connection& db, InvoiceReading& reading, const Invoice& draft) {
  // figures_of would also accept an ordinary draft, but it catches TotalTooLarge and falls back on
  // figures without VAT. Those may be displayed, not issued, so input_figures is called directly
  // and the overflow becomes a refusal.
  if (draft.is_deposit()) return figures_of(db, reading, draft);
  try {
    return input_figures(db, reading, draft);
  } catch (const rules::amounts::TotalTooLarge&) {
    throw conflict("TOTAL_TROP_GRAND");
  }
}

// What only the quote can refuse: a deposit on a quote no longer accepted or
// already invoiced, a second invoice of a quote.
void check_quote(Connection& db, const Invoice& draft) {
  if (!draft.quote_id) return;
  if (draft.is_deposit()) {
    const auto quote = quotes::find_quote(db, draft.organization_id, *draft.quote_id);
    if (!quote || quote->status != "ACCEPTE") throw conflict("DEVIS_PAS_ACCEPTE");
    refuse_deposit_after_balance(db, draft.organization_id, *draft.quote_id);
    return;
  }
  for (const Invoice& other : invoices_of_quote(db, draft.organization_id, *draft.quote_id)) {
    // Drafts, deposits, credit notes and cancelled invoices do not count, so a quote whose invoice
    // was cancelled can be invoiced again.
    if (other.id != draft.id && other.kind == kInvoice && !other.is_draft() && !other.cancelled()) {
      throw conflict("DEVIS_DEJA_FACTURE");
    }
  }
}

nlohmann::json client_as_issued(Connection& db, const Invoice& draft) {
  // No client, or one that is not found, is frozen as JSON null instead of stopping the issue
  // here; frozen_client reads the copy back later.
  if (!draft.client_id) return nullptr;
  const auto client = clients::find(db, draft.organization_id, *draft.client_id);
  return client ? clients::client_json(*client) : nlohmann::json(nullptr);
}

// The invoice's other drafts made from the same quote read new deductions.
void move_balance_drafts(Connection& db, InvoiceReading& reading, const Invoice& deposit, TimePoint now) {
  if (!deposit.is_deposit() || !deposit.quote_id) return;
  for (Invoice& other : invoices_of_quote(db, deposit.organization_id, *deposit.quote_id)) {
    if (other.kind != kInvoice || !other.is_draft()) continue;
    // The issued deposit now lowers what these drafts ask for: with works of 120000 cents and a
    // deposit of 36000, the total falls to 84000. The new stamp marks the draft as changed since
    // any earlier preview.
    other.updated_at = stamp_after(now, other.updated_at);
    touch(db, other.id, other.updated_at);
    index_invoice(db, reading, other);
  }
}

}  // namespace

IssuingRequest read_issuing_request(JsonBody& body) {
  const auto updated_at = body.optional_text("updatedAt");
  const auto total = body.optional_integer("totalTtcCents");
  body.finish();
  IssuingRequest request;
  if (!updated_at || !rules::IsInstant(*updated_at)) throw refused("VERSION_INVALIDE");
  const auto instant = parse_iso_utc(*updated_at);
  if (!instant) throw refused("VERSION_INVALIDE");
  // Written again in the service's own form, because issue_invoice compares the stamp with the
  // stored one as plain text.
  request.updated_at = iso_utc(*instant);
  // A balance whose deposits exceed the works shows a negative total: it is
  // read, and refused by its blocker rather than as a malformed body.
  if (!total || *total < -kMaxTotalCents || *total > kMaxTotalCents) throw refused("TOTAL_INVALIDE");
  request.total_ttc_cents = *total;
  return request;
}

void issue_invoice(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                   const IssuingRequest& request, TimePoint now) {
  auto stored = find_invoice(db, organization_id, invoice_id);
  if (!stored) throw not_found();
  Invoice invoice = std::move(*stored);
  if (!invoice.is_draft() || invoice.kind == kCreditNote) throw conflict("PAS_UN_BROUILLON");

  InvoiceReading reading(db, organization_id, now);
  const InvoiceFigures figures = figures_to_issue(db, reading, invoice);
  // The stamp covers edits to the draft itself; the total covers what changed around it. A preview
  // at 120000 cents is refused if a deposit of 36000 was issued since, as the total is now 84000.
  if (request.updated_at != invoice.updated_at || request.total_ttc_cents != figures.totals.total_ttc_cents) {
    throw conflict("FACTURE_CHANGEE");
  }
  const std::vector<std::string> blockers = blockers_of(db, reading, invoice, figures);
  if (!blockers.empty()) throw conflict(blockers.front());
  check_quote(db, invoice);

  const std::string& today = reading.today;
  // The year comes from the same `today` as issuedOn ("2026-03-05" gives 2026), so number and date
  // agree around New Year. It is taken after the checks above.
  invoice.number = take_number(db, organization_id, kInvoiceSeries, std::stoi(today.substr(0, 4)));
  invoice.status = kIssued;
  invoice.issued_on = today;
  invoice.due_on = rules::AddDays(today, invoice.payment_days);
  // For a deposit these are the lines built from the quote; for an invoice, the draft's lines with
  // their computed figures.
  invoice.lines = figures.lines;
  for (InvoiceLine& line : invoice.lines) {
    // deposit_figures gives provisional ids such as the invoice id followed by "-1"; stored lines
    // get their own.
    if (invoice.is_deposit()) line.id = new_uuid();
    // Nothing is credited yet, so the whole quantity can still be.
    line.creditable_qty_milli = line.qty_milli;
  }
  invoice.frozen = frozen_json(figures, client_as_issued(db, invoice)).dump();
  invoice.updated_at = stamp_after(now, invoice.updated_at);
  take_out_of_stock(db, invoice, now);
  store_issued(db, invoice);
  index_invoice(db, reading, invoice);
  // Must follow store_issued: deposits_to_deduct skips a deposit that the database still holds as
  // a draft.
  move_balance_drafts(db, reading, invoice, now);
  move_payments_to_correction(db, invoice, now);
  // The PDF of the invoice as issued, in the same transaction: an issue whose
  // PDF cannot be made is rolled back with its number.
  const auto issued = find_invoice(db, organization_id, invoice_id);
  // Made from the invoice read back, since moving payments to a correction gives the stored row a
  // newer stamp than `invoice` holds.
  store_pdf(db, invoice_id,
            invoice_pdf(invoice_json(db, reading, *issued), {reading.identity, reading.settings}));
}

}  // namespace ardoxa::invoices
