/*
 * Collects the contradictions between the optional date, start time, duration and last day of a
 * mission. Each field is tested even when an earlier one failed, and the last day reports one
 * message at most.
 */
#include "ardoxa/rules/validation/mission_schedule.h"

#include "ardoxa/rules/validation/calendar_date.h"

namespace ardoxa::rules {

std::vector<ScheduleFailure> CheckMissionSchedule(const MissionSchedule& schedule) {
  std::vector<ScheduleFailure> failures;
  if (schedule.start_time && !schedule.scheduled_on) failures.push_back({"startTime", kTimeWithoutDate});
  if (schedule.duration_minutes && !schedule.start_time) {
    failures.push_back({"durationMinutes", kDurationWithoutTime});
  }
  if (schedule.ends_on) {
    const char* message = nullptr;
    if (!schedule.scheduled_on) {
      message = kLastDayWithoutDate;
    } else {
      // DaysBetween throws on a text that is not a real date, so both must be valid before this
      // call. The same day gives 0, which is within bounds.
      const long long spread = DaysBetween(*schedule.scheduled_on, *schedule.ends_on);
      if (spread < 0 || spread > kMissionMaxDaysSpread)
        message = kLastDayOutOfBounds;
      else if (schedule.start_time)
        message = kLastDayWithTime;
    }
    if (message) failures.push_back({"endsOn", message});
  }
  return failures;
}

}  // namespace ardoxa::rules
