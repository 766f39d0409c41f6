// The service's clock: the system time plus an offset that the development
// endpoints can move forward, so that expiries can be exercised without waiting.
#pragma once

#include <atomic>
#include <chrono>

namespace ardoxa {

using TimePoint = std::chrono::system_clock::time_point;

class Clock {
public:
  // The clock never goes past this instant, so that every instant the
  // service computes from it (expiries, windows) stays representable.
  static constexpr TimePoint kLatest{std::chrono::sys_days{std::chrono::year{2200} / 1 / 1}};

  TimePoint now() const;
  // Moves the clock forward; false (and nothing changes) when that would
  // take it past kLatest.
  bool advance(std::chrono::seconds by);
  std::chrono::seconds offset() const;

private:
  std::atomic<long long> offset_seconds_{0};
};

}  // namespace ardoxa
