// JSON written straight as text, for answers too large to build as JSON
// values first (a list of twenty thousand clients). Texts must be valid UTF-8
// (everything the service stores was read as such).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardoxa::json_text {

// Appends the text as a JSON string: quotes, backslash and control
// characters escaped, everything else as it is.
void append_string(std::string& out, std::string_view utf8);
// The same, or null.
void append_nullable(std::string& out, const std::optional<std::string>& utf8);
void append_integer(std::string& out, long long value);

}  // namespace ardoxa::json_text
