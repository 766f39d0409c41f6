/*
 * Converts instants to ISO 8601 UTC text and back, keeping milliseconds; finer fractions are
 * dropped both ways.
 */
#include "clock/iso_time.h"

#include <cstdio>

namespace ardoxa {

using namespace std::chrono;

std::string iso_utc(TimePoint instant) {
  const auto ms = time_point_cast<milliseconds>(instant);
  const auto day = floor<days>(ms);
  const year_month_day ymd{day};
  const hh_mm_ss hms{ms - day};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(ymd.year()),
                unsigned(ymd.month()), unsigned(ymd.day()), int(hms.hours().count()),
                int(hms.minutes().count()), int(hms.seconds().count()),
                int(hms.subseconds().count()));
  return buffer;
}

std::optional<TimePoint> parse_iso_utc(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  const std::string owned(text);
  int consumed = 0;
  // %n records how many characters were read but does not count in sscanf's result, hence 6 for
  // seven arguments.
  if (std::sscanf(owned.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) {
    return std::nullopt;
  }
  std::string_view rest = std::string_view(owned).substr(static_cast<size_t>(consumed));
  if (!rest.empty() && rest.front() == '.') {
    size_t digits = 1;
    int scale = 100;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
      // Digits weigh 100, 10 then 1: ".5" gives 500 ms and ".1239" gives 123, as scale is 0 from
      // the fourth digit on.
      if (scale > 0) ms += (rest[digits] - '0') * scale;
      scale /= 10;
      ++digits;
    }
    rest.remove_prefix(digits);
  }
  if (rest != "Z") return std::nullopt;
  const year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
  // Two digits can still make an impossible date, such as 30 February, which ok() refuses.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

// Relies on the fixed layout of iso_utc: "2026-01-05T…" gives "2026-01".
std::string utc_month(TimePoint instant) { return iso_utc(instant).substr(0, 7); }

}  // namespace ardoxa
