#include "clock/local_date.h"

#include <algorithm>
#include <array>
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

// What a TZif file says: the instants at which the offset changes, and the
// offset from each of them on.
struct ZoneRules {
  std::vector<std::int64_t> transitions;  // seconds since the epoch, ascending
  std::vector<std::int32_t> offsets;      // the offset from transitions[i] on
  std::int32_t initial = 0;               // before the first transition
};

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
  for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<std::int64_t>(value);
}

// Reads the 64-bit part of a TZif file of version 2 or later.
std::optional<ZoneRules> parse_tzif(const std::string& bytes) {
  constexpr size_t kHeader = 44;
  auto counts = [&](size_t at) -> std::optional<std::array<std::int64_t, 6>> {
    if (bytes.size() < at + kHeader || bytes.compare(at, 4, "TZif") != 0) return std::nullopt;
    std::array<std::int64_t, 6> c{};
    for (int i = 0; i < 6; ++i) c[i] = big_endian(bytes, at + 20 + 4 * i, 4);
    return c;
  };
  const auto first = counts(0);
  if (!first || bytes[4] < '2') return std::nullopt;
  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  const auto [isut, isstd, leap, time, type, chars] = *first;
  const size_t v1_size = time * 5 + type * 6 + chars + leap * 8 + isstd + isut;
  const size_t second_at = kHeader + v1_size;
  const auto second = counts(second_at);
  if (!second) return std::nullopt;
  const auto [isut2, isstd2, leap2, time2, type2, chars2] = *second;
  (void)isut2;
  (void)isstd2;
  (void)leap2;
  (void)chars2;
  if (type2 < 1 || time2 < 0) return std::nullopt;
  const size_t times_at = second_at + kHeader;
  const size_t indexes_at = times_at + time2 * 8;
  const size_t types_at = indexes_at + time2;
  if (bytes.size() < types_at + type2 * 6) return std::nullopt;
  std::vector<std::int32_t> type_offsets;
  for (std::int64_t i = 0; i < type2; ++i) {
    type_offsets.push_back(static_cast<std::int32_t>(big_endian(bytes, types_at + i * 6, 4)));
  }
  ZoneRules rules;
  rules.initial = type_offsets[0];
  for (std::int64_t i = 0; i < time2; ++i) {
    const auto index = static_cast<unsigned char>(bytes[indexes_at + i]);
    if (index >= type_offsets.size()) return std::nullopt;
    rules.transitions.push_back(big_endian(bytes, times_at + i * 8, 8));
    rules.offsets.push_back(type_offsets[index]);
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
  const auto next = std::upper_bound(rules->transitions.begin(), rules->transitions.end(), at);
  if (next == rules->transitions.begin()) return seconds{rules->initial};
  return seconds{rules->offsets[static_cast<size_t>(next - rules->transitions.begin() - 1)]};
}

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
