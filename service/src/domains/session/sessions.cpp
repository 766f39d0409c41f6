/*
 * Creates, looks up and ends bearer-token sessions in the sessions table. issue writes the row,
 * authenticate joins it to its user on each lookup, and the two revoke functions stamp revoked_at
 * instead of deleting. Times are stored and compared as iso_utc text, so the expiry tests depend
 * on that text sorting in time order.
 */
#include "domains/session/sessions.h"

#include "clock/iso_time.h"
#include "crypto/digest.h"
#include "crypto/random.h"

namespace ardoxa::sessions {

IssuedToken issue(Connection& db, const std::string& user_id, TimePoint now) {
  IssuedToken issued{random_token(), iso_utc(now + kLifetime)};
  db.prepare("INSERT INTO sessions (token_digest, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)")
      .bind_all(sha256_hex(issued.token), user_id, iso_utc(now), issued.expires_at)
      .run();
  // The only copy of the clear token goes to the caller; the row cannot give it back.
  return issued;
}

std::optional<Identity> authenticate(Connection& db, const std::string& token, TimePoint now) {
  const std::string digest = sha256_hex(token);
  auto row = db.prepare(
      "SELECT u.id, u.organization_id, u.role, u.display_name, u.email FROM sessions s"
      " JOIN users u ON u.id = s.user_id"
      " WHERE s.token_digest = ? AND s.revoked_at IS NULL AND s.expires_at > ? AND u.status = 'ACTIVE'");
  // The comparison is strict, so a session whose expires_at equals now is already over.
  row.bind_all(digest, iso_utc(now));
  if (!row.step()) return std::nullopt;
  // The digest travels in the Identity because revoke takes a digest, not the token.
  return Identity{row.text(0), row.text(1), row.text(2), row.text(3), row.optional_text(4), digest};
}

void revoke(Connection& db, const std::string& token_digest, TimePoint now) {
  // Testing revoked_at keeps the first sign-out time when a session is revoked twice.
  db.prepare("UPDATE sessions SET revoked_at = ? WHERE token_digest = ? AND revoked_at IS NULL")
      .bind_all(iso_utc(now), token_digest)
      .run();
}

void revoke_all(Connection& db, const std::string& user_id, TimePoint now) {
  db.prepare("UPDATE sessions SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL")
      .bind_all(iso_utc(now), user_id)
      .run();
}

std::set<std::string> users_with_active_session(Connection& db, const std::string& organization_id, TimePoint now) {
  // User status is not tested here, unlike in authenticate; callers that care must check it
  // themselves.
  auto row = db.prepare(
      "SELECT DISTINCT s.user_id FROM sessions s JOIN users u ON u.id = s.user_id"
      " WHERE u.organization_id = ? AND s.revoked_at IS NULL AND s.expires_at > ?");
  row.bind_all(organization_id, iso_utc(now));
  std::set<std::string> users;
  while (row.step()) users.insert(row.text(0));
  return users;
}

}  // namespace ardoxa::sessions
