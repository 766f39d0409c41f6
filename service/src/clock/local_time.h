// Local times of day in an organisation's time zone, turned into instants:
// a planned hour on a date, and the next local midnight (when the points of
// the day change). Built on local_date.h, so the same zone rules apply.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "clock/clock.h"

namespace ardoxa {

// The instant at which the zone's clocks read `date` ("AAAA-MM-JJ") at
// `minutes` after midnight: for an hour that happens twice, the first one;
// an hour the clocks skip is taken just after the gap (02:30 on the night
// summer time starts in Paris is 03:00). None for a malformed date.
std::optional<TimePoint> local_instant(std::string_view date, int minutes, std::string_view zone);

// The first instant after `now` at which the zone's calendar date changes.
TimePoint next_local_midnight(TimePoint now, std::string_view zone);

// "AAAA-MM" of the instant in the zone.
std::string local_month(TimePoint instant, std::string_view zone);

}  // namespace ardoxa
