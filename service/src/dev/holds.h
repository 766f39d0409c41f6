// Holding operations in flight, for tests of what happens meanwhile: the
// next `times` calls of a held operation wait at their hold point until
// released (or until a safety limit), then go on normally.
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
  struct State {
    std::string operation;
    int remaining;  // calls still to be held
    int waiting;    // calls held right now
  };

  explicit Holds(std::chrono::milliseconds limit = std::chrono::minutes(2));

  void hold(const std::string& operation, int times);
  // Lets the waiting calls of the operation go on and holds no more of them.
  void release(const std::string& operation);
  void release_all();

  // Called by an operation at its hold point; returns when it may go on.
  void wait(const std::string& operation);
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
};

}  // namespace ardoxa
