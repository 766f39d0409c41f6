// The schedule of a mission across its fields: a start time needs a date; a
// duration needs a start time; a last day needs a date, lies from that date
// to 60 days after it, and excludes a start time. The web UI's
// `missionScheduleRule` gives the same failures (testdata/validation/
// mission-schedule.json).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ardoxa::rules {

// A job spreads over at most this many days after its first.
inline constexpr long long kMissionMaxDaysSpread = 60;

inline constexpr const char* kTimeWithoutDate = "heure sans date";
inline constexpr const char* kDurationWithoutTime = "durée sans heure";
inline constexpr const char* kLastDayWithoutDate = "dernier jour sans date";
inline constexpr const char* kLastDayOutOfBounds = "dernier jour hors limites";
inline constexpr const char* kLastDayWithTime = "dernier jour avec une heure";

// The fields, each already checked on its own (dates "AAAA-MM-JJ", "HH:MM").
struct MissionSchedule {
  std::optional<std::string> scheduled_on;
  std::optional<std::string> start_time;
  std::optional<long long> duration_minutes;
  std::optional<std::string> ends_on;
};

struct ScheduleFailure {
  std::string field;    // startTime, durationMinutes or endsOn
  std::string message;  // one of the messages above
};

// Every failure, in the order of the fields above; empty when it holds.
std::vector<ScheduleFailure> CheckMissionSchedule(const MissionSchedule& schedule);

}  // namespace ardoxa::rules
