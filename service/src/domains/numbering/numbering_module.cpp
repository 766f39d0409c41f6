#include "domains/numbering/numbering_module.h"

namespace ardoxa {

namespace {

// The last number taken in each organisation's series and year.
const char* const kSchemaV1 = R"sql(
CREATE TABLE document_counters (
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  series TEXT NOT NULL CHECK (series IN ('D', 'F', 'A')),
  year INTEGER NOT NULL CHECK (year BETWEEN 1970 AND 9999),
  last_sequence INTEGER NOT NULL CHECK (last_sequence >= 0),
  PRIMARY KEY (organization_id, series, year)
);)sql";

}  // namespace

DomainModule numbering_module() {
  return {
      .name = "numbering",
      .migrations = {{1, "document counters", kSchemaV1}},
      .add_routes = [](Router&, Services&) {},
  };
}

}  // namespace ardoxa
