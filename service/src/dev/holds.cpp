/*
 * Blocks calling threads on one condition variable until a release or a time limit. hold sets a
 * count, wait uses one unit of it and sleeps, and a release bumps a generation number that the
 * sleepers compare with the one they saw. Entries are never erased, so the reference wait keeps
 * while the lock is dropped stays valid.
 */
#include "dev/holds.h"

#include <algorithm>

namespace ardoxa {

Holds::Holds(std::chrono::milliseconds limit) : limit_(std::min(limit, kLongestHold)) {}

void Holds::hold(const std::string& operation, int times) {
  std::lock_guard lock(mutex_);
  entries_[operation].remaining = times;
}

void Holds::release(const std::string& operation) {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(operation);
  if (found == entries_.end()) return;
  found->second.remaining = 0;
  ++found->second.generation;
  released_.notify_all();
}

void Holds::release_all() {
  std::lock_guard lock(mutex_);
  for (auto& [operation, entry] : entries_) {
    entry.remaining = 0;
    ++entry.generation;
  }
  ++all_released_;
  released_.notify_all();
}

void Holds::wait(const std::string& operation) {
  std::unique_lock lock(mutex_);
  auto found = entries_.find(operation);
  if (found == entries_.end() || found->second.remaining <= 0 || waiting_ >= kMostWaiting) return;
  Entry& entry = found->second;
  --entry.remaining;
  ++entry.waiting;
  ++waiting_;
  const unsigned long long generation = entry.generation;
  // Comparing generations lets a new hold set right after a release catch later calls without
  // trapping those already released. The notification reaches other operations' waiters too; their
  // generation is unchanged, so they sleep on.
  released_.wait_for(lock, limit_, [&] { return entry.generation != generation; });
  --entry.waiting;
  --waiting_;
}

void Holds::pause(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  if (waiting_ >= kMostWaiting) return;
  ++waiting_;
  const unsigned long long generation = all_released_;
  released_.wait_for(lock, std::min(duration, kLongestHold), [&] { return all_released_ != generation; });
  --waiting_;
}

std::vector<Holds::State> Holds::states() const {
  std::lock_guard lock(mutex_);
  std::vector<State> list;
  for (const auto& [operation, entry] : entries_) {
    if (entry.remaining > 0 || entry.waiting > 0) list.push_back({operation, entry.remaining, entry.waiting});
  }
  return list;
}

}  // namespace ardoxa
