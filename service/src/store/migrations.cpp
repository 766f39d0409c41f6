/*
 * Brings each module's schema up to date and records every applied version in module_migrations.
 * migrate first creates that table and adopts the old single list, then refuses a file newer than
 * the given modules, and only then runs the missing migrations. Versions are tracked per module,
 * so modules advance independently.
 */
#include "store/migrations.h"

#include <chrono>
#include <map>
#include <stdexcept>

#include "clock/iso_time.h"

namespace ardoxa {

namespace {

// Files made before schema versions were kept per module numbered them in
// one list: 1 session, 2 onboarding, 3 feedback. The old table stays as it
// was; adopting it again changes nothing.
void adopt_single_list(Connection& connection) {
  auto legacy = connection.prepare(
      "SELECT 1 FROM sqlite_master WHERE type = "
      "'table' AND name = 'schema_migrations'");
  // No old table means that there is nothing to adopt.
  if (!legacy.step()) return;
  static const std::map<long long, std::string> modules = {
      {1, "session"}, {2, "onboarding"}, {3, "feedback"}};
  {
    auto rows = connection.prepare(
        "SELECT version, name, applied_at FROM "
        "schema_migrations ORDER BY version");
    while (rows.step()) {
      const auto module = modules.find(rows.integer(0));
      if (module == modules.end()) {
        // Throwing rolls back the caller's whole transaction, including the rows already adopted.
        throw std::runtime_error("le fichier de données a une version de schéma inconnue (" +
                                 std::to_string(rows.integer(0)) + ")");
      }
      // Each old number becomes version 1 of its own module: old version 2 is stored as
      // ("onboarding", 1) with its name and date kept. On a later start the primary key makes OR
      // IGNORE skip it.
      connection
          .prepare(
              "INSERT OR IGNORE INTO module_migrations (module, version, "
              "name, applied_at) VALUES (?, 1, ?, ?)")
          .bind_all(module->second, rows.text(1), rows.text(2))
          .run();
    }
  }
}

std::map<std::string, int> applied_versions(Database& database) {
  return database.read([](Connection& connection) {
    std::map<std::string, int> versions;
    auto rows = connection.prepare("SELECT module, MAX(version) FROM module_migrations GROUP BY module");
    while (rows.step()) versions[rows.text(0)] = static_cast<int>(rows.integer(1));
    return versions;
  });
}

}  // namespace

int schema_version(Database& database, const std::string& module) {
  const auto versions = applied_versions(database);
  const auto found = versions.find(module);
  // A module with no recorded row is at version 0.
  return found == versions.end() ? 0 : found->second;
}

void migrate(Database& database, const std::vector<ModuleSchema>& modules) {
  // Must come before applied_versions, which reads this table, and adoption must precede that read
  // so that adopted modules are not migrated from zero.
  database.write([](Connection& connection) {
    connection.execute_script(
        "CREATE TABLE IF NOT EXISTS module_migrations ("
        " module TEXT NOT NULL, version INTEGER NOT NULL, name TEXT NOT NULL, "
        "applied_at TEXT NOT NULL,"
        " PRIMARY KEY (module, version))");
    adopt_single_list(connection);
  });

  const std::map<std::string, int> applied = applied_versions(database);
  for (const auto& [module, version] : applied) {
    const ModuleSchema* known = nullptr;
    for (const ModuleSchema& schema : modules) {
      if (schema.module == module) known = &schema;
    }
    // back() is the newest version only if the list is in ascending order. A module that is not in
    // the list counts as 0, so any positive recorded version of it is refused. Recorded 5 against
    // a last migration of 4 stops here, before any migration runs.
    const int latest = known == nullptr || known->migrations->empty() ? 0 : known->migrations->back().version;
    if (version > latest) {
      throw std::runtime_error("le fichier de données vient d'un service plus récent (module « " + module +
                               " » en version " + std::to_string(version) + ", celui-ci connaît la version " +
                               std::to_string(latest) + ")");
    }
  }

  for (const ModuleSchema& schema : modules) {
    const auto found = applied.find(schema.module);
    const int current = found == applied.end() ? 0 : found->second;
    for (const Migration& migration : *schema.migrations) {
      // With version 2 recorded and migrations 1, 2 and 3 listed, only 3 runs.
      if (migration.version <= current) continue;
      database.write([&](Connection& connection) {
        connection.execute_script(migration.sql);
        connection
            .prepare(
                "INSERT INTO module_migrations (module, version, name, "
                "applied_at) VALUES (?, ?, ?, ?)")
            .bind_all(schema.module, static_cast<long long>(migration.version), migration.name,
                      iso_utc(std::chrono::system_clock::now()))
            .run();
      });
    }
  }
}

}  // namespace ardoxa
