// SHA-256 content digests, 64 lower-case hexadecimal characters.
#pragma once

#include <string>
#include <string_view>

namespace ardoxa {

std::string sha256_hex(std::string_view data);

}  // namespace ardoxa
