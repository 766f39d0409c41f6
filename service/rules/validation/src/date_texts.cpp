/*
 * Writes dates, times and slots as French display text. A date or time without the expected form
 * comes back unchanged instead of raising an error, and the longer phrases are built from the
 * shorter ones.
 */
#include "ardoxa/rules/validation/date_texts.h"

#include <array>

#include "ardoxa/rules/validation/calendar_date.h"

namespace ardoxa::rules {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "janvier", "février", "mars",      "avril",   "mai",      "juin",
    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

// Sunday first.
constexpr std::array<std::string_view, 7> kWeekDayNames = {
    "dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTwoDigitsColonTwoDigits(std::string_view text) {
  return text.size() == 5 && IsDigit(text[0]) && IsDigit(text[1]) && text[2] == ':' &&
         IsDigit(text[3]) && IsDigit(text[4]);
}

}  // namespace

std::string ShortDate(std::string_view date_or_instant) {
  // Only the shape of the first ten characters counts, so an instant works too:
  // "2024-03-05T23:30:00Z" gives "05/03/2024", with no time zone applied.
  if (date_or_instant.size() < 10 || !ReadDateShape(date_or_instant.substr(0, 10))) {
    return std::string(date_or_instant);
  }
  const std::string_view d = date_or_instant;
  return std::string(d.substr(8, 2)) + "/" + std::string(d.substr(5, 2)) + "/" +
         std::string(d.substr(0, 4));
}

std::string DayAndMonth(std::string_view date) {
  const auto d = ReadCalendarDate(date);
  // A real date, not just a good shape, is required: the month indexes kMonthNames, and 13 would
  // read past its end.
  if (!d) return std::string(date);
  return (d->day == 1 ? std::string("1er") : std::to_string(d->day)) + " " +
         std::string(kMonthNames[d->month - 1]);
}

std::string LongDay(std::string_view date) {
  const auto d = ReadCalendarDate(date);
  if (!d) return std::string(date);
  return std::string(kWeekDayNames[WeekDayIndex(*d)]) + " " + DayAndMonth(date);
}

std::string HourText(std::string_view time) {
  if (!IsTwoDigitsColonTwoDigits(time)) return std::string(time);
  const int hour = (time[0] - '0') * 10 + (time[1] - '0');
  // The hour goes through a number to lose its leading zero while the minutes keep theirs: "08:05"
  // gives "8 h 05".
  return std::to_string(hour) + " h " + std::string(time.substr(3, 2));
}

std::string SlotText(std::string_view date, std::string_view start, std::string_view end,
                     std::optional<int> days) {
  // A slot over several days shows no end time; a count of 1 or none gives both hours.
  if (days && *days > 1) {
    return std::to_string(*days) + " jours à partir du " + LongDay(date) + ", " + HourText(start);
  }
  return LongDay(date) + ", de " + HourText(start) + " à " + HourText(end);
}

std::string BeforeText(std::string_view date) { return "avant le " + ShortDate(date); }

}  // namespace ardoxa::rules
