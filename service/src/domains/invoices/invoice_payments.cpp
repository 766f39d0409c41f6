/*
 * Records, cancels, lists and moves the payments of issued invoices. A cancellation is a row in
 * its own table, so each query that must tell cancelled payments apart looks there instead of at a
 * flag on the payment. Recording and cancelling first load the invoice through issued_invoice, and
 * every change ends in mark_followed_up, which stamps and indexes the invoice again. No
 * transaction is opened here: the caller's must hold the payment and its follow-up together.
 */
#include "domains/invoices/invoice_payments.h"

#include "ardoxa/rules/validation/calendar_date.h"
#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/invoices/invoice_index.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/update_stamp.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

using nlohmann::json;

constexpr long long kMaxPaymentCents = 10'000'000'000;

// Compares exactly, so "carte" in lower case is refused.
bool is_method(const std::string& method) {
  for (const char* known : kPaymentMethods) {
    if (method == known) return true;
  }
  return false;
}

// The gate before a payment is written or cancelled: the lookup is limited to the organisation,
// and a deposit invoice passes like an ordinary one.
Invoice issued_invoice(Connection& db, const std::string& organization_id, const std::string& invoice_id) {
  auto invoice = find_invoice(db, organization_id, invoice_id);
  if (!invoice) throw not_found();
  if (invoice->is_draft() || invoice->kind == kCreditNote) throw conflict("PAS_UNE_FACTURE_EMISE");
  return std::move(*invoice);
}

}  // namespace

PaymentRequest read_payment_request(JsonBody& body) {
  const auto paid_on = body.optional_text("paidOn");
  const auto method = body.optional_text("method");
  const auto amount = body.optional_integer("amountCents");
  body.finish();
  if (!paid_on || !rules::IsCalendarDate(*paid_on)) throw refused("DATE_INVALIDE");
  if (!method || !is_method(*method)) throw refused("MOYEN_INVALIDE");
  // Zero and negative amounts are refused, so money given back cannot be entered as a negative
  // payment.
  if (!amount || *amount < 1 || *amount > kMaxPaymentCents) throw refused("MONTANT_INVALIDE");
  return {*paid_on, *method, *amount};
}

void record_payment(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                    const PaymentRequest& request, TimePoint now) {
  const Invoice invoice = issued_invoice(db, organization_id, invoice_id);
  // The position is one more than the invoice's highest; COALESCE turns the NULL of an invoice
  // without payments into 0, so the first gets 1. It settles the order of payments with the same
  // recorded_at.
  db.prepare(
        "INSERT INTO invoice_payments (id, organization_id, invoice_id, paid_on, method, amount_cents, note, "
        "moved_from, recorded_at, position) VALUES (?, ?, ?, ?, ?, ?, NULL, NULL, ?, (SELECT "
        "COALESCE(MAX(position), 0) + 1 FROM invoice_payments WHERE invoice_id = ?))")
      .bind_all(new_uuid(), organization_id, invoice.id, request.paid_on, request.method,
                request.amount_cents, iso_utc(now), invoice.id)
      .run();
  // Comes after the insert, so that the invoice is indexed with the payment already stored.
  mark_followed_up(db, organization_id, invoice.id, now);
}

void cancel_payment(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                    const std::string& payment_id, TimePoint now) {
  const Invoice invoice = issued_invoice(db, organization_id, invoice_id);
  // No row means the payment is unknown, or belongs to another invoice or organisation; otherwise
  // the one column tells whether a cancellation exists, 0 or 1.
  Statement statement = db.prepare(
      "SELECT EXISTS (SELECT 1 FROM invoice_payment_cancellations c WHERE c.payment_id = p.id) FROM "
      "invoice_payments p WHERE p.id = ? AND p.invoice_id = ? AND p.organization_id = ?");
  statement.bind_all(payment_id, invoice.id, organization_id);
  if (!statement.step()) throw conflict("PAIEMENT_INTROUVABLE");
  const bool cancelled = statement.integer(0) != 0;
  while (statement.step()) {
  }
  if (cancelled) throw conflict("PAIEMENT_DEJA_ANNULE");
  db.prepare("INSERT INTO invoice_payment_cancellations (payment_id, cancelled_at) VALUES (?, ?)")
      .bind_all(payment_id, iso_utc(now))
      .run();
  mark_followed_up(db, organization_id, invoice.id, now);
}

