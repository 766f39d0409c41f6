/*
 * Reads, checks and formats year-month-day dates and does day arithmetic on them. Text passes a
 * shape check, then a check against the real length of the month, and only then becomes a day
 * number counted from 1970-01-01. Adding days and measuring gaps work on that number. The Check
 * functions report a bad date as a failed result, while AddDays and DaysBetween throw
 * std::invalid_argument.
 */
#include "ardoxa/rules/validation/calendar_date.h"

#include <stdexcept>

#include "ardoxa/rules/validation/generic_messages.h"

namespace ardoxa::rules {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Digits(std::string_view text) {
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

// Floor division, as the calendar arithmetic needs for dates before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // C++ division truncates toward zero, so -1 / 400 is 0; the decrement makes it -1 and keeps the
  // position within an era from going negative.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::invalid_argument InvalidDate(std::string_view date) {
  return std::invalid_argument("date invalide : " + std::string(date));
}

std::int64_t DayNumberOf(std::string_view date) {
  const auto calendar_date = ReadCalendarDate(date);
  if (!calendar_date) throw InvalidDate(date);
  return DayNumber(*calendar_date);
}

Checked<std::string> CheckDate(std::string_view text, int first_year, int last_year,
                               std::string_view format_message) {
  const auto shape = ReadDateShape(text);
  // A year outside the bounds gets the format message. 2023-02-29 has a good shape and, within the
  // bounds, a good year, so it gets kDateDoesNotExist below.
  if (!shape || shape->year < first_year || shape->year > last_year) {
    return Checked<std::string>::Fail(format_message);
  }
  if (!ReadCalendarDate(text)) return Checked<std::string>::Fail(kDateDoesNotExist);
  return Checked<std::string>::Pass(std::string(text));
}

}  // namespace

std::optional<CalendarDate> ReadDateShape(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!IsDigit(text[i])) return std::nullopt;
  }
  return CalendarDate{Digits(text.substr(0, 4)), Digits(text.substr(5, 2)),
                      Digits(text.substr(8, 2))};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

std::optional<CalendarDate> ReadCalendarDate(std::string_view text) {
  const auto date = ReadDateShape(text);
  if (!date || date->month < 1 || date->month > 12 || date->day < 1 ||
      date->day > DaysInMonth(date->year, date->month)) {
    return std::nullopt;
  }
  return date;
}

bool IsCalendarDate(std::string_view text) { return ReadCalendarDate(text).has_value(); }

std::int64_t DayNumber(const CalendarDate& date) {
  // Years are counted from March, so that the leap day comes last and January and February belong
  // to the previous year.
  const std::int64_t y = date.month <= 2 ? date.year - 1 : date.year;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t day_of_year =
      (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era of 400 years has 146097 days, and 719468 puts day 0 on 1970-01-01: there era is 4,
  // year_of_era 369, day_of_year 306 and day_of_era 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + day_of_era - 719468;
}

CalendarDate DateOfDayNumber(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t day_of_era = z - era * 146097;
  // Leap days already passed are taken out before dividing by 365; otherwise the last days of a
  // long cycle would fall into the next year.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Months are counted from March as 0, so 10 and 11 are January and February, which the year
  // computation below moves into the next civil year.
  const std::int64_t mp = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const auto year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

std::string FormatCalendarDate(const CalendarDate& date) {
  std::string text = "0000-00-00";
  int year = date.year;
  for (int i = 3; i >= 0; --i) {
    text[i] = static_cast<char>('0' + year % 10);
    year /= 10;
  }
  text[5] = static_cast<char>('0' + date.month / 10);
  text[6] = static_cast<char>('0' + date.month % 10);
  text[8] = static_cast<char>('0' + date.day / 10);
  text[9] = static_cast<char>('0' + date.day % 10);
  return text;
}

int WeekDayIndex(const CalendarDate& date) {
  // Day 0 is a Thursday, index 4. Adding 7 handles earlier days: day -5 gives -1, then 6, a
  // Saturday.
  return static_cast<int>(((DayNumber(date) + 4) % 7 + 7) % 7);
}

Checked<std::string> CheckDate2000(std::string_view text) {
  return CheckDate(text, 2000, 2999, kDate2000Format);
}

Checked<std::string> CheckDate1900(std::string_view text) {
  return CheckDate(text, 1900, 2099, kDate1900Format);
}

Checked<std::string> CheckIsoDate(std::string_view text) {
  return CheckDate(text, 0, 9999, kBadFormat);
}

std::string AddDays(std::string_view date, std::int64_t days) {
  const CalendarDate result = DateOfDayNumber(DayNumberOf(date) + days);
  // FormatCalendarDate writes four year digits, so a year outside 0 to 9999 cannot be represented.
  // The exception names the starting date, not the result.
  if (result.year < 0 || result.year > 9999) throw InvalidDate(date);
  return FormatCalendarDate(result);
}

std::int64_t DaysBetween(std::string_view from, std::string_view to) {
  return DayNumberOf(to) - DayNumberOf(from);
}

}  // namespace ardoxa::rules
