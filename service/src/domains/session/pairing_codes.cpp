/*
 * Issues and redeems the codes that let a field user's device join. Only the keyed digest reaches
 * the table, so the plain code exists just in the result of issue, and consume finds a row by
 * computing the digest again. What a person types must pass through normalize first, or the digest
 * will differ.
 */
#include "domains/session/pairing_codes.h"

#include "clock/iso_time.h"
#include "crypto/digest.h"
#include "crypto/random.h"

namespace ardoxa::pairing_codes {

namespace {

std::string code_digest(const std::string& secret, const std::string& code) {
  return hmac_sha256_hex(secret, "pairing:" + code);
}

}  // namespace

Issued issue(Connection& db, const std::string& secret, const std::string& user_id, TimePoint now) {
  // Removes the user's used codes as well as the unused ones, so one row per user remains after
  // the insert.
  discard_all(db, user_id);
  Issued issued{random_string(kAlphabet, kLength), iso_utc(now + kLifetime)};
  // A collision with another live code is astronomically unlikely; the
  // primary key refuses it and the caller's transaction fails safely.
  db.prepare("INSERT INTO pairing_codes (code_digest, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)")
      .bind_all(code_digest(secret, issued.code), user_id, iso_utc(now), issued.expires_at)
      .run();
  return issued;
}

std::optional<std::string> consume(Connection& db, const std::string& secret, const std::string& code,
                                   TimePoint now) {
  const std::string digest = code_digest(secret, code);
  std::string user_id;
  {
    // Times are compared as text, which works because iso_utc writes both. A code is refused from
    // the very instant it expires.
    auto row = db.prepare(
        "SELECT user_id FROM pairing_codes WHERE code_digest = ? AND used_at IS NULL AND expires_at > ?");
    row.bind_all(digest, iso_utc(now));
    if (!row.step()) return std::nullopt;
    user_id = row.text(0);
  }
  db.prepare("UPDATE pairing_codes SET used_at = ? WHERE code_digest = ?").bind_all(iso_utc(now), digest).run();
  return user_id;
}

void discard_all(Connection& db, const std::string& user_id) {
  db.prepare("DELETE FROM pairing_codes WHERE user_id = ?").bind(1, user_id).run();
}

// "abcd-ef 23" becomes "ABCDEF23". Other characters are kept, so a wrong one leads to a code that
// is not found.
std::string normalize(const std::string& typed) {
  std::string out;
  for (char c : typed) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

std::string throttle_key(const std::string& client_address) { return "pairing:" + client_address; }

}  // namespace ardoxa::pairing_codes
