// Schema versions. Each domain module owns an ordered list of migrations,
// numbered 1, 2, … within the module; `module_migrations` records which of
// them a data file has. A start applies the missing ones module by module, in
// the modules' order, each migration in one transaction together with its
// record, so a failing migration leaves nothing behind.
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

struct ModuleSchema {
  std::string module;
  const std::vector<Migration>* migrations;
};

// Brings the file up to date. Refuses a file written by a newer service (a
// module or version this one does not know).
void migrate(Database& database, const std::vector<ModuleSchema>& modules);

// The latest applied version of a module, 0 when none.
int schema_version(Database& database, const std::string& module);

}  // namespace ardoxa
