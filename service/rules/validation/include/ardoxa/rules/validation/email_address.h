#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ardoxa/rules/validation/checked.h"

namespace ardoxa::rules {

// Longest e-mail address, counted as typed.
inline constexpr std::size_t kEmailMax = 254;

// The address trimmed and lower-cased (A to Z only), or nothing when it is not
// a valid address: at most 254 characters as typed; a local part of
// dot-separated runs of letters, digits, _ ' + - not ending with '; an at
// sign; domain labels of letters, digits and - (not starting with -), each
// followed by a dot; a final label of at least two letters.
std::optional<std::string> NormalizeEmail(std::string_view typed);

Checked<std::string> CheckEmailAddress(std::string_view typed);

// An empty or blank text, or null, gives null.
Checked<std::optional<std::string>> CheckOptionalEmailAddress(
    const std::optional<std::string>& typed);

}  // namespace ardoxa::rules
