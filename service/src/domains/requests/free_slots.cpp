/*
 * Finds times when work of a given length fits the organisation's week. find_free reads the
 * working week, collects what is already taken per day, then lets first_free try one start after
 * another; free_slot_at puts a single chosen instant through the same `candidate` test. Dates are
 * ISO text, so comparing strings compares days, and times of day are minutes since local midnight.
 * Slots become UTC instants only at the end, in the organisation's zone. Nothing is reserved here:
 * a slot is free as of the moment it was read.
 */
#include "domains/requests/free_slots.h"

#include <algorithm>
#include <cstdio>

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "clock/iso_time.h"
#include "clock/local_date.h"
#include "clock/local_time.h"
#include "domains/company/memory_store.h"
#include "domains/missions/mission_busy_times.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

constexpr int kStepMinutes = 30;
constexpr int kWholeDay = 24 * 60;

// The position counts from Sunday as 0 and must agree with rules::WeekDayIndex, since both index
// `week.days`. An unknown code gives -1.
int week_day_of(const std::string& code) {
  static const char* const kCodes[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  for (int i = 0; i < 7; ++i) {
    if (code == kCodes[i]) return i;
  }
  return -1;
}

int week_day(const std::string& date) {
  const auto read = rules::ReadCalendarDate(date);
  return read ? rules::WeekDayIndex(*read) : -1;
}

std::string clock_text(int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// Ranges exclude their end, so back-to-back work is allowed: 10:00-11:00 taken (600-660) does not
// clash with 11:00-12:00 (660-720), because 660 < 660 is false.
bool overlaps(const BusyDays& busy, const std::string& date, int start, int end) {
  const auto day = busy.find(date);
  if (day == busy.end()) return false;
  return std::any_of(day->second.begin(), day->second.end(),
                     [&](const auto& taken) { return taken.first < end && start < taken.second; });
}

// The working days from `date` on, `count` of them, or fewer when the
// search limit comes first.
std::vector<std::string> working_days_from(const WorkWeek& week, const std::string& date, int count,
                                           const std::string& limit) {
  std::vector<std::string> days;
  for (std::string day = date; day <= limit && static_cast<int>(days.size()) < count;
       day = add_days(day, 1)) {
    const int index = week_day(day);
    if (index >= 0 && week.days[index]) days.push_back(day);
  }
  return days;
}

// Rounds up to whole working days. With 08:00-17:00, 540 minutes, work of 600 gives (600 + 539) /
// 540 = 2 days, and 1080 gives exactly 2. The result is capped at kMaxSlotDays however long the
// work is. The week must be known, which guarantees a day length above zero.
int days_needed(const WorkWeek& week, long long minutes) {
  const long long day_length = week.end_minutes - week.start_minutes;
  if (minutes <= day_length) return 1;
  return static_cast<int>(std::min<long long>(kMaxSlotDays, (minutes + day_length - 1) / day_length));
}

// The slot of `minutes` starting on `date` at `start`, when it fits in the
// working hours and nothing is busy then.
std::optional<Slot> candidate(const BusyDays& busy, const WorkWeek& week, const std::string& zone,
                              const std::string& date, int start, long long minutes,
                              const std::string& limit) {
  const int index = week_day(date);
  if (index < 0 || !week.days[index]) return std::nullopt;
  Slot slot{.date = date, .start_minutes = start, .days = days_needed(week, minutes)};
  std::string last_day = date;
  if (slot.days == 1) {
    // Work that fits in a day must lie wholly between opening and closing: with closing at 17:00,
    // two hours can start at 15:00 at the latest.
    slot.end_minutes = start + static_cast<int>(minutes);
    if (start < week.start_minutes || slot.end_minutes > week.end_minutes) return std::nullopt;
    if (overlaps(busy, date, start, slot.end_minutes)) return std::nullopt;
  } else {
    // Longer work takes full days, so it can start only at opening time.
    if (start != week.start_minutes) return std::nullopt;
    // Days off are stepped over: two days from a Friday in a Monday to Friday week are Friday and
    // Monday. Coming up short means the limit was reached first.
    const std::vector<std::string> days = working_days_from(week, date, slot.days, limit);
    if (static_cast<int>(days.size()) < slot.days) return std::nullopt;
    for (const std::string& day : days) {
      // Even one short appointment rules a day out, as the work needs all of it.
      if (overlaps(busy, day, 0, kWholeDay)) return std::nullopt;
    }
    slot.end_minutes = week.end_minutes;
    last_day = days.back();
  }
  const auto starts_at = local_instant(date, slot.start_minutes, zone);
  // The end is converted on its own day, so a clock change between the first and the last day is
  // taken into account.
  const auto ends_at = local_instant(last_day, slot.end_minutes, zone);
  if (!starts_at || !ends_at) return std::nullopt;
  slot.starts_at = iso_utc(*starts_at);
  slot.ends_at = iso_utc(*ends_at);
  return slot;
}

// Marks the same hours on each day from `first` to `last`, cut to the window `from`-`to`. Entries
// may overlap or repeat, which `overlaps` does not mind.
void add_busy(BusyDays& busy, const std::string& first, const std::string& last, int start, int end,
              const std::string& from, const std::string& to) {
  for (std::string day = std::max(first, from); day <= last && day <= to; day = add_days(day, 1)) {
    busy[day].emplace_back(start, end);
  }
}

}  // namespace

// Goes through a day number, so months and leap years work out: 2024-02-28 plus 2 is 2024-03-01.
// Text that is not a date comes back unchanged.
std::string add_days(const std::string& date, long long days) {
  const auto read = rules::ReadCalendarDate(date);
  if (!read) return date;
  return rules::FormatCalendarDate(rules::DateOfDayNumber(rules::DayNumber(*read) + days));
}

// `known` turns true only at the very end, once there is at least one recognised day and an end
// later than the start. Before that the days may be partly filled in, so callers must test `known`
// before using the rest.
WorkWeek work_week(Connection& db, const std::string& organization_id) {
  WorkWeek week;
  const auto memory = company::find_memory(db, organization_id);
  if (!memory || !memory->is_object()) return week;
  const auto days = memory->find("workDays");
  const auto hours = memory->find("workHours");
  if (days == memory->end() || !days->is_array() || hours == memory->end() || !hours->is_object())
    return week;
  bool any = false;
  for (const json& code : *days) {
    if (!code.is_string()) continue;
    const int index = week_day_of(code.get<std::string>());
    if (index >= 0) week.days[index] = any = true;
  }
  const auto start = rules::ClockMinutes(hours->value("start", ""));
  const auto end = rules::ClockMinutes(hours->value("end", ""));
  if (!any || !start || !end || *end <= *start) return week;
  week.start_minutes = *start;
  week.end_minutes = *end;
  week.known = true;
  return week;
}

json slot_json(const Slot& slot) {
  return {{"date", slot.date},
          {"debut", clock_text(slot.start_minutes)},
          {"fin", clock_text(slot.end_minutes)},
          {"jours", slot.days > 1 ? json(slot.days) : json(nullptr)},
          {"startsAt", slot.starts_at},
          {"endsAt", slot.ends_at}};
}

// `except_request_id` leaves out the slots held by that request's own replies, so it can be
// offered its current time again. A reply whose action has any status outside the list holds
// nothing.
BusyDays busy_days(Connection& db, const std::string& organization_id, const WorkWeek& week,
                   const std::string& from, const std::string& to, const std::string& except_request_id) {
  BusyDays busy;
  for (const missions::BusyTime& time : missions::busy_times(db, organization_id, from, to)) {
    add_busy(busy, time.first_day, time.last_day, time.start_minutes, time.end_minutes, from, to);
  }
  // The slots other replies hold: awaiting approval, about to leave, or sent.
  auto held = db.prepare(
      "SELECT r.slot_date, r.slot_last_day, r.slot_start, r.slot_end, r.slot_days FROM request_replies r "
      "JOIN actions a ON a.id = r.action_id WHERE r.organization_id = ? AND r.request_id <> ? "
      "AND r.slot_date IS NOT NULL AND a.status IN ('PENDING_APPROVAL', 'APPROVED', 'EXECUTING', 'DONE') "
      "AND r.slot_date <= ? AND r.slot_last_day >= ?");
  // The order follows the placeholders: `to` bounds the slot's first day and `from` its last,
  // which keeps slots that merely overlap the window.
  held.bind_all(organization_id, except_request_id, to, from);
  while (held.step()) {
    const std::string first = held.text(0);
    const std::string last = held.text(1);
    if (held.integer(4) > 1) {
      // Rebuilt from the working week, so the days off in between stay free; a plain first-to-last
      // range would block them too.
      for (const std::string& day : working_days_from(week, first, static_cast<int>(held.integer(4)), last)) {
        add_busy(busy, day, day, 0, kWholeDay, from, to);
      }
    } else {
      add_busy(busy, first, last, static_cast<int>(held.integer(2)), static_cast<int>(held.integer(3)), from,
               to);
    }
  }
  return busy;
}

// Tries each day from tomorrow at the earliest, in steps of kStepMinutes from opening time, and
// returns the first fit. An earlier `from` is raised to tomorrow.
std::optional<Slot> first_free(const BusyDays& busy, const WorkWeek& week, const std::string& zone,
                               const std::string& today, const std::string& from, long long minutes,
                               const std::optional<std::string>& after) {
  if (!week.known || minutes <= 0) return std::nullopt;
  const std::string limit = add_days(today, kSearchDays);
  const std::string tomorrow = add_days(today, 1);
  for (std::string day = std::max(from, tomorrow); day <= limit; day = add_days(day, 1)) {
    for (int start = week.start_minutes; start < week.end_minutes; start += kStepMinutes) {
      auto slot = candidate(busy, week, zone, day, start, minutes, limit);
      // `after` asks for the next proposal: a slot starting at that instant or before is passed
      // over. The comparison is on text, so `after` must be written as iso_utc writes it.
      if (slot && (!after || slot->starts_at > *after)) return slot;
      // Work of several days can start only at opening, so the day's other starts are not tried.
      if (days_needed(week, minutes) > 1) break;
    }
  }
  return std::nullopt;
}

std::optional<Slot> find_free(Connection& db, const std::string& organization_id, const std::string& zone,
                              TimePoint now, const std::string& from, long long minutes,
                              const std::string& except_request_id, const std::optional<std::string>& after) {
  const WorkWeek week = work_week(db, organization_id);
  if (!week.known) return std::nullopt;
  const std::string today = local_date(now, zone);
  // The window runs 90 days past the last day searched, and starts today although the search
  // starts tomorrow.
  const BusyDays busy =
      busy_days(db, organization_id, week, today, add_days(today, kSearchDays + 90), except_request_id);
  return first_free(busy, week, zone, today, from, minutes, after);
}

// Tests one exact start instead of searching. The instant must be in the future but may be today,
// and need not fall on the half-hour steps that first_free uses.
std::optional<Slot> free_slot_at(Connection& db, const std::string& organization_id, const std::string& zone,
                                 TimePoint now, const std::string& starts_at, long long minutes,
                                 const std::string& except_request_id) {
  const auto instant = parse_iso_utc(starts_at);
  if (!instant || *instant <= now) return std::nullopt;
  const WorkWeek week = work_week(db, organization_id);
  if (!week.known) return std::nullopt;
  const std::string today = local_date(now, zone);
  const std::string date = local_date(*instant, zone);
  // Shifting by the zone's offset makes the remainder of a day's seconds the local time: 07:30 UTC
  // at +2 hours gives 34200 seconds, so minute 570, or 09:30.
  const auto local = *instant + utc_offset(zone, *instant);
  const long long seconds_of_day =
      std::chrono::duration_cast<std::chrono::seconds>(local.time_since_epoch()).count() % 86400;
  const int start = static_cast<int>(seconds_of_day / 60);
  const std::string limit = add_days(today, kSearchDays);
  const BusyDays busy = busy_days(db, organization_id, week, date, add_days(date, 90), except_request_id);
  auto slot = candidate(busy, week, zone, date, start, minutes, add_days(limit, 90));
  // Minutes drop the seconds, so 09:00:30 would be tested as 09:00:00; comparing the instants
  // refuses a start that does not convert back to itself.
  if (!slot || slot->starts_at != iso_utc(*instant)) return std::nullopt;
  return slot;
}

}  // namespace ardoxa::requests
