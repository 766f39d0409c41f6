#include "domains/clients/clients_module.h"

#include "domains/clients/client_routes.h"
#include "domains/clients/demo_clients.h"

namespace ardoxa {

namespace {

// One row per client of an organisation. An anonymised client keeps its row
// (its documents still name it) with the neutral name and no contact field.
const char* const kSchemaV1 = R"sql(
CREATE TABLE clients (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  name TEXT NOT NULL,
  email TEXT,
  phone TEXT,
  address_line1 TEXT,
  address_line2 TEXT,
  postal_code TEXT,
  city TEXT,
  kind TEXT CHECK (kind IN ('PARTICULIER', 'PROFESSIONNEL')),
  siren TEXT CHECK (siren IS NULL OR kind = 'PROFESSIONNEL'),
  country TEXT NOT NULL,
  archived INTEGER NOT NULL CHECK (archived IN (0, 1)),
  anonymized_at TEXT CHECK (anonymized_at IS NULL OR archived = 1),
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX clients_by_name ON clients(organization_id, archived, name);)sql";

// The rows of an organisation side by side, so that its list is read in one
// sweep: keyed by organisation, then identifier.
const char* const kSchemaV2 = R"sql(
CREATE TABLE clients_by_organization (
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  id TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  email TEXT,
  phone TEXT,
  address_line1 TEXT,
  address_line2 TEXT,
  postal_code TEXT,
  city TEXT,
  kind TEXT CHECK (kind IN ('PARTICULIER', 'PROFESSIONNEL')),
  siren TEXT CHECK (siren IS NULL OR kind = 'PROFESSIONNEL'),
  country TEXT NOT NULL,
  archived INTEGER NOT NULL CHECK (archived IN (0, 1)),
  anonymized_at TEXT CHECK (anonymized_at IS NULL OR archived = 1),
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  PRIMARY KEY (organization_id, id)
) WITHOUT ROWID;
INSERT INTO clients_by_organization (organization_id, id, name, email, phone, address_line1, address_line2,
    postal_code, city, kind, siren, country, archived, anonymized_at, created_at, updated_at)
  SELECT organization_id, id, name, email, phone, address_line1, address_line2, postal_code, city, kind, siren,
    country, archived, anonymized_at, created_at, updated_at FROM clients;
DROP TABLE clients;
ALTER TABLE clients_by_organization RENAME TO clients;)sql";

}  // namespace

DomainModule clients_module() {
  return {
      .name = "clients",
      .migrations = {{1, "clients", kSchemaV1}, {2, "clients side by side per organisation", kSchemaV2}},
      .add_routes = add_client_routes,
      .seed_demo = clients::seed_demo_clients,
  };
}

}  // namespace ardoxa
