// What follows an invoice once it is issued, as stored: its payments and
// their cancellations (a payment is never deleted; a correction's issue moves
// the corrected invoice's payments to it, `moved_from` naming where they were
// recorded), the last e-mail of an invoice,
// whether its reminders are stopped, and its payment reminders, each the
// prepared INVOICE_REMINDER action of one step (`withdrawn_at` once taken
// back because the invoice changed, `settled_at` once its action ended).
#pragma once

namespace ardoxa::invoices {

inline constexpr const char* kFollowUpSchema = R"sql(
CREATE TABLE invoice_payments (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  invoice_id TEXT NOT NULL REFERENCES invoices(id),
  paid_on TEXT NOT NULL,
  method TEXT NOT NULL CHECK (method IN ('VIREMENT', 'CHEQUE', 'ESPECES', 'CARTE', 'AUTRE')),
  amount_cents INTEGER NOT NULL CHECK (amount_cents BETWEEN 1 AND 10000000000),
  note TEXT,
  moved_from TEXT REFERENCES invoices(id),
  recorded_at TEXT NOT NULL,
  position INTEGER NOT NULL
);
CREATE INDEX invoice_payments_by_invoice ON invoice_payments(invoice_id, position);
CREATE TABLE invoice_payment_cancellations (
  payment_id TEXT PRIMARY KEY REFERENCES invoice_payments(id),
  cancelled_at TEXT NOT NULL
);
ALTER TABLE invoices ADD COLUMN last_email_to TEXT;
ALTER TABLE invoices ADD COLUMN last_email_at TEXT;
ALTER TABLE invoices ADD COLUMN reminders_stopped INTEGER NOT NULL DEFAULT 0 CHECK (reminders_stopped IN (0, 1));
CREATE INDEX invoices_by_credited ON invoices(credited_invoice_id) WHERE credited_invoice_id IS NOT NULL;
CREATE TABLE invoice_reminders (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  invoice_id TEXT NOT NULL REFERENCES invoices(id),
  step INTEGER NOT NULL CHECK (step BETWEEN 1 AND 3),
  action_id TEXT NOT NULL,
  prepared_at TEXT NOT NULL,
  withdrawn_at TEXT,
  settled_at TEXT
);
CREATE INDEX invoice_reminders_by_invoice ON invoice_reminders(invoice_id, prepared_at);
)sql";

}  // namespace ardoxa::invoices
