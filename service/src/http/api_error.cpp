/*
 * Builds the exceptions that carry an HTTP status and code, with short factories for the common
 * statuses.
 */
#include "http/api_error.h"

namespace ardoxa {

// The base class is initialised first and copies code, so the later move into code_ does not empty
// what().
ApiError::ApiError(int status, std::string code, std::optional<long long> retry_after_seconds)
    : std::runtime_error(code), status_(status), code_(std::move(code)),
      retry_after_seconds_(retry_after_seconds) {}

ApiError refused(std::string code) { return ApiError(400, std::move(code)); }
ApiError invalid_session() { return ApiError(401, "SESSION_INVALIDE"); }
ApiError owner_only() { return ApiError(403, "RESERVE_AU_RESPONSABLE"); }
ApiError not_found() { return ApiError(404, "INTROUVABLE"); }
ApiError conflict(std::string code) { return ApiError(409, std::move(code)); }
ApiError too_many(std::string code, long long retry_after_seconds) {
  // The delay is at least one second: 0 becomes 1, while 40 stays 40.
  return ApiError(429, std::move(code), retry_after_seconds < 1 ? 1 : retry_after_seconds);
}

}  // namespace ardoxa
