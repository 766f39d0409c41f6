// The points of the day the owner hid ("Masquer jusqu'à demain"): each
// family and subject stays hidden until the next midnight in the
// organisation's time zone, then it is gone.
#pragma once

#include <string>
#include <vector>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::home {

inline constexpr size_t kMostSubjectsPerHide = 20;
inline constexpr size_t kLongestSubject = 100;

struct HiddenPoint {
  std::string family;
  std::string subject;
};

// Hides the subjects until `until`; hiding again changes nothing but the end.
void hide(Connection& db, const std::string& organization_id, const std::string& family,
          const std::vector<std::string>& subjects, TimePoint until, TimePoint now);

// The points hidden at `now`.
std::vector<HiddenPoint> hidden_at(Connection& db, const std::string& organization_id, TimePoint now);

}  // namespace ardoxa::home
