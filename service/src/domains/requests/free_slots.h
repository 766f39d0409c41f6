// The search of free slots a reply proposes to a customer: the company's
// working days and hours (its memory), minus the open missions, minus the
// slots of replies to other requests that await approval or have left, up
// to four months ahead. Work longer than a working day takes whole days
// (2 to 60 working days in a row, each free all day).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::requests {

// How many days ahead the search looks.
inline constexpr int kSearchDays = 122;
inline constexpr int kMaxSlotDays = 60;

struct WorkWeek {
  bool known = false;  // false: the days or the hours are not set
  bool days[7] = {};   // 0 Sunday … 6 Saturday
  int start_minutes = 0;
  int end_minutes = 0;
};

// The organisation's working days and hours, from its memory.
WorkWeek work_week(Connection& db, const std::string& organization_id);

struct Slot {
  std::string date = {};  // "AAAA-MM-JJ", the first day
  int start_minutes = 0;
  int end_minutes = 0;         // on the last day
  int days = 1;                // 1, or 2 to 60 whole working days
  std::string starts_at = {};  // ISO 8601 UTC
  std::string ends_at = {};
};

// `date`, `debut`, `fin`, `jours` (null for one day), `startsAt`, `endsAt`.
nlohmann::json slot_json(const Slot& slot);

// The busy minutes of each day, read once for a search.
using BusyDays = std::map<std::string, std::vector<std::pair<int, int>>>;
BusyDays busy_days(Connection& db, const std::string& organization_id, const WorkWeek& week,
                   const std::string& from, const std::string& to, const std::string& except_request_id);

// The first free slot of `minutes` whose first day is `from` or later (and
// whose start is after `after` when given), within kSearchDays of `today`.
std::optional<Slot> first_free(const BusyDays& busy, const WorkWeek& week, const std::string& zone,
                               const std::string& today, const std::string& from, long long minutes,
                               const std::optional<std::string>& after = std::nullopt);

// The same search, reading what is busy itself.
std::optional<Slot> find_free(Connection& db, const std::string& organization_id, const std::string& zone,
                              TimePoint now, const std::string& from, long long minutes,
                              const std::string& except_request_id,
                              const std::optional<std::string>& after = std::nullopt);

// Whether the slot starting at `starts_at` for `minutes` is still free, and
// the slot itself when it is.
std::optional<Slot> free_slot_at(Connection& db, const std::string& organization_id, const std::string& zone,
                                 TimePoint now, const std::string& starts_at, long long minutes,
                                 const std::string& except_request_id);

// "AAAA-MM-JJ" plus `days` days.
std::string add_days(const std::string& date, long long days);

}  // namespace ardoxa::requests
