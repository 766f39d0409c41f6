/*
 * Tests date checks, day arithmetic and French date texts, mostly against cases read from JSON
 * vector files. Each vector test loops over one array of its file and names the case in a trace,
 * so a failure shows which entry broke. Further tests cover what is easier to state in code: the
 * limits of the year range, a long walk through the calendar, and malformed input.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/date_texts.h"
#include "vectors.h"

namespace ardoxa::rules {
namespace {

using nlohmann::json;
using testing::ReadVectors;

// Runs the operation and returns the message of the std::invalid_argument it throws. An empty
// string means that nothing was thrown, so comparing with an expected message also fails when the
// error is missing. Exceptions of other types pass through to the test framework.
template <typename F>
std::string ErrorOf(F operation) {
  try {
    operation();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

TEST(Dates, FieldVectors) {
  const auto vectors = ReadVectors("dates.json");
  for (const auto& c : vectors.at("fields")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    if (!c.at("input").is_string()) continue;  // null is refused by the JSON reading
    const auto input = c.at("input").get<std::string>();
    const auto kind = c.at("kind").get<std::string>();
    // A kind other than the two named ones is checked as a plain ISO date, so a misspelt kind in
    // the vectors is not reported.
    const auto result = kind == "Date2000"   ? CheckDate2000(input)
                        : kind == "Date1900" ? CheckDate1900(input)
                                             : CheckIsoDate(input);
    // This has to stop the test on a mismatch, because the branches below read the value or the
    // message according to the result.
    ASSERT_EQ(result.ok(), c.at("ok").get<bool>()) << result.message();
    if (result.ok()) {
      EXPECT_EQ(result.value(), c.at("value").get<std::string>());
    } else {
      EXPECT_EQ(result.message(), c.at("message").get<std::string>());
    }
  }
}

TEST(Dates, AddDaysVectors) {
  const auto vectors = ReadVectors("dates.json");
  for (const auto& c : vectors.at("addDays")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const auto date = c.at("date").get<std::string>();
    const auto days = c.at("days").get<std::int64_t>();
    if (c.contains("error")) {
      EXPECT_EQ(ErrorOf([&] { AddDays(date, days); }), c.at("error").get<std::string>());
    } else {
      EXPECT_EQ(AddDays(date, days), c.at("value").get<std::string>());
    }
  }
}

TEST(Dates, DaysBetweenVectors) {
  const auto vectors = ReadVectors("dates.json");
  for (const auto& c : vectors.at("daysBetween")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const auto from = c.at("from").get<std::string>();
    const auto to = c.at("to").get<std::string>();
    if (c.contains("error")) {
      EXPECT_EQ(ErrorOf([&] { DaysBetween(from, to); }), c.at("error").get<std::string>());
    } else {
      EXPECT_EQ(DaysBetween(from, to), c.at("value").get<std::int64_t>());
    }
  }
}

// Both ends of the four-digit year range are tried, one day past each. The expected message quotes
// the date that was passed in, not the result that could not be written.
TEST(Dates, AddDaysRefusesResultsBeyondTheYear9999) {
  EXPECT_EQ(ErrorOf([] { AddDays("9999-12-31", 1); }), "date invalide : 9999-12-31");
  EXPECT_EQ(ErrorOf([] { AddDays("0000-01-01", -1); }), "date invalide : 0000-01-01");
}

// Compares both conversions with a calendar stepped by hand, one day at a time. The span takes in
// 1600, 2000 and 2400, which are leap years, and 1700, 1800, 1900, 2100, 2200 and 2300, which are
// not. ASSERT ends the walk at the first wrong day instead of reporting each later one.
TEST(Dates, DayNumbersRoundTripOverFourCenturiesAndMore) {
  const std::int64_t first = DayNumber({1600, 1, 1});
  const std::int64_t last = DayNumber({2401, 12, 31});
  CalendarDate expected{1600, 1, 1};
  for (std::int64_t n = first; n <= last; ++n) {
    ASSERT_EQ(DateOfDayNumber(n), expected) << n;
    ASSERT_EQ(DayNumber(expected), n);
    expected.day += 1;
    // After 2000-02-29 the day becomes 30, more than the 29 of that month, so the date moves on to
    // 2000-03-01. After December the year advances too.
    if (expected.day > DaysInMonth(expected.year, expected.month)) {
      expected.day = 1;
      expected.month += 1;
      if (expected.month > 12) {
        expected.month = 1;
        expected.year += 1;
      }
    }
  }
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(WeekDayIndex({1970, 1, 1}), 4);  // a Thursday
}

TEST(Dates, TextVectors) {
  const auto vectors = ReadVectors("date-texts.json");
  for (const auto& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const auto text = c.at("text").get<std::string>();
    const auto& in = c.at("input");
    std::string out;
    if (text == "shortDate") {
      out = ShortDate(in.at(0).get<std::string>());
    } else if (text == "dayAndMonth") {
      out = DayAndMonth(in.at(0).get<std::string>());
    } else if (text == "longDay") {
      out = LongDay(in.at(0).get<std::string>());
    } else if (text == "hourText") {
      out = HourText(in.at(0).get<std::string>());
    } else if (text == "beforeText") {
      out = BeforeText(in.at(0).get<std::string>());
    } else if (text == "slotText") {
      // The fourth input of a slot text is an optional number of days; JSON null stands for its
      // absence.
      const auto days = in.at(3).is_null() ? std::nullopt : std::optional(in.at(3).get<int>());
      out = SlotText(in.at(0).get<std::string>(), in.at(1).get<std::string>(),
                     in.at(2).get<std::string>(), days);
    } else {
      FAIL() << "unknown text " << text;
    }
    EXPECT_EQ(out, c.at("output").get<std::string>());
  }
}

// The text functions hand unreadable input back unchanged rather than throw. 2026-02-30 has the
// right shape but is no real day, and 9:05 lacks its leading zero.
TEST(Dates, TextsOfMalformedInputGiveItBack) {
  EXPECT_EQ(ShortDate("31/03/2026"), "31/03/2026");
  EXPECT_EQ(LongDay("2026-02-30"), "2026-02-30");
  EXPECT_EQ(DayAndMonth("demain"), "demain");
  EXPECT_EQ(HourText("9:05"), "9:05");
}

}  // namespace
}  // namespace ardoxa::rules
