#include "clock/local_time.h"

#include "ardoxa/rules/validation/calendar_date.h"

#include "clock/local_date.h"

namespace ardoxa {

using namespace std::chrono;

std::optional<TimePoint> local_instant(std::string_view date, int minutes, std::string_view zone) {
  const auto calendar = rules::ReadCalendarDate(date);
  if (!calendar) return std::nullopt;
  const TimePoint as_utc = TimePoint(seconds(rules::DayNumber(*calendar) * 86400 + minutes * 60LL));
  // The offsets in force a day before and a day after: a candidate instant
  // is right when the offset at it is the one it was made with.
  const seconds before = utc_offset(zone, as_utc - hours(24));
  const seconds after = utc_offset(zone, as_utc + hours(24));
  const TimePoint with_before = as_utc - before;
  const TimePoint with_after = as_utc - after;
  const bool before_fits = utc_offset(zone, with_before) == before;
  const bool after_fits = utc_offset(zone, with_after) == after;
  if (before_fits && after_fits) return std::min(with_before, with_after);
  if (before_fits) return with_before;
  if (after_fits) return with_after;
  // A time the clocks skip: it is taken just after the gap, at the instant
  // the clocks jump (with_after still has the offset before it, with_before
  // already the one after).
  TimePoint low = with_after;
  TimePoint high = with_before;
  while (high - low > seconds(1)) {
    const TimePoint middle = low + duration_cast<seconds>((high - low) / 2);
    if (utc_offset(zone, middle) == before)
      low = middle;
    else
      high = middle;
  }
  return high;
}

TimePoint next_local_midnight(TimePoint now, std::string_view zone) {
  const std::string tomorrow = rules::AddDays(local_date(now, zone), 1);
  TimePoint midnight = *local_instant(tomorrow, 0, zone);
  // In a zone whose clocks skip midnight the date changes at the first
  // instant of the new day that exists.
  if (midnight <= now) midnight = now + seconds(1);
  return midnight;
}

std::string local_month(TimePoint instant, std::string_view zone) {
  return local_date(instant, zone).substr(0, 7);
}

}  // namespace ardoxa
