// SHA-256 content digests and HMAC-SHA-256 keyed digests, as 64 lower-case
// hexadecimal characters.
#pragma once

#include <string>
#include <string_view>

namespace ardoxa {

std::string sha256_hex(std::string_view data);

// HMAC-SHA-256 of `data` under `key`: without the key, guessing what was
// digested is no help.
std::string hmac_sha256_hex(std::string_view key, std::string_view data);

}  // namespace ardoxa
