// Failures the development service was told to produce: the next `times`
// calls of an operation answer a given status and code instead of running.
//
// Status 0 means no answer at all: the connection is dropped. Browsers send
// a request again by themselves when a reused keep-alive connection closes
// without an answer, which would hide the failure; so while such a failure
// is armed, every answer closes its connection (the next request always
// arrives on a fresh one), and arming one closes the idle connections.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "http/server.h"

namespace ardoxa {

struct ArmedFailure {
  std::string operation;
  InjectedAnswer answer;
  int remaining = 1;
};

class Failures {
public:
  void arm(ArmedFailure failure);
  void clear();

  // Takes one use of the failure armed for this operation, if any.
  std::optional<InjectedAnswer> take(const std::string& operation);
  bool drop_armed() const;
  std::vector<ArmedFailure> armed() const;

private:
  mutable std::mutex mutex_;
  std::map<std::string, ArmedFailure> armed_;
};

}  // namespace ardoxa
