// Limits on failed attempts (sign-in codes per e-mail address, pairing
// codes per client address): after `max_failures` failures within `window`,
// the key is locked for `lock` and every attempt answers 429.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa {

struct ThrottlePolicy {
  int max_failures;
  std::chrono::seconds window;
  std::chrono::seconds lock;
};

namespace attempt_throttle {

// Seconds left while the key is locked, none otherwise.
std::optional<long long> locked_for(Connection& db, const std::string& key, TimePoint now);
void record_failure(Connection& db, const std::string& key, const ThrottlePolicy& policy, TimePoint now);
void clear(Connection& db, const std::string& key);

}  // namespace attempt_throttle
}  // namespace ardoxa
