// Secrets and identifiers drawn from the system's secure generator (getrandom).
#pragma once

#include <string>
#include <string_view>

namespace ardoxa {

std::string random_bytes(size_t count);

// A bearer token: 32 random bytes (256 bits) as URL-safe Base64 without padding.
std::string random_token();

// `length` characters drawn uniformly from `alphabet` (at most 256 characters).
std::string random_string(std::string_view alphabet, size_t length);

// A random (version 4) UUID in lower case.
std::string new_uuid();

}  // namespace ardoxa
