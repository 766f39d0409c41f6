// The policy source that allows one script by its content.
#pragma once

#include <string>
#include <string_view>

namespace ardoxa {

// "'sha256-" + standard Base64 of the SHA-256 digest + "'".
std::string script_hash_source(std::string_view bytes);

}  // namespace ardoxa
