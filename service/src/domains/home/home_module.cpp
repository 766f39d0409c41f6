/*
 * Declares the home as a module: its tables, its routes and its demonstration data. The primary
 * keys matter to the code that writes: hide() relies on (organization_id, family, subject) and the
 * usage functions on (organization_id, month) for their ON CONFLICT clauses. The check on
 * item_count wants a number for PHOTOS and VOCAUX and null for DOSSIER and DOCUMENT, the rule
 * lines_of() applies before anything is inserted.
 */
#include "domains/home/home_module.h"

#include "domains/home/demo_home.h"
#include "domains/home/home_routes.h"

namespace ardoxa {

namespace {

// Hidden points until a local midnight; notices of files due for erasure
// with their lines; the assistant's usage per local month.
const char* const kSchemaV1 = R"sql(
CREATE TABLE home_hidden (
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  family TEXT NOT NULL,
  subject TEXT NOT NULL,
  hidden_until TEXT NOT NULL,
  PRIMARY KEY (organization_id, family, subject)
);
CREATE TABLE conservation_notices (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  purge_on TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX conservation_by_organization ON conservation_notices(organization_id, purge_on);
CREATE TABLE conservation_lines (
  notice_id TEXT NOT NULL REFERENCES conservation_notices(id),
  position INTEGER NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('PHOTOS', 'VOCAUX', 'DOSSIER', 'DOCUMENT')),
  ref_id TEXT NOT NULL,
  label TEXT NOT NULL,
  item_count INTEGER CHECK ((item_count IS NULL) = (kind IN ('DOSSIER', 'DOCUMENT'))),
  PRIMARY KEY (notice_id, position)
);
CREATE TABLE ai_usage (
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  month TEXT NOT NULL,
  used_centimes INTEGER NOT NULL CHECK (used_centimes >= 0),
  PRIMARY KEY (organization_id, month)
);)sql";

}  // namespace

// No `home` seam is named here: home_json() uses that one to gather from the modules, and the
// home's own data is read directly.
DomainModule home_module() {
  return {
      .name = "home",
      .migrations = {{1, "home", kSchemaV1}},
      .add_routes = add_home_routes,
      .seed_demo = home::seed_demo_home,
  };
}

}  // namespace ardoxa
