// Instants as ISO 8601 UTC text with milliseconds ("2026-01-05T09:30:00.000Z").
// The fixed width makes stored instants compare correctly as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "clock/clock.h"

namespace ardoxa {

std::string iso_utc(TimePoint instant);
std::optional<TimePoint> parse_iso_utc(std::string_view text);

// "AAAA-MM" of the instant in UTC.
std::string utc_month(TimePoint instant);

}  // namespace ardoxa
