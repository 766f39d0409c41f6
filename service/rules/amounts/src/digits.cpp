/*
 * Text helpers shared by the amount formatters and parsers. Numbers are grouped or padded as
 * strings, and white space is stripped by decoding the UTF-8 input one sequence at a time. Bytes
 * that cannot be decoded are kept in the result, so a parser that accepts only digits and a
 * separator still refuses them.
 */
#include "digits.h"

namespace ardoxa::rules::amounts::detail {

std::string group_thousands(std::uint64_t whole) {
  const std::string digits = std::to_string(whole);
  // The head takes the digits left over by groups of three, or a full group: 1234567 has a head of
  // 1 and gives "1 234 567", while 123456 has a head of 3 and gets no leading space.
  const std::size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  std::string out = digits.substr(0, head);
  for (std::size_t i = head; i < digits.size(); i += 3) {
    out += ' ';
    out += digits.substr(i, 3);
  }
  return out;
}

std::string two_digits(std::uint64_t value) {
  std::string out(value < 10 ? 1 : 0, '0');
  out += std::to_string(value);
  return out;
}

namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

/// Length of the well-formed UTF-8 sequence at the start of `s` and its code
/// point, or length 1 and an impossible code point for a malformed byte.
std::size_t decode(std::string_view s, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    code = 0xFFFFFFFF;
    return 1;
  }
  // A sequence cut short by the end of the text consumes one byte, so the loop below never reads
  // past the view.
  if (s.size() < length) {
    code = 0xFFFFFFFF;
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      code = 0xFFFFFFFF;
      return 1;
    }
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return length;
}

}  // namespace

std::string remove_white_space(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = decode(text, code);
    if (!is_white_space(code)) out.append(text.substr(0, length));
    // The length is at least 1, which guarantees that the loop ends.
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace ardoxa::rules::amounts::detail
