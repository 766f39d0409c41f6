// Pairing codes: how a field user's device joins. 8 characters from an
// alphabet without look-alikes (no I, O, 0 or 1), single use, valid 24 hours,
// stored as an HMAC under the installation's secret; a new code replaces the
// member's unused ones.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "domains/session/attempt_throttle.h"
#include "store/database.h"

namespace ardoxa::pairing_codes {

inline constexpr auto kLifetime = std::chrono::hours(24);
inline constexpr const char* kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr size_t kLength = 8;
inline constexpr ThrottlePolicy kAttempts{10, std::chrono::minutes(15), std::chrono::minutes(15)};

struct Issued {
  std::string code;
  std::string expires_at;
};

Issued issue(Connection& db, const std::string& secret, const std::string& user_id, TimePoint now);

// The user the code belongs to, when it is unused and unexpired; the code is
// then used up.
std::optional<std::string> consume(Connection& db, const std::string& secret, const std::string& code,
                                   TimePoint now);

void discard_all(Connection& db, const std::string& user_id);

// Upper case, without the spaces and hyphens a person may type in between.
std::string normalize(const std::string& typed);

std::string throttle_key(const std::string& client_address);

}  // namespace ardoxa::pairing_codes
