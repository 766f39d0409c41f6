// Calendar dates of instants in an organisation's time zone, from the
// system's time-zone files.
#include <gtest/gtest.h>

#include "clock/iso_time.h"
#include "clock/local_date.h"

namespace ardoxa {
namespace {

TEST(LocalDate, DatesAndYearsFollowTheZone) {
  struct Case {
    const char* instant;
    const char* zone;
    const char* date;
  };
  for (const Case& c : std::vector<Case>{
           {"2026-12-31T23:30:00.000Z", "Europe/Paris", "2027-01-01"},  // winter, UTC+1
           {"2026-12-31T22:59:59.000Z", "Europe/Paris", "2026-12-31"},
           {"2026-07-14T22:30:00.000Z", "Europe/Paris", "2026-07-15"},  // summer, UTC+2
           {"2026-07-14T21:30:00.000Z", "Europe/Paris", "2026-07-14"},
           {"2027-01-01T02:30:00.000Z", "America/Cayenne", "2026-12-31"},  // UTC-3
           {"2026-12-31T20:30:00.000Z", "Indian/Reunion", "2027-01-01"},   // UTC+4
           {"2026-12-31T23:30:00.000Z", "Pas/Une_Zone", "2027-01-01"},     // unknown: Paris
           {"2026-12-31T23:30:00.000Z", "../../etc/passwd", "2027-01-01"},
           {"2040-07-01T22:30:00.000Z", "Europe/Paris", "2040-07-02"},  // past the file's last transition
       }) {
    const TimePoint at = *parse_iso_utc(c.instant);
    EXPECT_EQ(local_date(at, c.zone), c.date) << c.instant << ' ' << c.zone;
    EXPECT_EQ(local_year(at, c.zone), std::stoi(std::string(c.date).substr(0, 4)))
        << c.instant << ' ' << c.zone;
  }
}

}  // namespace
}  // namespace ardoxa
