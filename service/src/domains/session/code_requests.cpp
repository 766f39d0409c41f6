/*
 * Uses the attempt throttle to count requests: each one let through is recorded as a failure under
 * two keys, one for the e-mail address and one for the client. Both locks are read before either
 * key is counted.
 */
#include "domains/session/code_requests.h"

#include <algorithm>

#include "crypto/digest.h"

namespace ardoxa::code_requests {

std::optional<long long> count(Connection& db, const std::string& secret, const std::string& email,
                               const std::string& client_address, TimePoint now) {
  // The address is kept only as a keyed digest.
  const std::string address_key = "code-request:" + hmac_sha256_hex(secret, email);
  const std::string client_key = "code-request-client:" + client_address;
  const auto address_wait = attempt_throttle::locked_for(db, address_key, now);
  const auto client_wait = attempt_throttle::locked_for(db, client_key, now);
  // The longer wait is given: 120 and 300 seconds give 300.
  if (address_wait || client_wait) return std::max(address_wait.value_or(0), client_wait.value_or(0));
  attempt_throttle::record_failure(db, address_key, kLimit, now);
  attempt_throttle::record_failure(db, client_key, kLimit, now);
  return std::nullopt;
}

}  // namespace ardoxa::code_requests
