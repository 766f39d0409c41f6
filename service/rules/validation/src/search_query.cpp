/*
 * Cleans a search text and reads it in several ways at once: as an accent-free lower-case form, as
 * a document number and as an amount in cents. White space is collapsed first, and the amount
 * parser relies on finding single plain spaces. One text can match several readings: "2024" is
 * both a number and 202400 cents. An unusable text gives nothing as a whole, while a failed number
 * or amount reading just leaves that part empty.
 */
#include "ardoxa/rules/validation/search_query.h"

#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::rules {

namespace {

bool IsControl(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// The trimmed text with each run of white space made one space.
std::u32string CollapseWhiteSpace(std::u32string_view text) {
  std::u32string out;
  bool in_space = false;
  for (const char32_t c : TrimWhiteSpace(text)) {
    if (IsWhiteSpace(c)) {
      in_space = true;
      continue;
    }
    if (in_space) out.push_back(U' ');
    in_space = false;
    out.push_back(c);
  }
  return out;
}

std::optional<std::u32string> CleanedQuery(std::string_view typed) {
  const auto decoded = DecodeUtf8(typed);
  if (!decoded) return std::nullopt;
  std::u32string text = CollapseWhiteSpace(*decoded);
  // Tabs and line breaks are spaces by now, so only the remaining control characters cause a
  // refusal.
  for (const char32_t c : text) {
    if (IsControl(c)) return std::nullopt;
  }
  if (text.empty() || text.size() > kSearchQueryMax) return std::nullopt;
  // A lone digit is a usable search; a lone letter or sign is not.
  if (text.size() == 1 && !IsDigit(text[0])) return std::nullopt;
  return text;
}

// The plain lower-case letter of a listed accented letter (either case), or 0.
char32_t PlainLetter(char32_t c) {
  static constexpr struct {
    std::u32string_view letters;
    char32_t plain;
  } kAccents[] = {
      {U"àâäáãåÀÂÄÁÃÅ", U'a'}, {U"çÇ", U'c'},         {U"éèêëÉÈÊË", U'e'}, {U"íìîïÍÌÎÏ", U'i'},
      {U"ñÑ", U'n'},           {U"óòôöõÓÒÔÖÕ", U'o'}, {U"úùûüÚÙÛÜ", U'u'}, {U"ýÿÝŸ", U'y'},
  };
  for (const auto& accent : kAccents) {
    if (accent.letters.find(c) != std::u32string_view::npos) return accent.plain;
  }
  // 0 reads as false in Normalize, which then lower-cases or keeps the character itself.
  return 0;
}

std::u32string Normalize(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (const char32_t c : text) {
    if (const char32_t plain = PlainLetter(c)) {
      out.push_back(plain);
    } else if (c >= U'A' && c <= U'Z') {
      out.push_back(c - U'A' + U'a');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Up to three letters, an optional "-", a digit, then digits and "-" only.
bool IsDocumentNumber(std::u32string_view text) {
  std::size_t i = 0;
  while (i < text.size() && i < 3 && IsAsciiLetter(text[i])) ++i;
  if (i < text.size() && text[i] == U'-') ++i;
  // For "fa-2024-001" the scan has taken "fa" and the hyphen and now needs a digit. For "abcd1" it
  // stops at the fourth letter, so the text is refused.
  if (i >= text.size() || !IsDigit(text[i])) return false;
  for (++i; i < text.size(); ++i) {
    if (!IsDigit(text[i]) && text[i] != U'-') return false;
  }
  return true;
}

std::optional<std::int64_t> AmountCents(std::u32string_view text) {
  if (!text.empty() && text.back() == U'€') {
    text.remove_suffix(1);
    while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
  }
  std::u32string compact;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a thousands space but keeps others, which make the parse fail later: "1 234,50 €"
    // becomes "1234,50", then 123450 cents, while "12 ,5" is refused.
    const bool between_digits =
        text[i] == U' ' && i > 0 && i + 1 < text.size() && IsDigit(text[i - 1]) && IsDigit(text[i + 1]);
    if (!between_digits) compact.push_back(text[i]);
  }
  std::size_t whole = 0;
  while (whole < compact.size() && IsDigit(compact[whole])) ++whole;
  // At most nine digits before the separator keep the total far below the limit of std::int64_t.
  if (whole < 1 || whole > 9) return std::nullopt;
  std::int64_t cents = 0;
  for (std::size_t i = 0; i < whole; ++i) cents = cents * 10 + (compact[i] - U'0');
  cents *= 100;
  if (whole == compact.size()) return cents;
  if (compact[whole] != U'.' && compact[whole] != U',') return std::nullopt;
  const std::u32string_view decimals = std::u32string_view(compact).substr(whole + 1);
  if (decimals.empty() || decimals.size() > 2) return std::nullopt;
  for (const char32_t c : decimals) {
    if (!IsDigit(c)) return std::nullopt;
  }
  // The first decimal counts tens of cents, so "12,5" is 1250.
  cents += (decimals[0] - U'0') * 10;
  if (decimals.size() == 2) cents += decimals[1] - U'0';
  return cents;
}

}  // namespace

std::optional<std::string> CleanSearchQuery(std::string_view typed) {
  const auto text = CleanedQuery(typed);
  if (!text) return std::nullopt;
  return EncodeUtf8(*text);
}

std::optional<SearchQuery> ReadSearchQuery(std::string_view typed) {
  const auto text = CleanedQuery(typed);
  if (!text) return std::nullopt;
  const std::u32string normalized = Normalize(*text);
  SearchQuery query{EncodeUtf8(*text), EncodeUtf8(normalized), std::nullopt, AmountCents(*text)};
  // The number is matched without regard to case or accents, then stored in capitals.
  if (IsDocumentNumber(normalized)) query.number = UpperAscii(EncodeUtf8(normalized));
  return query;
}

}  // namespace ardoxa::rules
