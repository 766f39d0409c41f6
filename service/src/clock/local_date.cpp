/*
 * Finds a zone's offset from UTC at an instant and derives the local date and year from it. A
 * zone's TZif file is parsed on first use into a list of transitions plus an optional closing
 * rule, then kept in a cache shared by all threads. A lookup searches the transitions and turns to
 * the closing rule for instants after the last one. Parsing reports failure with an empty optional
 * rather than an exception, which lets the lookup move on to the fallback zone and then to UTC.
 */
#include "clock/local_date.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace ardoxa {

namespace {

using namespace std::chrono;

// A date rule of a POSIX time-zone string: month m, week w (5: the last),
// week day d (0: Sunday), at `time` seconds of local time.
struct DayRule {
  unsigned month = 0;
  unsigned week = 0;
  unsigned weekday = 0;
  // 02:00, which holds when the string gives no time after the date.
  std::int64_t time = 7200;
};

// The rule a TZif file gives for the years after its last transition: a
// standard offset and, for zones with summer time, its offset and dates.
struct FooterRule {
  std::int32_t standard = 0;
  // Empty when the zone keeps its standard offset all year; starts and ends then mean nothing.
  std::optional<std::int32_t> summer;
  DayRule starts;
  DayRule ends;
};

// What a TZif file says: the instants at which the offset changes, the
// offset from each of them on, and the rule after the last one.
struct ZoneRules {
  std::vector<std::int64_t> transitions;  // seconds since the epoch, ascending
  // Same length as transitions, index for index.
  std::vector<std::int32_t> offsets;      // the offset from transitions[i] on
  std::int32_t initial = 0;               // before the first transition
  std::optional<FooterRule> footer;
};

// Reads a POSIX time-zone string such as "CET-1CEST,M3.5.0,M10.5.0/3" (only
// the "M" form of dates, the one the database uses).
class FooterReader {
public:
  explicit FooterReader(std::string_view text) : text_(text) {}

