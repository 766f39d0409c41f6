// Character-level handling of UTF-8 text (all text reaching the service has
// been validated as UTF-8 by the JSON parser). "Characters" are code points.
// Encoding and white space are those of the shared rules (unicode_text.h);
// decoding here never fails, so it also reads text that skipped the parser.
#pragma once

#include <string>
#include <string_view>

namespace ardoxa {

std::u32string utf8_decode(std::string_view text);
std::string utf8_encode(std::u32string_view text);

size_t char_count(std::string_view text);

// White space as JavaScript's trim() knows it, so both sides agree.
bool is_white_space(char32_t c);
std::string trim(std::string_view text);

// C0 (U+0000-U+001F) and DEL.
bool is_c0_or_del(char32_t c);
// C1 (U+0080-U+009F).
bool is_c1(char32_t c);
// Any control character: C0, DEL or C1.
bool has_control_character(std::string_view text);

// The bidirectional embedding, override and isolate controls (U+202A to
// U+202E, U+2066 to U+2069), which can make a name read as something else.
bool is_bidi_control(char32_t c);
bool has_bidi_control(std::string_view text);

// The first `max` characters of the text.
std::string cut_chars(std::string_view text, size_t max);

}  // namespace ardoxa
