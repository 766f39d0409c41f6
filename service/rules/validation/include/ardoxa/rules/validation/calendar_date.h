#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ardoxa/rules/validation/checked.h"

namespace ardoxa::rules {

// Calendar dates "AAAA-MM-JJ" on the proleptic Gregorian calendar, computed on
// whole day numbers so that no time zone or summer time can shift them. A day
// is real exactly when that day at midnight UTC prints back as the same text.

inline constexpr std::string_view kDate2000Format =
    "date attendue au format AAAA-MM-JJ, à partir de 2000";
inline constexpr std::string_view kDate1900Format =
    "date attendue au format AAAA-MM-JJ, à partir de 1900";
inline constexpr std::string_view kDateDoesNotExist = "date inexistante";

struct CalendarDate {
  int year;
  int month;
  int day;
  bool operator==(const CalendarDate&) const = default;
};

// The numbers of a text shaped "AAAA-MM-JJ", real day or not.
std::optional<CalendarDate> ReadDateShape(std::string_view text);
// The date of a text "AAAA-MM-JJ" naming a real day.
std::optional<CalendarDate> ReadCalendarDate(std::string_view text);
bool IsCalendarDate(std::string_view text);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Days from 1970-01-01 (negative before).
std::int64_t DayNumber(const CalendarDate& date);
CalendarDate DateOfDayNumber(std::int64_t days);
// "AAAA-MM-JJ" of a date of the years 0 to 9999.
std::string FormatCalendarDate(const CalendarDate& date);
// 0 for Sunday to 6 for Saturday.
int WeekDayIndex(const CalendarDate& date);

// Dates of the years 2000 to 2999 (operation dates, payments, rates).
Checked<std::string> CheckDate2000(std::string_view text);
// Dates of the years 1900 to 2099 (start of activity).
Checked<std::string> CheckDate1900(std::string_view text);
// Any real calendar date.
Checked<std::string> CheckIsoDate(std::string_view text);

// The date `days` days after `date` (before it when negative), moved in UTC.
// Throws std::invalid_argument("date invalide : " + date) for a malformed date,
// a day that does not exist or a result outside the years 0 to 9999.
std::string AddDays(std::string_view date, std::int64_t days);

// Signed number of days from `from` to `to`; throws as AddDays.
std::int64_t DaysBetween(std::string_view from, std::string_view to);

}  // namespace ardoxa::rules
