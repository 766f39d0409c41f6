#pragma once

#include <string_view>

namespace ardoxa::rules::taxes {

// An absolute https address with a host, written without white space or
// control characters: the official source of a rate.
bool IsSecureUrl(std::string_view text);

}  // namespace ardoxa::rules::taxes