  // Consumes the text from left to right, each helper moving at_ past what it accepts; leftover
  // text makes the whole rule invalid. A summer name without its two dates is refused too.
  std::optional<FooterRule> read() {
    FooterRule rule;
    if (!name()) return std::nullopt;
    const auto standard = offset();
    if (!standard) return std::nullopt;
    // POSIX counts offsets positive to the west, the opposite of this code, hence the sign change:
    // "CET-1" reads as -3600 and is stored as 3600.
    rule.standard = static_cast<std::int32_t>(-*standard);
    if (at_end()) return rule;
    if (!name()) return std::nullopt;
    // Without an offset of its own, summer time is one hour ahead of standard: for "CET-1CEST",
    // 3600 + 3600 = 7200.
    std::int64_t summer = -*standard + 3600;
    if (!at_end() && peek() != ',') {
      const auto given = offset();
      if (!given) return std::nullopt;
      summer = -*given;
    }
    rule.summer = static_cast<std::int32_t>(summer);
    if (!take(',') || !day(rule.starts) || !take(',') || !day(rule.ends) || !at_end()) return std::nullopt;
    return rule;
  }

private:
  bool at_end() const { return at_ >= text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[at_]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  // At least one digit is needed, and a value above 1000 is refused; callers check narrower ranges
  // themselves.
  std::optional<std::int64_t> number() {
    const size_t start = at_;
    std::int64_t value = 0;
    while (!at_end() && std::isdigit(static_cast<unsigned char>(peek())))
      value = value * 10 + (text_[at_++] - '0');
    if (at_ == start || value > 1000) return std::nullopt;
    return value;
  }
  // A name is either three letters or more, or text in angle brackets, which may hold digits and
  // signs, as in "<+03>-3". Its content is skipped, since only offsets matter here.
  bool name() {
    if (take('<')) {
      while (!at_end() && peek() != '>') ++at_;
      return take('>');
    }
    const size_t start = at_;
    while (!at_end() && std::isalpha(static_cast<unsigned char>(peek()))) ++at_;
    return at_ - start >= 3;
  }
  // [+-]hh[:mm[:ss]] in seconds.
  std::optional<std::int64_t> offset() {
    // The comma expression consumes an optional plus sign and yields 1 either way.
    const int sign = take('-') ? -1 : (take('+'), 1);
    const auto hours = number();
    if (!hours) return std::nullopt;
    std::int64_t seconds = *hours * 3600;
    for (const int unit : {60, 1}) {
      if (!take(':')) break;
      const auto part = number();
      if (!part) return std::nullopt;
      seconds += *part * unit;
    }
    return sign * seconds;
  }
  // The fields are checked before they are stored, because rule_instant does calendar arithmetic
  // on them without checking again.
  bool day(DayRule& rule) {
    if (!take('M')) return false;
    const auto month = number();
    if (!month || !take('.')) return false;
    const auto week = number();
    if (!week || !take('.')) return false;
    const auto weekday = number();
    if (!weekday || *month < 1 || *month > 12 || *week < 1 || *week > 5 || *weekday > 6) return false;
    rule.month = static_cast<unsigned>(*month);
    rule.week = static_cast<unsigned>(*week);
    rule.weekday = static_cast<unsigned>(*weekday);
    if (take('/')) {
      // The time has the syntax of an offset, sign included, but is not negated: "/3" gives 10800,
      // that is 03:00.
      const auto time = offset();
      if (!time) return false;
      rule.time = *time;
    }
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
};

// Seconds since the epoch of the rule's day in `year`, at its time, in local
// time of `utc_offset`.
std::int64_t rule_instant(const DayRule& rule, int year, std::int32_t utc_offset) {
  const sys_days first{std::chrono::year{year} / month{rule.month} / 1};
  const unsigned first_weekday = weekday{first}.c_encoding();
  // Finds the first such weekday of the month, then adds whole weeks. For M10.5.0 in 2026, 1
  // October is a Thursday (4), so the first Sunday is 1 + 3 = 4 and the fifth would be 32;
  // stepping back a week while past the 31st gives 25 October.
  unsigned day = 1 + (rule.weekday + 7 - first_weekday) % 7 + (rule.week - 1) * 7;
  const unsigned last =
      unsigned(year_month_day_last{std::chrono::year{year} / month{rule.month} / last_spec{}}.day());
  while (day > last) day -= 7;
  const sys_days date = first + days{day - 1};
  // The rule's time is local, so the offset in force just before the change is subtracted: 03:00
  // in summer time at +7200 is 01:00 UTC.
  return duration_cast<seconds>(date.time_since_epoch()).count() + rule.time - utc_offset;
}

std::int32_t footer_offset(const FooterRule& rule, std::int64_t at) {
  if (!rule.summer) return rule.standard;
  const int year = int(year_month_day{floor<days>(sys_seconds{seconds{at + rule.standard}})}.year());
  // Summer time starts while clocks still show standard time and ends while they show summer time,
  // so each date is converted with a different offset.
  const std::int64_t starts = rule_instant(rule.starts, year, rule.standard);
  const std::int64_t ends = rule_instant(rule.ends, year, *rule.summer);
  // South of the equator summer runs over the new year, so its start falls after its end in the
  // same calendar year; the test then accepts both ends of the year.
  const bool summer = starts < ends ? (at >= starts && at < ends) : (at >= starts || at < ends);
  return summer ? *rule.summer : rule.standard;
}

// A zone name as the database spells them: "Europe/Paris", "America/Port-au-Prince".
bool plausible_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '/' || name.find("..") != std::string_view::npos) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '_' || c == '-' || c == '+';
  });
}

std::int64_t big_endian(const std::string& bytes, size_t at, int width) {
  std::uint64_t value = 0;
  // The cast to unsigned char stops bytes of 0x80 and above from being sign-extended into the
  // higher bits. Callers make sure that at + width stays within the string.
  for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  // Going through 32 bits keeps the sign: FF FF F1 F0 reads as -3600, not as a large positive
  // number.
  if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<std::int64_t>(value);
}

