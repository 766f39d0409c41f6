/*
 * Converts between UTF-8 and code points, and trims, strips and counts on the code points so that
 * a multi-byte character is handled as one. The functions that take UTF-8 decode first and return
 * nullopt when the bytes are malformed. The ASCII case helpers work directly on bytes and never
 * fail.
 */
#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::rules {

// The lead byte gives the sequence length and the top bits, and each continuation byte adds six
// more: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9. One malformed sequence rejects the whole
// text; nothing is replaced or skipped. Empty input gives an empty string, not nullopt.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (i + length > utf8.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, this is the smallest value that needs that many bytes. C0 AF
    // decodes to 0x2F, below 0x80, so this overlong form is refused, as are surrogates and values
    // above 0x10FFFF.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      return std::nullopt;
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

// Does not validate: the input must hold valid code points, as DecodeUtf8 yields. For example,
// 0x20AC becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::optional<std::size_t> CharacterCount(std::string_view utf8) {
  const auto text = DecodeUtf8(utf8);
  if (!text) return std::nullopt;
  return text->size();
}

// The same set that JavaScript's trim removes, so 0xFEFF counts as white space while 0x85 and
// 0x200B do not.
bool IsWhiteSpace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Returns a view into the argument, so the caller must keep that storage alive or copy the result.
std::u32string_view TrimWhiteSpace(std::u32string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::u32string RemoveWhiteSpace(std::u32string_view text) {
  std::u32string out;
  for (const char32_t c : text) {
    if (!IsWhiteSpace(c)) out.push_back(c);
  }
  return out;
}

std::optional<std::string> TrimWhiteSpaceUtf8(std::string_view utf8) {
  const auto text = DecodeUtf8(utf8);
  if (!text) return std::nullopt;
  return EncodeUtf8(TrimWhiteSpace(*text));
}

std::optional<std::string> RemoveWhiteSpaceUtf8(std::string_view utf8) {
  const auto text = DecodeUtf8(utf8);
  if (!text) return std::nullopt;
  return EncodeUtf8(RemoveWhiteSpace(*text));
}

// Bytes of multi-byte characters lie outside A to Z and stay as they are, so UTF-8 remains intact
// and an accented capital is not lowered.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace ardoxa::rules
