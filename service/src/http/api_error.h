// The one failure type of every handler: an HTTP status and an upper-case
// French code, answered as {"error": CODE}; 429 may carry a delay in seconds.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace ardoxa {

class ApiError : public std::runtime_error {
public:
  ApiError(int status, std::string code, std::optional<long long> retry_after_seconds = std::nullopt);

  int status() const { return status_; }
  const std::string& code() const { return code_; }
  const std::optional<long long>& retry_after_seconds() const { return retry_after_seconds_; }

private:
  int status_;
  std::string code_;
  std::optional<long long> retry_after_seconds_;
};

// 400: the input was refused.
ApiError refused(std::string code);
// 401: no valid session.
ApiError invalid_session();
// 403: the caller's role may not do this.
ApiError owner_only();
// 404.
ApiError not_found();
// 409: conflict with the current state.
ApiError conflict(std::string code);
// 429, with the delay after which trying again makes sense.
ApiError too_many(std::string code, long long retry_after_seconds);

}  // namespace ardoxa
