// The service's clock: the system time plus an offset that the development
// endpoints can move forward, so that expiries can be exercised without waiting.
#pragma once

#include <atomic>
#include <chrono>

namespace ardoxa {

using TimePoint = std::chrono::system_clock::time_point;

class Clock {
public:
  TimePoint now() const;
  void advance(std::chrono::seconds by);
  std::chrono::seconds offset() const;

private:
  std::atomic<long long> offset_seconds_{0};
};

}  // namespace ardoxa
