#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardoxa::rules {

// Text as the rules see it: a sequence of Unicode code points, read from and
// written back to UTF-8.

// The code points of a UTF-8 text, or nothing when it is not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

std::string EncodeUtf8(std::u32string_view text);

// Number of characters (code points) of a valid UTF-8 text; nothing otherwise.
std::optional<std::size_t> CharacterCount(std::string_view utf8);

// White space: tab, LF, vertical tab, form feed, CR, space, no-break space,
// the Unicode space separators, U+2028, U+2029 and the byte order mark. The
// same set as the web UI's trim and \s.
bool IsWhiteSpace(char32_t c);

std::u32string_view TrimWhiteSpace(std::u32string_view text);
std::u32string RemoveWhiteSpace(std::u32string_view text);

// The same on UTF-8 text; nothing when it is not valid UTF-8.
std::optional<std::string> TrimWhiteSpaceUtf8(std::string_view utf8);
std::optional<std::string> RemoveWhiteSpaceUtf8(std::string_view utf8);

// Only A to Z (or a to z) change, so that no other character can become one of them.
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);

}  // namespace ardoxa::rules
