// How often sign-in codes may be e-mailed: 5 per 15 minutes for one e-mail
// address, and 5 per 15 minutes from one client address (the sign-up of an
// address, which e-mails a code too, counts with the code requests). Beyond
// that, 429 TROP_D_ESSAIS with the wait, until 15 minutes after the fifth.
// Counted alike whether the address has an account or not, so the limit
// tells nothing about it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "domains/session/attempt_throttle.h"

namespace ardoxa::code_requests {

inline constexpr ThrottlePolicy kLimit{5, std::chrono::minutes(15), std::chrono::minutes(15)};

// Counts one request for the address from the client; when either is over
// the limit, counts nothing and gives the seconds to wait.
std::optional<long long> count(Connection& db, const std::string& secret, const std::string& email,
                               const std::string& client_address, TimePoint now);

}  // namespace ardoxa::code_requests
