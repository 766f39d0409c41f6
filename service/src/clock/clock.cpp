#include "clock/clock.h"

namespace ardoxa {

TimePoint Clock::now() const {
  return std::chrono::system_clock::now() + std::chrono::seconds(offset_seconds_.load());
}

bool Clock::advance(std::chrono::seconds by) {
  using namespace std::chrono;
  if (by.count() < 0) return false;
  long long offset = offset_seconds_.load();
  while (true) {
    // Compared in seconds: the sum itself must not overflow the time point.
    const long long latest = duration_cast<seconds>(kLatest - system_clock::now()).count();
    if (by.count() > latest - offset) return false;
    if (offset_seconds_.compare_exchange_weak(offset, offset + by.count())) return true;
  }
}

std::chrono::seconds Clock::offset() const { return std::chrono::seconds(offset_seconds_.load()); }

}  // namespace ardoxa
