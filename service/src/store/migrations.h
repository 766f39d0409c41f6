// The schema, as an ordered list of versioned migrations. Each applied
// version is recorded in `schema_migrations`; a start applies the missing
// ones in order, each in its own transaction. Migrations are never edited
// once released: a change is a new version at the end of the list.
#pragma once

#include <string>
#include <vector>

#include "store/database.h"

namespace ardoxa {

struct Migration {
  int version;
  std::string name;
  std::string sql;
};

const std::vector<Migration>& migrations();

// Brings the file up to the latest version. Refuses a file written by a
// newer service (a version this one does not know).
void migrate(Database& database);

int schema_version(Database& database);

}  // namespace ardoxa
