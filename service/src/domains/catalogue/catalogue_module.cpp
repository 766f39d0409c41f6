/*
 * Describes the catalogue as a DomainModule: its name, one migration, the function that adds its
 * routes and the one that seeds its demonstration data. The migration creates two tables that must
 * be written together, since catalog_items holds the current totals and stock_movements the signed
 * changes that led to them. The CHECKs bound the totals: physical stock may be negative, down to
 * -1000000000 thousandths or minus one million units, while reserved stock stops at 0.
 */
#include "domains/catalogue/catalogue_module.h"

#include "domains/catalogue/catalogue_routes.h"
#include "domains/catalogue/demo_catalogue.h"

namespace ardoxa {

namespace {

// Items keep their stock in thousandths of their unit; the name's key
// (label_key) is unique per organisation, withdrawn items included.
const char* const kSchemaV1 = R"sql(
CREATE TABLE catalog_items (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  kind TEXT NOT NULL CHECK (kind IN ('ARTICLE', 'PRESTATION')),
  label TEXT NOT NULL,
  label_key TEXT NOT NULL,
  reference TEXT,
  unit TEXT NOT NULL,
  unit_price_cents INTEGER NOT NULL CHECK (unit_price_cents BETWEEN 0 AND 100000000),
  purchase_price_cents INTEGER CHECK (purchase_price_cents BETWEEN 0 AND 100000000),
  vat_category TEXT NOT NULL,
  on_request_link INTEGER NOT NULL DEFAULT 0,
  restock_days INTEGER CHECK (restock_days BETWEEN 0 AND 120),
  duration_minutes INTEGER CHECK (duration_minutes BETWEEN 15 AND 1440),
  archived INTEGER NOT NULL DEFAULT 0,
  has_movements INTEGER NOT NULL DEFAULT 0,
  physical_milli INTEGER NOT NULL DEFAULT 0 CHECK (physical_milli BETWEEN -1000000000 AND 1000000000),
  reserved_milli INTEGER NOT NULL DEFAULT 0 CHECK (reserved_milli >= 0),
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE UNIQUE INDEX catalog_items_by_name ON catalog_items(organization_id, label_key);
CREATE INDEX catalog_items_by_state ON catalog_items(organization_id, archived, label_key);
CREATE TABLE stock_movements (
  id TEXT PRIMARY KEY,
  item_id TEXT NOT NULL REFERENCES catalog_items(id),
  kind TEXT NOT NULL CHECK (kind IN ('RECEPTION', 'RECOMPTE', 'RESERVATION', 'LIBERATION',
                                     'SORTIE_RESERVEE', 'SORTIE_DIRECTE', 'RETOUR_CLIENT')),
  physical_delta_milli INTEGER NOT NULL,
  reserved_delta_milli INTEGER NOT NULL,
  note TEXT,
  user_id TEXT REFERENCES users(id),
  at TEXT NOT NULL
);
CREATE INDEX stock_movements_by_item ON stock_movements(item_id, at);)sql";

}  // namespace

// The kinds allowed by the schema's CHECKs are the same strings as kArticle, kService, kReception
// and kRecount. A new kind in the code also needs the constraint changed, or its rows are refused
// on insertion.
DomainModule catalogue_module() {
  return {
      .name = "catalogue",
      .migrations = {{1, "catalogue", kSchemaV1}},
      .add_routes = add_catalogue_routes,
      .seed_demo = catalogue::seed_demo_catalogue,
  };
}

}  // namespace ardoxa
