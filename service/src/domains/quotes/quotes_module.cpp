#include "domains/quotes/quotes_module.h"

#include "domains/quotes/demo_quotes.h"
#include "domains/quotes/quote_email.h"
#include "domains/quotes/quote_index.h"
#include "domains/quotes/quote_routes.h"

namespace ardoxa {

namespace {

// A quote's lines are its own rows, in order. `vat_bp` is kept once the
// quote is signed; a draft's rates are read when it is. A discarded draft
// keeps its row (`discarded_at`), so a late write is told it was abandoned;
// `local_draft_id` recognises a creation sent again by the same device draft.
const char* const kSchemaV1 = R"sql(
CREATE TABLE quotes (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  local_draft_id TEXT,
  number TEXT,
  status TEXT NOT NULL CHECK (status IN ('BROUILLON', 'SIGNE', 'ACCEPTE', 'REFUSE', 'REMPLACE', 'ANNULE')),
  client_id TEXT REFERENCES clients(id),
  site TEXT,
  note TEXT,
  validity_days INTEGER NOT NULL CHECK (validity_days BETWEEN 1 AND 365),
  deposit_bp INTEGER CHECK (deposit_bp IS NULL OR deposit_bp BETWEEN 1 AND 10000),
  signed_at TEXT,
  valid_until TEXT,
  discarded_at TEXT CHECK (discarded_at IS NULL OR status = 'BROUILLON'),
  edited_at TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE UNIQUE INDEX quotes_by_local_draft ON quotes(organization_id, local_draft_id)
  WHERE local_draft_id IS NOT NULL;
CREATE UNIQUE INDEX quotes_by_number ON quotes(organization_id, number) WHERE number IS NOT NULL;
CREATE INDEX quotes_by_update ON quotes(organization_id, discarded_at, updated_at);
CREATE INDEX quotes_by_client ON quotes(organization_id, client_id, updated_at);
CREATE TABLE quote_lines (
  quote_id TEXT NOT NULL REFERENCES quotes(id),
  position INTEGER NOT NULL,
  catalog_item_id TEXT REFERENCES catalog_items(id),
  label TEXT NOT NULL,
  unit TEXT NOT NULL,
  qty_milli INTEGER NOT NULL CHECK (qty_milli BETWEEN 1 AND 1000000000),
  unit_price_cents INTEGER NOT NULL CHECK (unit_price_cents BETWEEN 0 AND 100000000),
  vat_category TEXT NOT NULL,
  vat_bp INTEGER CHECK (vat_bp IS NULL OR vat_bp BETWEEN 0 AND 10000),
  PRIMARY KEY (quote_id, position)
);
CREATE TABLE quote_settings (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  validity_days INTEGER NOT NULL CHECK (validity_days BETWEEN 1 AND 365),
  payment_terms TEXT NOT NULL,
  deposit_bp INTEGER CHECK (deposit_bp IS NULL OR deposit_bp BETWEEN 1 AND 10000),
  free_quote INTEGER NOT NULL CHECK (free_quote IN (0, 1)),
  insurer_name TEXT,
  insurance_policy TEXT,
  insurance_area TEXT,
  updated_at TEXT NOT NULL
);)sql";

// What signing and the client's answer add: the VAT choice frozen at
// signing, the link between a corrected quote and its correction, the last
// e-mail, the PDF made once at signing, and the stock an acceptance reserved.
const char* const kSchemaV2 = R"sql(
ALTER TABLE quotes ADD COLUMN charges_vat INTEGER CHECK (charges_vat IS NULL OR charges_vat IN (0, 1));
ALTER TABLE quotes ADD COLUMN replaced_by_quote_id TEXT REFERENCES quotes(id);
ALTER TABLE quotes ADD COLUMN corrects_quote_id TEXT REFERENCES quotes(id);
ALTER TABLE quotes ADD COLUMN last_email_to TEXT;
ALTER TABLE quotes ADD COLUMN last_email_at TEXT;
CREATE TABLE quote_pdfs (
  quote_id TEXT PRIMARY KEY REFERENCES quotes(id),
  bytes BLOB NOT NULL,
  sha256 TEXT NOT NULL CHECK (length(sha256) = 64)
);
CREATE TABLE quote_reservations (
  quote_id TEXT NOT NULL REFERENCES quotes(id),
  catalog_item_id TEXT NOT NULL REFERENCES catalog_items(id),
  reserved_milli INTEGER NOT NULL CHECK (reserved_milli > 0),
  PRIMARY KEY (quote_id, catalog_item_id)
);)sql";

}  // namespace

DomainModule quotes_module() {
  return {
      .name = "quotes",
      .migrations = {{1, "quotes", kSchemaV1}, {2, "signing and answers", kSchemaV2}},
      .add_routes = add_quote_routes,
      .seed_demo = quotes::seed_demo_quotes,
      .client_page = {.section = quotes::quote_section()},
      .sending = quotes::quote_email_sending(),
  };
}

}  // namespace ardoxa
