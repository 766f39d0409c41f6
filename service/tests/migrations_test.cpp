// Schema versions per domain module: a file made when versions were one list
// is adopted, a file from a newer service is refused, and a migration that
// fails leaves nothing of itself behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "domains/domain_module.h"
#include "store/migrations.h"
#include "test_service.h"

namespace ardoxa {
namespace {

namespace fs = std::filesystem;

// The name joins the process id and the object's own address, so test processes running in
// parallel, or two of these alive at once, don't share a directory. Declare it before the Database
// that lives in it: locals are destroyed in reverse order, so the database goes before its
// directory is removed.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("ardoxa-migrations-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(reinterpret_cast<uintptr_t>(this)));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

// The result of step() is not looked at, so the query must yield a row, as COUNT(*) does even when
// nothing matches.
long long count(Database& database, const std::string& sql) {
  return database.read([&](Connection& db) {
    auto row = db.prepare(sql);
    row.step();
    return row.integer(0);
  });
}

// Each entry points at the module's own migration list instead of copying it, so the modules must
// outlive the returned vector.
std::vector<ModuleSchema> all_schemas() {
  std::vector<ModuleSchema> schemas;
  for (const DomainModule& module : domain_modules()) schemas.push_back({module.name, &module.migrations});
  return schemas;
}

TEST(Migrations, AdoptsAFileNumberedAsOneList) {
  TempDir dir;
  Database database((dir.path / "data.sqlite3").string());
  // The first three modules' schemas as a file of the single list had them.
  database.write([](Connection& db) {
    db.execute_script(
        "CREATE TABLE schema_migrations (version INTEGER PRIMARY "
        "KEY, name TEXT NOT NULL,"
        " applied_at TEXT NOT NULL)");
    int version = 0;
    // The single list numbers across modules: session gets 1, onboarding 2 and feedback 3, though
    // each ran only its own first migration.
    for (const char* name : {"session", "onboarding", "feedback"}) {
      const auto module = std::find_if(domain_modules().begin(), domain_modules().end(),
                                       [&](const DomainModule& m) { return m.name == name; });
      db.execute_script(module->migrations.front().sql);
      db.prepare(
            "INSERT INTO schema_migrations VALUES (?, ?, "
            "'2026-01-01T00:00:00Z')")
          .bind_all(static_cast<long long>(++version), module->name)
          .run();
    }
  });
  migrate(database, all_schemas());
  // Adopted at their first version, then brought to their latest.
  for (const DomainModule& module : domain_modules()) {
    // The last migration is taken as the latest version, so a module's list must be in ascending
    // order; a module without migrations is expected at 0.
    const int latest = module.migrations.empty() ? 0 : module.migrations.back().version;
    EXPECT_EQ(schema_version(database, module.name), latest) << module.name;
  }
  // A second start changes nothing.
  const long long recorded = count(database, "SELECT COUNT(*) FROM module_migrations");
  migrate(database, all_schemas());
  EXPECT_EQ(count(database, "SELECT COUNT(*) FROM module_migrations"), recorded);
}

TEST(Migrations, RefusesAFileFromANewerService) {
  TempDir dir;
  Database database((dir.path / "data.sqlite3").string());
  const std::vector<Migration> one = {{1, "one", "CREATE TABLE t1 (x INTEGER);"}};
  const std::vector<Migration> two = {{1, "one", "CREATE TABLE t1 (x INTEGER);"},
                                      {2, "two", "CREATE TABLE t2 (x INTEGER);"}};
  migrate(database, {{"essai", &two}});
  // The file stands at version 2 of "essai", while this list ends at 1.
  EXPECT_THROW(migrate(database, {{"essai", &one}}), std::runtime_error);
  // Here the file holds a module that the service's list does not name at all, which is refused as
  // well.
  EXPECT_THROW(migrate(database, {{"autre", &one}}), std::runtime_error);
}

TEST(Migrations, AFailingMigrationLeavesNothing) {
  TempDir dir;
  Database database((dir.path / "data.sqlite3").string());
  // The first two statements succeed and the third fails because the table exists, so only undoing
  // the whole script can make "half" disappear.
  const std::vector<Migration> broken = {
      {1, "broken",
       "CREATE TABLE half (x INTEGER); INSERT INTO half VALUES (1); CREATE "
       "TABLE half (y);"}};
  EXPECT_ANY_THROW(migrate(database, {{"essai", &broken}}));
  EXPECT_EQ(schema_version(database, "essai"), 0);
  EXPECT_EQ(count(database, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'half'"), 0);
}

}  // namespace
}  // namespace ardoxa
