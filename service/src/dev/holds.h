// Holding operations in flight, for tests of what happens meanwhile: the
// next `times` calls of a held operation wait at their hold point until
// released, then go on normally. A hold never lasts more than kLongestHold,
// and at most kMostWaiting calls wait at once (held calls and the waits of
// injected failures together): beyond that a call goes on without waiting,
// so holds can never take every worker of the service.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ardoxa {

class Holds {
public:
  static constexpr std::chrono::milliseconds kLongestHold = std::chrono::minutes(2);
  static constexpr int kMostWaiting = 16;

  struct State {
    std::string operation;
    int remaining;  // calls still to be held
    int waiting;    // calls held right now
  };

  explicit Holds(std::chrono::milliseconds limit = kLongestHold);

  void hold(const std::string& operation, int times);
  // Lets the waiting calls of the operation go on and holds no more of them.
  void release(const std::string& operation);
  // Releases everything, including the waits of injected failures.
  void release_all();

  // Called by an operation at its hold point; returns when it may go on.
  void wait(const std::string& operation);
  // Waits `duration` (at most the longest hold), or less when everything is
  // released; for an injected failure's delay.
  void pause(std::chrono::milliseconds duration);
  std::vector<State> states() const;

private:
  struct Entry {
    int remaining = 0;
    int waiting = 0;
    unsigned long long generation = 0;
  };

  std::chrono::milliseconds limit_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, Entry> entries_;
  int waiting_ = 0;
  unsigned long long all_released_ = 0;
};

}  // namespace ardoxa
