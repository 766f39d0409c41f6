#include "domains/catalogue/label_key.h"

#include "text/utf8.h"

namespace ardoxa::catalogue {

namespace {

bool between(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// In the Latin Extended blocks capitals and small letters alternate; `even`
// tells whether the capital of a pair is the even code point.
char32_t pair_lower(char32_t c, bool capital_even) {
  const bool even = (c % 2) == 0;
  return even == capital_even ? c + 1 : c;
}

}  // namespace

char32_t lower_case(char32_t c) {
  if (between(c, U'A', U'Z')) return c + 0x20;
  if (between(c, 0x00C0, 0x00DE) && c != 0x00D7) return c + 0x20;
  if (c == 0x0130) return U'i';
  if (c == 0x0178) return 0x00FF;
  if (between(c, 0x0100, 0x012F) || between(c, 0x0132, 0x0137) || between(c, 0x014A, 0x0177)) {
    return pair_lower(c, true);
  }
  if (between(c, 0x0139, 0x0148) || between(c, 0x0179, 0x017E)) return pair_lower(c, false);
  if (between(c, 0x1E00, 0x1E95) || between(c, 0x1EA0, 0x1EFF)) return pair_lower(c, true);
  if (between(c, 0x0391, 0x03A9) && c != 0x03A2) return c + 0x20;
  if (between(c, 0x0410, 0x042F)) return c + 0x20;
  if (between(c, 0x0400, 0x040F)) return c + 0x50;
  return c;
}

std::string label_key(std::string_view label) {
  std::u32string text = utf8_decode(trim(label));
  for (char32_t& c : text) c = lower_case(c);
  return utf8_encode(text);
}

}  // namespace ardoxa::catalogue
