/*
 * Keeps at most one armed failure per operation in a map under one mutex: arm replaces or removes
 * it, take uses it up, and the listing copies it out.
 */
#include "dev/failures.h"

namespace ardoxa {

void Failures::arm(ArmedFailure failure) {
  std::lock_guard lock(mutex_);
  if (failure.remaining <= 0) {
    armed_.erase(failure.operation);
    return;
  }
  armed_[failure.operation] = std::move(failure);
}

void Failures::clear() {
  std::lock_guard lock(mutex_);
  armed_.clear();
}

std::optional<InjectedAnswer> Failures::take(const std::string& operation) {
  std::lock_guard lock(mutex_);
  auto found = armed_.find(operation);
  if (found == armed_.end()) return std::nullopt;
  InjectedAnswer answer = found->second.answer;
  // The answer was copied first, since the erase destroys the entry. Armed with 2, the first take
  // leaves 1 and the second removes the entry, so a third finds nothing.
  if (--found->second.remaining <= 0) armed_.erase(found);
  return answer;
}

bool Failures::drop_armed() const {
  std::lock_guard lock(mutex_);
  for (const auto& [operation, failure] : armed_) {
    if (failure.answer.status == 0) return true;
  }
  return false;
}

std::vector<ArmedFailure> Failures::armed() const {
  std::lock_guard lock(mutex_);
  std::vector<ArmedFailure> list;
  for (const auto& [operation, failure] : armed_) list.push_back(failure);
  return list;
}

}  // namespace ardoxa
