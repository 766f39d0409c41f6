#include "store/migrations.h"

#include <chrono>
#include <stdexcept>

#include "clock/iso_time.h"

namespace ardoxa {

const std::vector<Migration>& migrations() {
  static const std::vector<Migration> list = {
      {1, "session",
       R"sql(
CREATE TABLE organizations (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  trade_pack TEXT CHECK (trade_pack IN ('CHANTIER', 'INTERVENTION', 'COMMANDE', 'DOSSIER')),
  time_zone TEXT,
  created_at TEXT NOT NULL
);
CREATE TABLE users (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  role TEXT NOT NULL CHECK (role IN ('ADMIN', 'FIELD')),
  display_name TEXT NOT NULL,
  email TEXT UNIQUE,
  status TEXT NOT NULL DEFAULT 'ACTIVE' CHECK (status IN ('ACTIVE', 'DISABLED')),
  created_at TEXT NOT NULL
);
CREATE INDEX users_by_organization ON users(organization_id, created_at);
-- Bearer tokens, kept only as their SHA-256 digest.
CREATE TABLE sessions (
  token_digest TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  created_at TEXT NOT NULL,
  expires_at TEXT NOT NULL,
  revoked_at TEXT
);
CREATE INDEX sessions_by_user ON sessions(user_id);
-- The current sign-in code of a user (one at a time), as a digest.
CREATE TABLE sign_in_codes (
  user_id TEXT PRIMARY KEY REFERENCES users(id),
  code_digest TEXT NOT NULL,
  expires_at TEXT NOT NULL
);
-- Pairing codes of field users, as digests; single use.
CREATE TABLE pairing_codes (
  code_digest TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  created_at TEXT NOT NULL,
  expires_at TEXT NOT NULL,
  used_at TEXT
);
CREATE INDEX pairing_codes_by_user ON pairing_codes(user_id);
-- Failed attempts per key (an e-mail address, a client address), for the
-- limits on sign-in and pairing codes.
CREATE TABLE attempt_throttle (
  key TEXT PRIMARY KEY,
  failures INTEGER NOT NULL,
  window_start TEXT NOT NULL,
  locked_until TEXT
);
)sql"},
      {2, "onboarding",
       R"sql(
CREATE TABLE onboarding_progress (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  completed_at TEXT
);
)sql"},
      {3, "feedback",
       R"sql(
CREATE TABLE feedback (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  user_id TEXT NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL CHECK (kind IN ('SOUCI', 'AMELIORATION')),
  message TEXT NOT NULL,
  screen TEXT,
  app_version TEXT,
  platform TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX feedback_by_user ON feedback(user_id, created_at);
CREATE INDEX feedback_by_organization ON feedback(organization_id, created_at);
)sql"},
  };
  return list;
}

int schema_version(Database& database) {
  auto connection = database.connection();
  auto statement = connection->prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  statement.step();
  return static_cast<int>(statement.integer(0));
}

void migrate(Database& database) {
  database.write([](Connection& connection) {
    connection.execute_script(
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT NOT NULL)");
  });
  const int current = schema_version(database);
  const int latest = migrations().empty() ? 0 : migrations().back().version;
  if (current > latest) {
    throw std::runtime_error("le fichier de données a la version " + std::to_string(current) +
                             ", plus récente que ce service (" + std::to_string(latest) + ")");
  }
  for (const Migration& migration : migrations()) {
    if (migration.version <= current) continue;
    database.write([&](Connection& connection) {
      connection.execute_script(migration.sql);
      connection.prepare("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)")
          .bind_all(static_cast<long long>(migration.version), migration.name,
                    iso_utc(std::chrono::system_clock::now()))
          .run();
    });
  }
}

}  // namespace ardoxa
