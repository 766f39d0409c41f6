/*
 * Describes the company domain to the service: its tables, its routes and its demonstration seed,
 * gathered in one `DomainModule`. The handlers and the seed live in the other company sources;
 * here they are only wired together. The stores rely on the table and column names of this schema,
 * so a change to one must be matched in the other.
 */
#include "domains/company/company_module.h"

#include "domains/company/company_demo.h"
#include "domains/company/identity_routes.h"
#include "domains/company/memory_routes.h"
#include "domains/company/profile_routes.h"
#include "domains/company/signature_routes.h"
#include "domains/company/tax_routes.h"

namespace ardoxa {

namespace {

// Most tables use the organisation as primary key, so each holds one row per company at most and a
// save can replace it on conflict. `company_lookups` has no such key, as it gathers many rows per
// company; its index on organisation and time serves counting them over a period. A null
// `naf_nomenclature` passes its CHECK, because SQL rejects a row only when the condition is false.
const char* const kSchemaV1 = R"sql(
-- The company's identity, as saved from the onboarding and the profile.
CREATE TABLE company_identities (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  siret TEXT,
  legal_name TEXT NOT NULL,
  address_line1 TEXT NOT NULL,
  address_line2 TEXT,
  postal_code TEXT NOT NULL,
  city TEXT NOT NULL,
  legal_form_code TEXT NOT NULL,
  naf_code TEXT,
  naf_nomenclature TEXT CHECK (naf_nomenclature IN ('NAFRev2', 'NAF2025')),
  source TEXT NOT NULL CHECK (source IN ('SIRENE', 'MANUAL')),
  updated_at TEXT NOT NULL
);
-- The confirmed tax settings: the answers and the rows exactly as confirmed (JSON).
CREATE TABLE company_tax_settings (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  answers TEXT NOT NULL,
  rates TEXT NOT NULL,
  confirmed_at TEXT NOT NULL
);
CREATE TABLE company_accountants (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  has_accountant INTEGER NOT NULL CHECK (has_accountant IN (0, 1)),
  saved_at TEXT NOT NULL
);
-- How the company works (JSON, as saved once cleaned).
CREATE TABLE company_memories (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  memory TEXT NOT NULL,
  saved_at TEXT NOT NULL
);
-- The owner's signature: a checked PNG, kept as its Base64 text.
CREATE TABLE company_signatures (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  source TEXT NOT NULL CHECK (source IN ('DRAWN', 'PHOTO')),
  image_png_base64 TEXT NOT NULL,
  created_at TEXT NOT NULL
);
-- Directory lookups, for the per-company limit.
CREATE TABLE company_lookups (
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  looked_up_at TEXT NOT NULL
);
CREATE INDEX company_lookups_by_organization ON company_lookups(organization_id, looked_up_at);
-- Development control: how the stand-in for the assistant's reading of old
-- invoices answers (one row at most; none means available).
CREATE TABLE invoice_reading_control (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  state TEXT NOT NULL CHECK (state IN ('DISPONIBLE', 'BUDGET', 'INDISPONIBLE'))
);)sql";

// `DomainModule` takes one function for the routes, so the five groups are joined here. A new
// group of company routes has to be added to this list to be reachable.
void add_company_routes(Router& router, Services& services) {
  add_identity_routes(router, services);
  add_profile_routes(router, services);
  add_tax_routes(router, services);
  add_memory_routes(router, services);
  add_signature_routes(router, services);
}

}  // namespace

// The designated initialisers must follow the order in which `DomainModule` declares its fields.
// The seed is only handed over here, not run.
DomainModule company_module() {
  return {
      .name = "company",
      .migrations = {{1, "company", kSchemaV1}},
      .add_routes = add_company_routes,
      .seed_demo = company::seed_demo_profile,
  };
}

}  // namespace ardoxa
