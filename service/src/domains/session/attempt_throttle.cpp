/*
 * Keeps one row per key with a count, the start of its window and the end of its lock. Callers ask
 * locked_for before record_failure, because a failure recorded during a lock, while the window is
 * open, would push the end of the lock back.
 */
#include "domains/session/attempt_throttle.h"

#include "clock/iso_time.h"

namespace ardoxa::attempt_throttle {

using namespace std::chrono;

std::optional<long long> locked_for(Connection& db, const std::string& key, TimePoint now) {
  auto row = db.prepare("SELECT locked_until FROM attempt_throttle WHERE key = ?");
  row.bind(1, key);
  if (!row.step() || row.is_null(0)) return std::nullopt;
  const auto until = parse_iso_utc(row.text(0));
  if (!until || *until <= now) return std::nullopt;
  // Rounded up to whole seconds: 200 ms left become 1199 ms and give 1, not 0.
  return duration_cast<seconds>(*until - now + milliseconds(999)).count();
}

void record_failure(Connection& db, const std::string& key, const ThrottlePolicy& policy, TimePoint now) {
  int failures = 0;
  {
    auto row = db.prepare("SELECT failures, window_start, locked_until FROM attempt_throttle WHERE key = ?");
    row.bind(1, key);
    if (row.step()) {
      const auto window_start = parse_iso_utc(row.text(1));
      const auto locked_until = row.is_null(2) ? std::nullopt : parse_iso_utc(row.text(2));
      const bool lock_over = locked_until && *locked_until <= now;
      // The window is fixed from its first failure and does not slide. An unreadable start counts
      // as over.
      const bool window_over = !window_start || now - *window_start >= policy.window;
      // When the window or an earlier lock is over, the count stays at 0 and this failure becomes
      // the first of a new window.
      if (!lock_over && !window_over) failures = static_cast<int>(row.integer(0));
    }
  }
  const bool in_window = failures > 0;
  ++failures;
  std::optional<std::string> locked_until;
  if (failures >= policy.max_failures) locked_until = iso_utc(now + policy.lock);
  // The update leaves window_start alone, so later failures do not lengthen the window.
  if (in_window) {
    db.prepare("UPDATE attempt_throttle SET failures = ?, locked_until = ? WHERE key = ?")
        .bind_all(static_cast<long long>(failures), locked_until, key)
        .run();
  } else {
    db.prepare("INSERT OR REPLACE INTO attempt_throttle (key, failures, window_start, locked_until) VALUES (?, ?, ?, ?)")
        .bind_all(key, static_cast<long long>(failures), iso_utc(now), locked_until)
        .run();
  }
}

void clear(Connection& db, const std::string& key) {
  db.prepare("DELETE FROM attempt_throttle WHERE key = ?").bind(1, key).run();
}

}  // namespace ardoxa::attempt_throttle
