/*
 * Issues, checks and deletes sign-in codes, one row per user. issue stores an HMAC of the code and
 * consume recomputes it from what was typed, so both need the same secret.
 */
#include "domains/session/sign_in_codes.h"

#include "clock/iso_time.h"
#include "crypto/digest.h"
#include "crypto/random.h"

namespace ardoxa::sign_in_codes {

std::string code_digest(const std::string& secret, const std::string& user_id, const std::string& code) {
  // The user id is part of the HMAC input, so equal digits give different digests for two users.
  return hmac_sha256_hex(secret, "sign-in:" + user_id + ":" + code);
}

std::string issue(Connection& db, const std::string& secret, const std::string& user_id, TimePoint now) {
  const std::string code = random_string("0123456789", 6);
  db.prepare("INSERT OR REPLACE INTO sign_in_codes (user_id, code_digest, expires_at) VALUES (?, ?, ?)")
      .bind_all(user_id, code_digest(secret, user_id, code), iso_utc(now + kLifetime))
      .run();
  return code;
}

bool consume(Connection& db, const std::string& secret, const std::string& user_id, const std::string& code,
             TimePoint now) {
  {
    // The enclosing block ends this SELECT before discard deletes from the same table.
    auto row = db.prepare("SELECT code_digest, expires_at FROM sign_in_codes WHERE user_id = ?");
    row.bind(1, user_id);
    if (!row.step()) return false;
    // A wrong or expired code leaves the row in place, and expiry exactly at now counts as
    // expired.
    if (row.text(0) != code_digest(secret, user_id, code) || row.text(1) <= iso_utc(now)) return false;
  }
  discard(db, user_id);
  return true;
}

void discard(Connection& db, const std::string& user_id) {
  db.prepare("DELETE FROM sign_in_codes WHERE user_id = ?").bind(1, user_id).run();
}

std::string throttle_key(const std::string& email) { return "sign-in:" + sha256_hex(email); }

}  // namespace ardoxa::sign_in_codes
