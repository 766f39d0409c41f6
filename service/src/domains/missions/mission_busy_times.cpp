/*
 * Turns the open, dated missions that touch a period into busy spans of days and minutes. A
 * mission without a start time keeps the whole-day defaults of BusyTime.
 */
#include "domains/missions/mission_busy_times.h"

namespace ardoxa::missions {

namespace {

constexpr int kDefaultMinutes = 60;

// "HH:MM" as minutes after midnight; the input was checked when the mission was saved.
int minutes_of(const std::string& time) {
  // Reads fixed positions, so both parts need two digits: "08:30" gives 8 * 60 + 30 = 510.
  return std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
}

}  // namespace

std::vector<BusyTime> busy_times(Connection& db, const std::string& organization_id, const std::string& from,
                                 const std::string& to) {
  auto rows = db.prepare(
      "SELECT scheduled_on, COALESCE(ends_on, scheduled_on), start_time, duration_minutes FROM missions "
      "WHERE organization_id = ? AND status IN ('A_FAIRE', 'COMMENCEE') AND scheduled_on IS NOT NULL "
      "AND scheduled_on <= ? AND COALESCE(ends_on, scheduled_on) >= ?");
  // The end of the period is bound before its start: a mission overlaps when it begins by `to` and
  // ends on or after `from`.
  rows.bind_all(organization_id, to, from);
  std::vector<BusyTime> busy;
  while (rows.step()) {
    BusyTime time{.first_day = rows.text(0), .last_day = rows.text(1)};
    if (const auto start = rows.optional_text(2)) {
      time.start_minutes = minutes_of(*start);
      // A mission at 08:30 without a duration runs from 510 to 570.
      const long long length = rows.is_null(3) ? kDefaultMinutes : rows.integer(3);
      time.end_minutes = time.start_minutes + static_cast<int>(length);
    }
    busy.push_back(std::move(time));
  }
  return busy;
}

}  // namespace ardoxa::missions
