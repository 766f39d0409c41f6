#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ardoxa/rules/validation/checked.h"

namespace ardoxa::rules {

inline constexpr std::string_view kClockTimeFormat = "heure attendue au format HH:MM";
inline constexpr std::string_view kCountryCodeInvalid = "Code pays invalide";
inline constexpr std::string_view kDefaultCountry = "FR";

// The sign-in code received by e-mail: six digits once all white space is removed.
Checked<std::string> CheckLoginCode(std::string_view typed);

// A time of day "HH:MM", 00:00 to 23:59.
bool IsClockTime(std::string_view text);
// Minutes since midnight of a valid time.
std::optional<int> ClockMinutes(std::string_view text);
Checked<std::string> CheckClockTime(std::string_view text);

// An integer from min to max (rates in basis points: 0 to 10000).
Checked<std::int64_t> CheckIntegerInRange(std::int64_t value, std::int64_t min, std::int64_t max);
Checked<std::int64_t> CheckRateBp(std::int64_t value);

// An identifier: 8-4-4-4-12 hexadecimal digits, version 1 to 8, variant 8, 9,
// a or b; the all-zero and all-f values too.
bool IsUuid(std::string_view text);
// A content digest: 64 lower-case hexadecimal characters.
bool IsSha256(std::string_view text);
// An instant: "AAAA-MM-JJTHH:MM:SS", an optional fraction of 1 to 9 digits, "Z".
bool IsInstant(std::string_view text);

Checked<std::string> CheckUuid(std::string_view text);
Checked<std::string> CheckSha256(std::string_view text);
Checked<std::string> CheckInstant(std::string_view text);

// A country code: two capital letters; null or empty gives "FR".
Checked<std::string> CheckCountryCode(const std::optional<std::string>& text);

}  // namespace ardoxa::rules
