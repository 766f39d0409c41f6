/*
 * Checks small single-value fields such as codes, times, bounded integers, identifiers and
 * instants. The Is functions decide, and Check functions wrap the answer in a result holding the
 * accepted value or a message. Accepted text comes back exactly as given, except that a sign-in
 * code loses its white space and a missing country becomes the default. Larger forms reuse smaller
 * ones: an instant is a calendar date, a clock time and seconds.
 */
#include "ardoxa/rules/validation/simple_fields.h"

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/generic_messages.h"
#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::rules {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsHex(char c) { return IsLowerHex(c) || (c >= 'A' && c <= 'F'); }

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Reads the first two characters unchecked; callers make sure beforehand that they are digits.
int TwoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// "HH:MM:SS" of a valid time on 24 hours.
bool IsTimeOfDayWithSeconds(std::string_view text) {
  // The size comes first because the indexing relies on it. Seconds stop at 59, so a leap second
  // written 60 is refused.
  return text.size() == 8 && text[2] == ':' && text[5] == ':' && IsClockTime(text.substr(0, 5)) &&
         IsDigit(text[6]) && IsDigit(text[7]) && TwoDigits(text.substr(6)) <= 59;
}

Checked<std::string> TextMatching(bool matches, std::string_view text, std::string_view message) {
  return matches ? Checked<std::string>::Pass(std::string(text))
                 : Checked<std::string>::Fail(message);
}

}  // namespace

Checked<std::string> CheckLoginCode(std::string_view typed) {
  const auto code = RemoveWhiteSpaceUtf8(typed);
  if (!code || code->size() != 6 || !AllDigits(*code))
    return Checked<std::string>::Fail(kBadFormat);
  return Checked<std::string>::Pass(*code);
}

bool IsClockTime(std::string_view text) {
  // TwoDigits(text) sees the hour alone. The digit tests must come before it, since it would turn
  // other characters into meaningless numbers.
  return text.size() == 5 && text[2] == ':' && IsDigit(text[0]) && IsDigit(text[1]) &&
         IsDigit(text[3]) && IsDigit(text[4]) && TwoDigits(text) <= 23 &&
         TwoDigits(text.substr(3)) <= 59;
}

std::optional<int> ClockMinutes(std::string_view text) {
  if (!IsClockTime(text)) return std::nullopt;
  // "07:45" gives 7 * 60 + 45 = 465; results run from 0 to 1439.
  return TwoDigits(text) * 60 + TwoDigits(text.substr(3));
}

Checked<std::string> CheckClockTime(std::string_view text) {
  return TextMatching(IsClockTime(text), text, kClockTimeFormat);
}

Checked<std::int64_t> CheckIntegerInRange(std::int64_t value, std::int64_t min, std::int64_t max) {
  if (value < min || value > max) return Checked<std::int64_t>::Fail(kOutOfRange);
  return Checked<std::int64_t>::Pass(value);
}

Checked<std::int64_t> CheckRateBp(std::int64_t value) {
  return CheckIntegerInRange(value, 0, 10000);
}

bool IsUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? text[i] != '-' : !IsHex(text[i])) return false;
  }
  // The lower-case copy serves the comparisons only: capitals are accepted, and CheckUuid returns
  // them unchanged.
  const std::string lower = LowerAscii(text);
  // These two values have no version digit from 1 to 8, so they must be let through before that
  // test.
  if (lower == "00000000-0000-0000-0000-000000000000" ||
      lower == "ffffffff-ffff-ffff-ffff-ffffffffffff") {
    return true;
  }
  const char version = lower[14];
  const char variant = lower[19];
  return version >= '1' && version <= '8' &&
         (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

bool IsSha256(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    // Unlike in IsUuid, capitals are refused, so a digest has a single accepted spelling.
    if (!IsLowerHex(c)) return false;
  }
  return true;
}

bool IsInstant(std::string_view text) {
  // Twenty is the length without a fraction, 19 characters and "Z"; the test also keeps size() -
  // 20 below from wrapping around.
  if (text.size() < 20 || text.back() != 'Z' || text[10] != 'T') return false;
  if (!IsCalendarDate(text.substr(0, 10)) || !IsTimeOfDayWithSeconds(text.substr(11, 8))) {
    return false;
  }
  const std::string_view fraction = text.substr(19, text.size() - 20);
  if (fraction.empty()) return true;
  // The dot counts in the size, so 2 to 10 means 1 to 9 digits: ".123" has size 4.
  return fraction[0] == '.' && fraction.size() >= 2 && fraction.size() <= 10 &&
         AllDigits(fraction.substr(1));
}

Checked<std::string> CheckUuid(std::string_view text) {
  return TextMatching(IsUuid(text), text, kBadFormat);
}

Checked<std::string> CheckSha256(std::string_view text) {
  return TextMatching(IsSha256(text), text, kBadFormat);
}

Checked<std::string> CheckInstant(std::string_view text) {
  return TextMatching(IsInstant(text), text, kBadFormat);
}

Checked<std::string> CheckCountryCode(const std::optional<std::string>& text) {
  // Null and empty take the default, but a single space goes on and fails, as nothing is trimmed
  // or capitalised here.
  if (!text || text->empty()) return Checked<std::string>::Pass(std::string(kDefaultCountry));
  const bool valid = text->size() == 2 && (*text)[0] >= 'A' && (*text)[0] <= 'Z' &&
                     (*text)[1] >= 'A' && (*text)[1] <= 'Z';
  return TextMatching(valid, *text, kCountryCodeInvalid);
}

}  // namespace ardoxa::rules
