#include "clock/clock.h"

namespace ardoxa {

TimePoint Clock::now() const {
  return std::chrono::system_clock::now() + std::chrono::seconds(offset_seconds_.load());
}

void Clock::advance(std::chrono::seconds by) { offset_seconds_ += by.count(); }

std::chrono::seconds Clock::offset() const { return std::chrono::seconds(offset_seconds_.load()); }

}  // namespace ardoxa
