/*
 * Reads and writes the rows of organizations and users through the connection it is given, so
 * several calls can share one transaction of the caller, as sign-up does with an organisation and
 * its first user. The lookups give none when no row matches, and leave it to the caller to judge
 * the status of the user they return. Ids are made here and returned, because later rows need
 * them.
 */
#include "domains/session/accounts.h"

#include "clock/iso_time.h"
#include "crypto/random.h"

namespace ardoxa::accounts {

namespace {

// read_user takes these columns by position, so their order and the order of the fields of User
// must change together.
constexpr const char* kUserColumns = "id, organization_id, role, display_name, email, status";

User read_user(const Statement& row) {
  return User{row.text(0), row.text(1), row.text(2), row.text(3), row.optional_text(4), row.text(5)};
}

}  // namespace

// Trade pack and time zone start as NULL: not chosen yet.
std::string create_organization(Connection& db, const std::string& name, TimePoint now) {
  const std::string id = new_uuid();
  db.prepare("INSERT INTO organizations (id, name, trade_pack, time_zone, created_at) VALUES (?, ?, NULL, NULL, ?)")
      .bind_all(id, name, iso_utc(now))
      .run();
  return id;
}

// The table's CHECK accepts only ADMIN or FIELD as role. The e-mail column is UNIQUE, so a second
// user with the same address makes the insert fail, while many users may have none, since SQLite
// does not count NULLs as duplicates.
std::string create_user(Connection& db, const std::string& organization_id, const std::string& role,
                        const std::string& display_name, const std::optional<std::string>& email,
                        TimePoint now) {
  const std::string id = new_uuid();
  db.prepare("INSERT INTO users (id, organization_id, role, display_name, email, status, created_at)"
             " VALUES (?, ?, ?, ?, ?, 'ACTIVE', ?)")
      .bind_all(id, organization_id, role, display_name, email, iso_utc(now))
      .run();
  return id;
}

std::optional<User> find_user(Connection& db, const std::string& id) {
  auto row = db.prepare(std::string("SELECT ") + kUserColumns + " FROM users WHERE id = ?");
  row.bind(1, id);
  if (!row.step()) return std::nullopt;
  return read_user(row);
}

// The text is compared exactly, so the address must be normalised as it was when stored;
// session_rules::email does that for both sign-up and sign-in.
std::optional<User> find_user_by_email(Connection& db, const std::string& email) {
  auto row = db.prepare(std::string("SELECT ") + kUserColumns + " FROM users WHERE email = ?");
  row.bind(1, email);
  if (!row.step()) return std::nullopt;
  return read_user(row);
}

std::optional<Organization> find_organization(Connection& db, const std::string& id) {
  auto row = db.prepare("SELECT id, name, trade_pack, time_zone FROM organizations WHERE id = ?");
  row.bind(1, id);
  if (!row.step()) return std::nullopt;
  return Organization{row.text(0), row.text(1), row.optional_text(2), row.optional_text(3)};
}

// With several ADMIN users the one created first is taken. The status is not looked at, so the
// owner may be a disabled user.
std::optional<User> owner_of(Connection& db, const std::string& organization_id) {
  auto row = db.prepare(std::string("SELECT ") + kUserColumns +
                        " FROM users WHERE organization_id = ? AND role = 'ADMIN' ORDER BY created_at LIMIT 1");
  row.bind(1, organization_id);
  if (!row.step()) return std::nullopt;
  return read_user(row);
}

// Disabled users are listed too. Users created at the same instant, like those of the demo
// company, share created_at; rowid then keeps them in the order they were inserted.
std::vector<User> members(Connection& db, const std::string& organization_id) {
  auto row = db.prepare(std::string("SELECT ") + kUserColumns +
                        " FROM users WHERE organization_id = ? ORDER BY created_at, rowid");
  row.bind(1, organization_id);
  std::vector<User> list;
  while (row.step()) list.push_back(read_user(row));
  return list;
}

void set_trade_pack(Connection& db, const std::string& organization_id,
                    const std::optional<std::string>& trade_pack) {
  db.prepare("UPDATE organizations SET trade_pack = ? WHERE id = ?").bind_all(trade_pack, organization_id).run();
}

// Only the status changes: the row stays for whatever refers to it, and sessions and codes are not
// touched here.
void disable_user(Connection& db, const std::string& id) {
  db.prepare("UPDATE users SET status = 'DISABLED' WHERE id = ?").bind(1, id).run();
}

}  // namespace ardoxa::accounts
