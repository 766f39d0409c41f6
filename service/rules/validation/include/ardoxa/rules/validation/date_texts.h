#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardoxa::rules {

// French texts of calendar dates and times of day. A text of another shape
// than expected is given back as is.

// "JJ/MM/AAAA" from "AAAA-MM-JJ" or the first ten characters of an instant.
std::string ShortDate(std::string_view date_or_instant);
// "1er mars", "14 avril".
std::string DayAndMonth(std::string_view date);
// "lundi 1er mars": the week day of the calendar date itself.
std::string LongDay(std::string_view date);
// "9 h 05" from "09:05".
std::string HourText(std::string_view time);
// "lundi 1er mars, de 9 h 00 à 10 h 30", or over more than one day
// "3 jours à partir du lundi 1er mars, 9 h 00".
std::string SlotText(std::string_view date, std::string_view start, std::string_view end,
                     std::optional<int> days = std::nullopt);
// "avant le JJ/MM/AAAA".
std::string BeforeText(std::string_view date);

}  // namespace ardoxa::rules
