#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ardoxa::rules {

// Longest search query, in characters, once cleaned.
inline constexpr std::size_t kSearchQueryMax = 80;

// The search text as sent: trimmed, each run of white space made one space.
// It is a query when it then has no control character (C0, DEL, C1), 1 to 80
// characters, and at least 2 characters or a single digit; nothing otherwise
// (and for text that is not UTF-8).
std::optional<std::string> CleanSearchQuery(std::string_view typed);

// What a query is read as.
struct SearchQuery {
  // The cleaned text.
  std::string text;
  // Lower-cased (A to Z and the accented letters below), with the accents of
  // à â ä á ã å ç é è ê ë í ì î ï ñ ó ò ô ö õ ú ù û ü ý ÿ and their capitals
  // removed; every other character kept as it is.
  std::string normalized;
  // A document number: up to three letters, an optional "-", a digit, then
  // digits and "-" only; in upper case.
  std::optional<std::string> number;
  // An amount: a final "€" and the white space before it dropped, the spaces
  // between digits dropped, then 1 to 9 digits with an optional "." or "," and
  // 1 or 2 decimals; in cents.
  std::optional<std::int64_t> amount_cents;
};

std::optional<SearchQuery> ReadSearchQuery(std::string_view typed);

}  // namespace ardoxa::rules
