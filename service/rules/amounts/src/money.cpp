/*
 * Writes cents and euros as French text and reads typed amounts back into cents. The writers take
 * the sign apart and format the magnitude; the parser strips white space first, so grouped digits
 * are accepted.
 */
#include "ardoxa/rules/amounts/money.h"

#include "digits.h"

namespace ardoxa::rules::amounts {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string sign_of(std::int64_t value) { return std::string(value < 0 ? 1 : 0, '-'); }

}  // namespace

std::string money_text(std::int64_t cents) {
  // Dividing the magnitude keeps the sign of amounts under one euro: -5 gives "-0,05 €", where -5
  // / 100 alone would be 0.
  const std::uint64_t abs = detail::magnitude(cents);
  std::string out = sign_of(cents);
  out += detail::group_thousands(abs / 100);
  out += ',';
  out += detail::two_digits(abs % 100);
  out += " €";
  return out;
}

std::string whole_euro_text_of_cents(std::int64_t cents) {
  // Floor division, then halves upwards.
  std::int64_t floor = cents / 100;
  // Division truncates towards zero, so a negative remainder is shifted: -150 becomes floor -2 and
  // rest 50, which rounds up to -1.
  std::int64_t rest = cents % 100;
  if (rest < 0) {
    rest += 100;
    --floor;
  }
  return whole_euro_text(rest >= 50 ? floor + 1 : floor);
}

std::string whole_euro_text(std::int64_t euros) {
  std::string out = sign_of(euros);
  out += detail::group_thousands(detail::magnitude(euros));
  out += " €";
  return out;
}

std::string money_input_text(std::optional<std::int64_t> cents) {
  if (!cents) return "";
  const std::uint64_t abs = detail::magnitude(*cents);
  std::string out = sign_of(*cents);
  out += std::to_string(abs / 100);
  if (abs % 100 != 0) {
    out += ',';
    out += detail::two_digits(abs % 100);
  }
  return out;
}

std::optional<std::int64_t> parse_money(std::string_view text) {
  const std::string s = detail::remove_white_space(text);
  std::size_t i = 0;
  std::int64_t euros = 0;
  while (i < s.size() && is_digit(s[i]) && i < 8) euros = euros * 10 + (s[i++] - '0');
  // Refuses an empty text, a leading sign or separator, and more than seven digits. The loop reads
  // an eighth digit only to detect the excess, which also keeps the multiplication by 100 far from
  // overflow.
  if (i == 0 || i > 7) return std::nullopt;
  if (i == s.size()) return euros * 100;
  if (s[i] != '.' && s[i] != ',') return std::nullopt;
  const std::string_view decimals = std::string_view(s).substr(i + 1);
  if (decimals.empty() || decimals.size() > 2) return std::nullopt;
  for (char c : decimals) {
    if (!is_digit(c)) return std::nullopt;
  }
  // A single decimal counts tens of cents: "3,5" gives 350 and "3,05" gives 305.
  const std::int64_t cents = decimals.size() == 1 ? (decimals[0] - '0') * 10
                                                  : (decimals[0] - '0') * 10 + (decimals[1] - '0');
  return euros * 100 + cents;
}

}  // namespace ardoxa::rules::amounts
