/*
 * Declares the session module: the tables for organisations, users, sessions, codes and
 * throttling, the routes that work on them, and the demo company. The functions of accounts,
 * pairing_codes and attempt_throttle run their SQL against the tables created here, so a renamed
 * column must be changed there too.
 */
#include "domains/session/session_module.h"

#include "domains/session/accounts.h"
#include "domains/session/session_routes.h"
#include "domains/session/team_routes.h"

namespace ardoxa {

namespace {

// The rules the code leans on are held by the tables. An address belongs to one user, a user has
// one sign-in code at most because user_id is its primary key, and two equal pairing digests
// cannot coexist. NULL carries meaning: used_at is NULL while a pairing code is unused, and
// locked_until while a key is not locked. Times are ISO text, so they can be ordered and compared
// in SQL.
const char* const kSchemaV1 = R"sql(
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
);)sql";

// Codes were kept as bare SHA-256 digests before; those are dropped (a
// sign-in code lives 10 minutes, an unused pairing code is asked again).
const char* const kSchemaV2 = R"sql(
DELETE FROM sign_in_codes;
DELETE FROM pairing_codes WHERE used_at IS NULL;)sql";

// The company itself, its owner Camille and its field users Karim and Inès.
void seed_company(Connection& db, Services&, DemoCompany& demo) {
  // The organisation comes first because each user row refers to its id. The ids are left in demo
  // for whatever is seeded after this.
  demo.organization_id = accounts::create_organization(db, kDemoOrganizationName, demo.now);
  demo.owner_id = accounts::create_user(db, demo.organization_id, "ADMIN", "Camille",
                                        std::string(kDemoOwnerEmail), demo.now);
  // Field users have no e-mail address here, so they cannot ask for a sign-in code and join with a
  // pairing code instead.
  demo.field_user_id =
      accounts::create_user(db, demo.organization_id, "FIELD", "Karim", std::nullopt, demo.now);
  // The second field user has an id under a key in the map, where the first has a field of its
  // own.
  demo.ids["user.ines"] =
      accounts::create_user(db, demo.organization_id, "FIELD", "Inès", std::nullopt, demo.now);
  // The notes are French text shown to the person trying the demo, and name the two ways in: a
  // code sent to the owner's address, and a pairing code for the field users.
  demo.notes.push_back(std::string("Responsable : ") + kDemoOwnerEmail +
                       " (Camille). Pour se connecter, demandez un code avec "
                       "cette adresse : il s'affiche ici et"
                       " dans GET /dev/mailbox.");
  demo.notes.push_back(
      "Salariés : Karim et Inès. Leur code d'accès se demande dans « "
      "Mon équipe » (« Nouveau code »).");
}

}  // namespace

// Migration 2 deletes rows from tables that migration 1 creates, so it can only run after it.
DomainModule session_module() {
  return {
      .name = "session",
      .migrations = {{1, "session", kSchemaV1}, {2, "codes-hmac", kSchemaV2}},
      .add_routes =
          [](Router& router, Services& services) {
            add_session_routes(router, services);
            add_team_routes(router, services);
          },
      .seed_demo = seed_company,
  };
}

}  // namespace ardoxa
