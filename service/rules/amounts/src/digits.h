#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ardoxa::rules::amounts::detail {

/// The digits of a whole number grouped by three from the right, with plain spaces.
std::string group_thousands(std::uint64_t whole);

/// Two digits with a leading zero.
std::string two_digits(std::uint64_t value);

/// Every white-space character removed: the UTF-8 encodings of the set of
/// JavaScript's \s (tab to carriage return, space, U+00A0, U+1680,
/// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF).
std::string remove_white_space(std::string_view text);

/// The magnitude of a signed value, without overflow.
inline std::uint64_t magnitude(std::int64_t value) {
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                   : static_cast<std::uint64_t>(value);
}

}  // namespace ardoxa::rules::amounts::detail
