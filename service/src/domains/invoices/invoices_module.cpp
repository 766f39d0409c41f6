#include "domains/invoices/invoices_module.h"

#include "domains/invoices/demo_followup.h"
#include "domains/invoices/demo_invoices.h"
#include "domains/invoices/invoice_followup_schema.h"
#include "domains/invoices/invoice_index.h"
#include "domains/invoices/invoice_reminders.h"
#include "domains/invoices/invoice_routes.h"
#include "domains/invoices/invoice_sending.h"

namespace ardoxa {

namespace {

// An invoice's lines are its own rows, in order. A draft's figures are
// computed when it is read (at the rates of its operation date, with the
// deposits of its quote); issuing keeps each line's rate and total and, in
// `frozen`, the figures, the client and the deductions as they were issued.
// A deposit draft has no lines of its own: its mode and value give them.
// Numbers are unique per organisation; `invoice_counters` gives them, one
// sequence per series ("F", "A") and year, `begun` once one was given.
const char* const kSchemaV1 = R"sql(
CREATE TABLE invoices (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  kind TEXT NOT NULL CHECK (kind IN ('FACTURE', 'ACOMPTE', 'AVOIR')),
  status TEXT NOT NULL CHECK (status IN ('BROUILLON', 'EMISE')),
  number TEXT CHECK ((number IS NULL) = (status = 'BROUILLON')),
  quote_id TEXT REFERENCES quotes(id),
  client_id TEXT REFERENCES clients(id),
  credited_invoice_id TEXT REFERENCES invoices(id),
  corrects_invoice_id TEXT REFERENCES invoices(id),
  site TEXT,
  operation_date TEXT,
  purchase_order TEXT,
  payment_days INTEGER NOT NULL CHECK (payment_days BETWEEN 0 AND 60),
  note TEXT,
  deposit_mode TEXT CHECK (deposit_mode IS NULL OR deposit_mode IN ('DEVIS', 'POURCENTAGE', 'MONTANT')),
  deposit_value INTEGER CHECK (deposit_value IS NULL OR deposit_value BETWEEN 1 AND 10000000000),
  issued_on TEXT,
  due_on TEXT,
  frozen TEXT,
  pdf BLOB,
  pdf_sha256 TEXT,
  cancelled_by TEXT REFERENCES invoices(id),
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  CHECK ((kind = 'ACOMPTE') = (deposit_mode IS NOT NULL)),
  CHECK (kind <> 'ACOMPTE' OR quote_id IS NOT NULL)
);
CREATE UNIQUE INDEX invoices_by_number ON invoices(organization_id, number) WHERE number IS NOT NULL;
CREATE INDEX invoices_by_update ON invoices(organization_id, updated_at);
CREATE INDEX invoices_by_quote ON invoices(organization_id, quote_id, created_at);
CREATE INDEX invoices_by_client ON invoices(organization_id, client_id, updated_at);
CREATE TABLE invoice_lines (
  invoice_id TEXT NOT NULL REFERENCES invoices(id),
  position INTEGER NOT NULL,
  id TEXT NOT NULL UNIQUE,
  catalog_item_id TEXT REFERENCES catalog_items(id),
  credited_line_id TEXT REFERENCES invoice_lines(id),
  label TEXT NOT NULL,
  unit TEXT NOT NULL,
  qty_milli INTEGER NOT NULL CHECK (qty_milli BETWEEN 1 AND 1000000000),
  unit_price_cents INTEGER NOT NULL CHECK (unit_price_cents BETWEEN 0 AND 10000000000),
  vat_category TEXT NOT NULL,
  nature TEXT NOT NULL CHECK (nature IN ('BIEN', 'SERVICE')),
  back_to_stock INTEGER NOT NULL DEFAULT 0 CHECK (back_to_stock IN (0, 1)),
  vat_bp INTEGER CHECK (vat_bp IS NULL OR vat_bp BETWEEN 0 AND 10000),
  line_total_cents INTEGER,
  creditable_qty_milli INTEGER CHECK (creditable_qty_milli IS NULL OR creditable_qty_milli >= 0),
  PRIMARY KEY (invoice_id, position)
);
CREATE TABLE invoice_counters (
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  series TEXT NOT NULL CHECK (series IN ('F', 'A')),
  year INTEGER NOT NULL,
  last_number INTEGER NOT NULL CHECK (last_number >= 0),
  begun INTEGER NOT NULL CHECK (begun IN (0, 1)),
  PRIMARY KEY (organization_id, series, year)
);
CREATE TABLE invoice_settings (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  payment_days INTEGER NOT NULL CHECK (payment_days BETWEEN 0 AND 60),
  late_penalty_text TEXT NOT NULL,
  discount_text TEXT NOT NULL,
  vat_number TEXT,
  vat_number_confirmed INTEGER NOT NULL CHECK (vat_number_confirmed IN (0, 1)),
  share_capital_cents INTEGER CHECK (share_capital_cents IS NULL OR share_capital_cents BETWEEN 1 AND 100000000000),
  registration TEXT,
  vat_on_debits INTEGER NOT NULL CHECK (vat_on_debits IN (0, 1)),
  approved_center INTEGER NOT NULL CHECK (approved_center IN (0, 1)),
  updated_at TEXT NOT NULL
);)sql";

}  // namespace

DomainModule invoices_module() {
  return {
      .name = "invoices",
      .migrations = {{1, "invoices", kSchemaV1}, {2, "invoice follow-up", invoices::kFollowUpSchema}},
      .add_routes = add_invoice_routes,
      .seed_demo =
          [](Connection& db, Services& services, DemoCompany& demo) {
            invoices::seed_demo_invoices(db, services, demo);
            invoices::seed_demo_followup(db, services, demo);
          },
      .client_page = invoices::client_page_seam(),
      .actions = {.after_sent = invoices::record_sent},
      .quote_invoices = invoices::quote_invoices_seam(),
      .sending = invoices::invoice_sending_seam(),
      .start_background = invoices::start_reminder_passes,
  };
}

}  // namespace ardoxa
