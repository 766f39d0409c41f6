// Calendar dates of instants in an organisation's time zone, read from the
// system's time-zone database (the TZif files under /usr/share/zoneinfo).
// An unknown or unreadable zone reads as Europe/Paris, and UTC when that one
// is missing too. Past the last transition a file lists, its closing rule
// (summer time from the last Sunday of March…) gives the offset.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "clock/clock.h"

namespace ardoxa {

inline constexpr const char* kFallbackTimeZone = "Europe/Paris";

// The offset from UTC in that zone at that instant.
std::chrono::seconds utc_offset(std::string_view zone, TimePoint instant);

// "AAAA-MM-JJ" of the instant in the zone.
std::string local_date(TimePoint instant, std::string_view zone);

// The year of the instant in the zone.
int local_year(TimePoint instant, std::string_view zone);

}  // namespace ardoxa
