// Turns the path of a request on the asset scheme into lookup keys.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ardoxa {

inline constexpr std::string_view kPageKey = "index.html";

// Decodes %XX escapes; malformed escapes are kept as written. Byte sequences
// that are not valid UTF-8 are each replaced by U+FFFD.
std::string percent_decode(std::string_view encoded);

// Replaces every maximal invalid UTF-8 subsequence by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// The key a request path names: one trailing "/" removed, percent-decoded,
// leading "/" removed; an empty path names the page.
std::string request_key(std::string_view path);

// The keys tried in order for a request key: the key, key + ".html",
// key + "/index.html", then the page.
std::array<std::string, 4> lookup_candidates(const std::string& key);

}  // namespace ardoxa
