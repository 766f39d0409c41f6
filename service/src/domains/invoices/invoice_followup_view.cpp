/*
 * Adds to an invoice's JSON what happened after it was issued. add_followup writes into a record
 * the caller has already begun, while summary_paid_on gives one value for a list row.
 */
#include "domains/invoices/invoice_followup_view.h"

#include "domains/invoices/credit_notes.h"
#include "domains/invoices/invoice_payments.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_reminders.h"
#include "domains/invoices/invoice_sending.h"
#include "domains/invoices/invoice_settlement.h"

namespace ardoxa::invoices {

using nlohmann::json;

void add_followup(Connection& db, const Invoice& invoice, json& record) {
  record["payments"] = payments_json(db, invoice);
  record["creditNotes"] = credit_notes_json(db, invoice);
  // Other kinds may carry a note too, but it is not a reason, so theirs stays null.
  const auto reason = invoice.kind == kCreditNote ? invoice.note : std::nullopt;
  record["reason"] = reason ? json(*reason) : json(nullptr);
  record["lastEmail"] = last_email_json(db, invoice);
  record["paymentReminders"] = payment_reminders_json(db, invoice);
  record["remindersStopped"] = reminders_stopped(db, invoice.id);
}

json summary_paid_on(Connection& db, const Invoice& invoice) {
  if (invoice.is_draft() || invoice.kind == kCreditNote) return nullptr;
  // Paid up or overpaid does not depend on the day.
  const auto state =
      payment_state(invoice, frozen_figures(invoice).totals.total_ttc_cents, settlement_of(db, invoice), "");
  // A missing state differs from both values and also gives null, even when payments exist.
  if (state != std::optional<std::string>("PAYEE") && state != std::optional<std::string>("A_REMBOURSER"))
    return nullptr;
  // A settled invoice may have no payment date to show, hence the second null.
  const auto paid_on = last_paid_on(db, invoice);
  return paid_on ? json(*paid_on) : json(nullptr);
}

}  // namespace ardoxa::invoices
