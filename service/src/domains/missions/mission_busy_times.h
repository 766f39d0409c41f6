// When the planned missions keep the company busy, for the search of free
// slots (a reply to a request proposes one). Open missions only (A_FAIRE,
// COMMENCEE): one with an hour takes that hour for its duration (60 minutes
// when none is given); one without an hour takes its whole day, or every
// day up to its last day.
#pragma once

#include <string>
#include <vector>

#include "store/database.h"

namespace ardoxa::missions {

struct BusyTime {
  std::string first_day;  // "AAAA-MM-JJ"
  std::string last_day;   // the same as first_day unless it lasts several days
  // Minutes after midnight; a whole-day mission is 0 to 1440.
  int start_minutes = 0;
  int end_minutes = 24 * 60;
};

// The open missions of the organisation that touch the days `from` to `to`
// (both "AAAA-MM-JJ"), in one query.
std::vector<BusyTime> busy_times(Connection& db, const std::string& organization_id, const std::string& from,
                                 const std::string& to);

}  // namespace ardoxa::missions