// Reads the 64-bit part of a TZif file of version 2 or later.
std::optional<ZoneRules> parse_tzif(const std::string& bytes) {
  constexpr size_t kHeader = 44;
  // Checks that a whole header fits at that position and starts with the magic text, then reads
  // its six counts.
  auto counts = [&](size_t at) -> std::optional<std::array<std::int64_t, 6>> {
    if (bytes.size() < at + kHeader || bytes.compare(at, 4, "TZif") != 0) return std::nullopt;
    std::array<std::int64_t, 6> c{};
    for (int i = 0; i < 6; ++i) c[i] = big_endian(bytes, at + 20 + 4 * i, 4);
    return c;
  };
  const auto first = counts(0);
  // Version 1 files have no 64-bit part. Reading bytes[4] is in range because counts() has already
  // required 44 bytes.
  if (!first || bytes[4] < '2') return std::nullopt;
  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  const auto [isut, isstd, leap, time, type, chars] = *first;
  // Length of the 32-bit block to skip: each transition takes 4 bytes of time and 1 of type index,
  // each type 6, each leap second 8. Ten transitions, three types and 12 name characters take 50 +
  // 18 + 12 = 80 bytes.
  const size_t v1_size = time * 5 + type * 6 + chars + leap * 8 + isstd + isut;
  const size_t second_at = kHeader + v1_size;
  const auto second = counts(second_at);
  if (!second) return std::nullopt;
  const auto [isut2, isstd2, leap2, time2, type2, chars2] = *second;
  // At least one type must exist, since the first one supplies the initial offset.
  if (type2 < 1 || time2 < 0) return std::nullopt;
  const size_t times_at = second_at + kHeader;
  const size_t indexes_at = times_at + time2 * 8;
  const size_t types_at = indexes_at + time2;
  // Covers the times, indexes and types read below; the footer's position is checked separately.
  if (bytes.size() < types_at + type2 * 6) return std::nullopt;
  std::vector<std::int32_t> type_offsets;
  for (std::int64_t i = 0; i < type2; ++i) {
    type_offsets.push_back(static_cast<std::int32_t>(big_endian(bytes, types_at + i * 6, 4)));
  }
  ZoneRules rules;
  rules.initial = type_offsets[0];
  // Leap seconds take 12 bytes here, as their times are 64-bit.
  const size_t footer_at = types_at + type2 * 6 + chars2 + leap2 * 12 + isstd2 + isut2;
  for (std::int64_t i = 0; i < time2; ++i) {
    const auto index = static_cast<unsigned char>(bytes[indexes_at + i]);
    if (index >= type_offsets.size()) return std::nullopt;
    rules.transitions.push_back(big_endian(bytes, times_at + i * 8, 8));
    rules.offsets.push_back(type_offsets[index]);
  }
  // The closing rule stands between two newlines. If it is absent or cannot be read, footer stays
  // empty and the zone is still usable through its transitions.
  if (footer_at < bytes.size() && bytes[footer_at] == '\n') {
    const size_t end = bytes.find('\n', footer_at + 1);
    if (end != std::string::npos)
      rules.footer = FooterReader(std::string_view(bytes).substr(footer_at + 1, end - footer_at - 1)).read();
  }
  return rules;
}

std::optional<ZoneRules> read_zone(std::string_view name) {
  if (!plausible_name(name)) return std::nullopt;
  std::ifstream in("/usr/share/zoneinfo/" + std::string(name), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parse_tzif(bytes);
}

// Zones are read once; a zone that cannot be read is remembered as such.
const ZoneRules* zone_rules(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<ZoneRules>, std::less<>> zones;
  std::lock_guard lock(mutex);
  auto found = zones.find(name);
  if (found == zones.end()) found = zones.emplace(std::string(name), read_zone(name)).first;
  return found->second ? &*found->second : nullptr;
}

}  // namespace

seconds utc_offset(std::string_view zone, TimePoint instant) {
  const ZoneRules* rules = zone_rules(zone);
  if (!rules) rules = zone_rules(kFallbackTimeZone);
  if (!rules) return seconds{0};
  const std::int64_t at = duration_cast<seconds>(instant.time_since_epoch()).count();
  // The first transition strictly after the instant, so an instant equal to a transition already
  // has the new offset.
  const auto next = std::upper_bound(rules->transitions.begin(), rules->transitions.end(), at);
  // Tested before the begin() case so that a zone without transitions, where begin() equals end(),
  // uses its closing rule if it has one.
  if (next == rules->transitions.end() && rules->footer) return seconds{footer_offset(*rules->footer, at)};
  if (next == rules->transitions.begin()) return seconds{rules->initial};
  // The entry before next is in force: with transitions at 100 and 200, instant 150 finds index 1
  // and takes offsets[0].
  return seconds{rules->offsets[static_cast<size_t>(next - rules->transitions.begin() - 1)]};
}

// Shifting the instant by the offset lets UTC calendar arithmetic give the local day:
// 2026-01-05T23:30Z in Paris, at +3600, falls on 2026-01-06.
std::string local_date(TimePoint instant, std::string_view zone) {
  const year_month_day day{floor<days>(instant + utc_offset(zone, instant))};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()),
                unsigned(day.day()));
  return text;
}

int local_year(TimePoint instant, std::string_view zone) {
  return int(year_month_day{floor<days>(instant + utc_offset(zone, instant))}.year());
}

}  // namespace ardoxa
