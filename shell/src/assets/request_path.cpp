/*
 * Turns a request path into asset keys in two stages: request_key trims and decodes the path, and
 * lookup_candidates expands the key into names to try. percent_decode gathers raw bytes first and
 * passes them to utf8_lossy as a whole, because one character may be spread over several escapes.
 * No function keeps state.
 */
#include "assets/request_path.h"

#include <optional>

namespace ardoxa {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::optional<unsigned char> hex_value(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned char>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned char>(c - 'A' + 10);
  return std::nullopt;
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // Number of continuation bytes and the allowed range of the first one
    // (the narrower ranges exclude overlong forms, surrogates and values
    // above U+10FFFF).
    int needed = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
    } else if (lead == 0xE0) {
      needed = 2;
      low = 0xA0;
    } else if (lead == 0xED) {
      needed = 2;
      high = 0x9F;
    } else if (lead >= 0xE1 && lead <= 0xEF) {
      needed = 2;
    } else if (lead == 0xF0) {
      needed = 3;
      low = 0x90;
    } else if (lead == 0xF4) {
      needed = 3;
      high = 0x8F;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      needed = 3;
    } else {
      out.append(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    int seen = 0;
    while (seen < needed && j < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[j]);
      // The narrowed range applies to the first continuation byte only, so the bounds widen again
      // below. E0 80 stops here at once, since E0 needs A0 to BF next.
      if (next < low || next > high) break;
      low = 0x80;
      high = 0xBF;
      ++j;
      ++seen;
    }
    if (seen == needed) {
      out.append(bytes.substr(i, j - i));
    } else {
      out.append(kReplacement);
    }
    // Resumes at the byte that broke the sequence, which may start a character: E2 82 41 gives one
    // U+FFFD, then "A".
    i = j;
  }
  return out;
}

std::string percent_decode(std::string_view encoded) {
  std::string raw;
  raw.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    // Both digits must exist: in "%4" the percent sign is copied as it stands.
    if (encoded[i] == '%' && i + 2 < encoded.size()) {
      auto high = hex_value(encoded[i + 1]);
      auto low = hex_value(encoded[i + 2]);
      if (high && low) {
        raw.push_back(static_cast<char>((*high << 4) | *low));
        i += 2;
        continue;
      }
    }
    raw.push_back(encoded[i]);
  }
  return utf8_lossy(raw);
}

std::string request_key(std::string_view path) {
  // Done before decoding, so an escaped final slash stays: "/docs%2F" gives "docs/".
  if (path.ends_with('/')) path.remove_suffix(1);
  std::string decoded = percent_decode(path);
  if (decoded.empty()) return std::string(kPageKey);
  if (decoded.front() == '/') decoded.erase(0, 1);
  return decoded;
}

std::array<std::string, 4> lookup_candidates(const std::string& key) {
  return {key, key + ".html", key + "/index.html", std::string(kPageKey)};
}

}  // namespace ardoxa
