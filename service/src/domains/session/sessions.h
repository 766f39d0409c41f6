// Bearer-token sessions. A token is 256 random bits shown once to its
// holder; only its SHA-256 digest is stored, with an expiry.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "clock/clock.h"
#include "http/identity.h"
#include "store/database.h"

namespace ardoxa::sessions {

inline constexpr auto kLifetime = std::chrono::hours(24 * 30);

struct IssuedToken {
  std::string token;
  std::string expires_at;
};

IssuedToken issue(Connection& db, const std::string& user_id, TimePoint now);

// The caller behind the token: the session exists, is neither signed out nor
// expired, and its user is active.
std::optional<Identity> authenticate(Connection& db, const std::string& token, TimePoint now);

void revoke(Connection& db, const std::string& token_digest, TimePoint now);
void revoke_all(Connection& db, const std::string& user_id, TimePoint now);

// The users of the organisation holding at least one live session.
std::set<std::string> users_with_active_session(Connection& db, const std::string& organization_id, TimePoint now);

}  // namespace ardoxa::sessions
