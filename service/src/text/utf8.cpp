/*
 * Converts between UTF-8 bytes and code points and answers questions about text. Trimming and the
 * searches for control and bidi characters decode the whole text first, while counting and cutting
 * work on the bytes and do not decode. None of the functions keeps state between calls.
 */
#include "text/utf8.h"

#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa {

std::u32string utf8_decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = lead;
    // The lead byte gives the number of continuation bytes and the top bits. C3 A9 starts as 0x03,
    // then (0x03 << 6) | 0x29 = 0xE9. A stray continuation byte comes out as its own value.
    if (lead >= 0xF0) {
      extra = 3;
      c = lead & 0x07;
    } else if (lead >= 0xE0) {
      extra = 2;
      c = lead & 0x0F;
    } else if (lead >= 0xC0) {
      extra = 1;
      c = lead & 0x1F;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
      c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    out += c;
  }
  return out;
}

std::string utf8_encode(std::u32string_view text) { return rules::EncodeUtf8(text); }

size_t char_count(std::string_view text) {
  size_t count = 0;
  for (char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool is_white_space(char32_t c) { return rules::IsWhiteSpace(c); }

std::string trim(std::string_view text) {
  return utf8_encode(rules::TrimWhiteSpace(utf8_decode(text)));
}

bool is_c0_or_del(char32_t c) { return c <= 0x1F || c == 0x7F; }

bool is_c1(char32_t c) { return c >= 0x80 && c <= 0x9F; }

bool has_control_character(std::string_view text) {
  for (char32_t c : utf8_decode(text)) {
    if (is_c0_or_del(c) || is_c1(c)) return true;
  }
  return false;
}

bool is_bidi_control(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

bool has_bidi_control(std::string_view text) {
  for (char32_t c : utf8_decode(text)) {
    if (is_bidi_control(c)) return true;
  }
  return false;
}

std::string cut_chars(std::string_view text, size_t max) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Stops at the lead byte of character max + 1, so a character is never split.
      if (count == max) return std::string(text.substr(0, i));
      ++count;
    }
  }
  return std::string(text);
}

}  // namespace ardoxa
