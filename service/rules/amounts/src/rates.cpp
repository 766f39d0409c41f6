/*
 * Writes rates held in hundredths of a percent as French text, in a fixed, a shortened and a
 * whole-percent form. Signs are written apart from the magnitude, so -50 keeps its minus sign.
 */
#include "ardoxa/rules/amounts/rates.h"

#include "ardoxa/rules/amounts/rounding.h"
#include "digits.h"

namespace ardoxa::rules::amounts {

namespace {

/// Hundredths with up to two decimals, trailing zeros and point dropped.
std::string hundredths_text(std::int64_t value) {
  const std::uint64_t abs = detail::magnitude(value);
  const std::uint64_t rest = abs % 100;
  std::string out(value < 0 ? 1 : 0, '-');
  out += std::to_string(abs / 100);
  if (rest == 0) return out;
  out += ',';
  // 550 gives "5,5" and 505 gives "5,05".
  out += rest % 10 == 0 ? std::to_string(rest / 10) : detail::two_digits(rest);
  return out;
}

}  // namespace

// Decimals are both kept or both dropped: 550 gives "5,50 %" and 2000 gives "20 %".
std::string rate_text(std::int64_t bp) {
  const std::uint64_t abs = detail::magnitude(bp);
  std::string out(bp < 0 ? 1 : 0, '-');
  out += std::to_string(abs / 100);
  if (abs % 100 != 0) {
    out += ',';
    out += detail::two_digits(abs % 100);
  }
  out += " %";
  return out;
}

std::string short_rate_text(std::int64_t bp) {
  std::string out = hundredths_text(bp);
  out += " %";
  return out;
}

std::string percent_input_text(std::int64_t value) { return hundredths_text(value); }

std::string whole_percent_text(std::int64_t bp) {
  // Halves round away from zero: 550 gives "6 %" and -550 gives "-6 %".
  std::string out = std::to_string(rounded_ratio(bp, 1, 100));
  out += " %";
  return out;
}

}  // namespace ardoxa::rules::amounts
