// One-time sign-in codes: 6 digits e-mailed to an owner, valid 10 minutes,
// one at a time per user (a new request replaces the previous code), stored
// as an HMAC under the installation's secret (crypto/installation_secret.h).
// Wrong attempts are limited per e-mail address.
#pragma once

#include <chrono>
#include <string>

#include "domains/session/attempt_throttle.h"
#include "store/database.h"

namespace ardoxa::sign_in_codes {

inline constexpr auto kLifetime = std::chrono::minutes(10);
inline constexpr ThrottlePolicy kAttempts{5, std::chrono::minutes(15), std::chrono::minutes(15)};

// A fresh code for the user, replacing any previous one; returned in the clear
// for the e-mail only.
std::string issue(Connection& db, const std::string& secret, const std::string& user_id, TimePoint now);

// True when the code is the user's current one and has not expired; the code
// is then used up.
bool consume(Connection& db, const std::string& secret, const std::string& user_id, const std::string& code,
             TimePoint now);

void discard(Connection& db, const std::string& user_id);

// What is stored of a code.
std::string code_digest(const std::string& secret, const std::string& user_id, const std::string& code);

// The throttle key of an e-mail address.
std::string throttle_key(const std::string& email);

}  // namespace ardoxa::sign_in_codes
