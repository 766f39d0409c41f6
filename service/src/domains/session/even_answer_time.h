// Answers that must not tell, by how long they take, whether an address has
// an account (sign-up, code requests) end no sooner than kEvenAnswerTime
// after they began: the work behind them differs (a code is made and
// e-mailed, or not), the time seen by the caller does not.
#pragma once

#include <chrono>

namespace ardoxa {

inline constexpr std::chrono::milliseconds kEvenAnswerTime(30);

class EvenAnswerTime {
public:
  EvenAnswerTime();
  // Waits for what is left of kEvenAnswerTime.
  ~EvenAnswerTime();
  EvenAnswerTime(const EvenAnswerTime&) = delete;
  EvenAnswerTime& operator=(const EvenAnswerTime&) = delete;

private:
  std::chrono::steady_clock::time_point until_;
};

}  // namespace ardoxa