json payments_json(Connection& db, const Invoice& invoice) {
  // The LEFT JOIN keeps payments without a cancellation, whose cancelled_at is then NULL; that
  // alone decides `cancelled` below. The column numbers follow this SELECT, not the order of the
  // JSON keys.
  Statement statement = db.prepare(
      "SELECT p.id, p.paid_on, p.method, p.amount_cents, p.note, c.cancelled_at, p.recorded_at, p.moved_from "
      "FROM invoice_payments p LEFT JOIN invoice_payment_cancellations c ON c.payment_id = p.id "
      "WHERE p.invoice_id = ? ORDER BY p.recorded_at, p.position");
  statement.bind_all(invoice.id);
  json list = json::array();
  while (statement.step()) {
    const auto cancelled_at = statement.optional_text(5);
    const auto note = statement.optional_text(4);
    const auto moved_from = statement.optional_text(7);
    list.push_back({{"id", statement.text(0)},
                    {"paidOn", statement.text(1)},
                    {"method", statement.text(2)},
                    {"amountCents", statement.integer(3)},
                    {"note", note ? json(*note) : json(nullptr)},
                    {"cancelled", cancelled_at.has_value()},
                    {"cancelledAt", cancelled_at ? json(*cancelled_at) : json(nullptr)},
                    {"recordedAt", statement.text(6)},
                    {"movedFrom", moved_from ? json(*moved_from) : json(nullptr)}});
  }
  return list;
}

std::optional<std::string> last_paid_on(Connection& db, const Invoice& invoice) {
  // Dates written "AAAA-MM-JJ" sort as text in calendar order, so MAX finds the latest. With no
  // payment left it still returns one row, holding NULL, which becomes an empty result.
  Statement statement = db.prepare(
      "SELECT MAX(p.paid_on) FROM invoice_payments p WHERE p.invoice_id = ? AND NOT EXISTS (SELECT 1 FROM "
      "invoice_payment_cancellations c WHERE c.payment_id = p.id)");
  statement.bind_all(invoice.id);
  std::optional<std::string> paid_on;
  if (statement.step()) paid_on = statement.optional_text(0);
  while (statement.step()) {
  }
  return paid_on;
}

void move_payments_to_correction(Connection& db, const Invoice& correction, TimePoint now) {
  if (!correction.corrects_invoice_id) return;
  // Both right-hand sides read the row as it was before the update, so moved_from receives the
  // corrected invoice's id although invoice_id is assigned first. Cancelled payments stay on the
  // corrected invoice. A payment moved a second time remembers just the last invoice it left.
  db.prepare(
        "UPDATE invoice_payments SET invoice_id = ?, moved_from = invoice_id WHERE invoice_id = ? AND "
        "organization_id = ? AND NOT EXISTS (SELECT 1 FROM invoice_payment_cancellations c WHERE "
        "c.payment_id = invoice_payments.id)")
      .bind_all(correction.id, *correction.corrects_invoice_id, correction.organization_id)
      .run();
  // Both invoices changed: one lost its payments, the other received them. The correction must
  // already be stored, as its row is looked up again.
  mark_followed_up(db, correction.organization_id, *correction.corrects_invoice_id, now);
  mark_followed_up(db, correction.organization_id, correction.id, now);
}

void mark_followed_up(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                      TimePoint now) {
  auto invoice = find_invoice(db, organization_id, invoice_id);
  // An invoice that is not found is passed over without an error.
  if (!invoice) return;
  // The stamp is set on the object as well as in the row, because index_invoice is handed the
  // object.
  invoice->updated_at = stamp_after(now, invoice->updated_at);
  touch(db, invoice->id, invoice->updated_at);
  InvoiceReading reading(db, organization_id, now);
  index_invoice(db, reading, *invoice);
}

}  // namespace ardoxa::invoices
