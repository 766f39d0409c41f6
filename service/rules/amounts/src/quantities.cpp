/*
 * Parses typed quantities into thousandths and writes them back as text, with or without a unit.
 * Parsing checks the form, then the upper bound, then whether the unit accepts a fraction, and the
 * first failure decides the error. A failed parse carries a quantity of 0, so callers must look at
 * the error to tell it from a real zero.
 */
#include "ardoxa/rules/amounts/quantities.h"

#include "ardoxa/rules/amounts/bounds.h"
#include "digits.h"

namespace ardoxa::rules::amounts {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

ParsedQuantity invalid() { return {0, QuantityError::kQuantiteInvalide}; }

}  // namespace

std::string_view quantity_error_code(QuantityError error) {
  switch (error) {
    case QuantityError::kQuantiteInvalide:
      return "QUANTITE_INVALIDE";
    case QuantityError::kUniteEntiere:
      return "UNITE_ENTIERE";
    case QuantityError::kNone:
      break;
  }
  return "";
}

ParsedQuantity parse_quantity(std::string_view text, Unit unit) {
  const std::string s = detail::remove_white_space(text);
  std::size_t i = 0;
  std::int64_t whole = 0;
  while (i < s.size() && is_digit(s[i]) && i < 8) whole = whole * 10 + (s[i++] - '0');
  // At least one and at most seven digits before the separator; the eighth is read only to detect
  // an excess.
  if (i == 0 || i > 7) return invalid();
  std::int64_t thousandths = 0;
  if (i < s.size()) {
    if (s[i] != '.' && s[i] != ',') return invalid();
    const std::string_view decimals = std::string_view(s).substr(i + 1);
    if (decimals.empty() || decimals.size() > 3) return invalid();
    // The first decimal is worth 100 thousandths, the next 10, then 1: "2,05" gives 2000 + 50.
    std::int64_t scale = 100;
    for (char c : decimals) {
      if (!is_digit(c)) return invalid();
      thousandths += (c - '0') * scale;
      scale /= 10;
    }
  }
  const std::int64_t qty_milli = whole * 1000 + thousandths;
  if (qty_milli > kMaxQtyMilli) return invalid();
  // The value is tested, not the way it was typed, so "2,000" is accepted for a whole unit and
  // "2,5" is not.
  if (!unit_allows_decimals(unit) && qty_milli % 1000 != 0) {
    return {0, QuantityError::kUniteEntiere};
  }
  return {qty_milli, QuantityError::kNone};
}

std::string quantity_text(std::int64_t qty_milli) {
  const std::uint64_t abs = detail::magnitude(qty_milli);
  std::string out(qty_milli < 0 ? 1 : 0, '-');
  out += detail::group_thousands(abs / 1000);
  const std::uint64_t rest = abs % 1000;
  if (rest == 0) return out;
  const std::string digits = std::to_string(rest);
  out += ',';
  // Restores the zeros lost by to_string: 1050 leaves 50, padded to "050", then trimmed to "1,05".
  // The trimming stops before the comma because the rest is not zero here.
  out.append(3 - digits.size(), '0');
  out += digits;
  while (out.back() == '0') out.pop_back();
  return out;
}

std::string quantity_with_unit(std::int64_t qty_milli, Unit unit) {
  // French takes the plural from 2 onwards, so 1.5 hours reads "1,5 heure".
  const bool plural = detail::magnitude(qty_milli) >= 2000;
  std::string out = quantity_text(qty_milli);
  out += ' ';
  out += plural ? unit_plural(unit) : unit_singular(unit);
  return out;
}

}  // namespace ardoxa::rules::amounts
