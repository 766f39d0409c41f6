#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ardoxa::rules::amounts {

/// The largest value parse_money reads: 9999999,99.
inline constexpr std::int64_t kMaxParsedCents = 999'999'999;

/// 123456789 gives "1 234 567,89 €", -5 "-0,05 €": plain spaces (U+0020)
/// between groups of three digits and before the euro sign.
std::string money_text(std::int64_t cents);

/// Cents rounded to the nearest euro, halves upwards: 123450 gives "1 235 €".
std::string whole_euro_text_of_cents(std::int64_t cents);

/// Whole euros grouped by three: 1235 gives "1 235 €".
std::string whole_euro_text(std::int64_t euros);

/// Text pre-filling a price field: empty for none, "150", "150,50".
std::string money_input_text(std::optional<std::int64_t> cents);

/// Reads a typed amount: every white-space character removed (the set of
/// JavaScript's \s, including U+00A0 and U+202F), then 1 to 7 digits,
/// optionally "." or "," and 1 or 2 digits. Anything else gives nothing.
std::optional<std::int64_t> parse_money(std::string_view text);

}  // namespace ardoxa::rules::amounts
