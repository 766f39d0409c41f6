/*
 * Feeds schedules from a shared vector file to the schedule check and compares the complete list
 * of failures, including its order.
 */
#include <gtest/gtest.h>

#include "ardoxa/rules/validation/mission_schedule.h"
#include "vectors.h"

namespace ardoxa::rules {
namespace {

using nlohmann::json;
using testing::OptionalText;
using testing::ReadVectors;

TEST(MissionSchedule, SharedVectors) {
  const auto vectors = ReadVectors("mission-schedule.json");
  for (const auto& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const json& given = c.at("schedule");
    MissionSchedule schedule;
    // A missing key defaults to JSON null, so leaving a text field out and writing null both give
    // an absent value.
    schedule.scheduled_on = OptionalText(given.value("scheduledOn", json()));
    schedule.start_time = OptionalText(given.value("startTime", json()));
    if (given.contains("durationMinutes"))
      schedule.duration_minutes = given.at("durationMinutes").get<long long>();
    schedule.ends_on = OptionalText(given.value("endsOn", json()));
    // Starts as an empty array because a default JSON value is null, which would not equal the []
    // expected for a valid schedule.
    json failures = json::array();
    for (const ScheduleFailure& failure : CheckMissionSchedule(schedule)) {
      failures.push_back({{"field", failure.field}, {"message", failure.message}});
    }
    EXPECT_EQ(failures, c.at("failures"));
  }
}

}  // namespace
}  // namespace ardoxa::rules
