#include "dev/holds.h"

namespace ardoxa {

Holds::Holds(std::chrono::milliseconds limit) : limit_(limit) {}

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
  released_.notify_all();
}

void Holds::wait(const std::string& operation) {
  std::unique_lock lock(mutex_);
  auto found = entries_.find(operation);
  if (found == entries_.end() || found->second.remaining <= 0) return;
  Entry& entry = found->second;
  --entry.remaining;
  ++entry.waiting;
  const unsigned long long generation = entry.generation;
  released_.wait_for(lock, limit_, [&] { return entry.generation != generation; });
  --entry.waiting;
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
