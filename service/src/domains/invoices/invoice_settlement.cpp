/*
 * Works out what was paid and credited against an invoice, and whether a correction exists, by
 * querying on each call. No total is stored, so a cancelled payment or a new credit note shows at
 * the next call.
 */
#include "domains/invoices/invoice_settlement.h"

namespace ardoxa::invoices {

namespace {

// Owns the statement and runs it to its end; no row and a null both give 0.
long long single_number(Statement statement) {
  const long long value = statement.step() && !statement.is_null(0) ? statement.integer(0) : 0;
  while (statement.step()) {
  }
  return value;
}

}  // namespace

Settlement settlement_of(Connection& db, const Invoice& invoice) {
  Settlement settlement;
  if (invoice.is_draft() || invoice.kind == kCreditNote) return settlement;
  {
    // A cancelled payment keeps its row and is left out through its cancellation.
    Statement statement = db.prepare(
        "SELECT COALESCE(SUM(p.amount_cents), 0) FROM invoice_payments p WHERE p.invoice_id = ? AND NOT "
        "EXISTS (SELECT 1 FROM invoice_payment_cancellations c WHERE c.payment_id = p.id)");
    statement.bind_all(invoice.id);
    settlement.paid_cents = single_number(std::move(statement));
  }
  {
    // A credit note keeps its figures in `frozen`; its total including VAT is read from there.
    Statement statement = db.prepare(
        "SELECT COALESCE(SUM(json_extract(frozen, '$.totals.totalTtcCents')), 0) FROM invoices WHERE "
        "credited_invoice_id = ? AND kind = 'AVOIR' AND organization_id = ?");
    statement.bind_all(invoice.id, invoice.organization_id);
    settlement.credited_ttc_cents = single_number(std::move(statement));
  }
  {
    Statement statement =
        db.prepare("SELECT COUNT(*) FROM invoices WHERE corrects_invoice_id = ? AND organization_id = ?");
    statement.bind_all(invoice.id, invoice.organization_id);
    // The query has no status filter, so a correction still in draft counts.
    settlement.corrected = single_number(std::move(statement)) > 0;
  }
  return settlement;
}

}  // namespace ardoxa::invoices
