// What the domain modules add to the home data (`GET /home`). A module fills
// the `home` member of its DomainModule; the home module asks every module in
// the order of domains.cpp, inside one read transaction, with its connection.
// Each module answers with one read of its own (never one query per card):
//
//   DomainModule missions_module() {
//     return {.name = "missions", …, .home = {.add = add_missions_of_the_day}};
//   }
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/home/home_card.h"
#include "store/database.h"

namespace ardoxa::home {

// Whose home is being read, and when.
struct HomeScope {
  std::string organization_id;
  std::string time_zone;                  // the organisation's, "Europe/Paris" by default
  std::optional<std::string> trade_pack;  // chooses the word for missions
  TimePoint now;
  std::string today;  // "AAAA-MM-JJ" in the organisation's time zone
};

// A prepared action waiting for approval.
struct PendingAction {
  std::string id;
  std::string created_at;  // ISO 8601 UTC
};

// What the modules give the home data.
struct HomeSources {
  std::vector<HomeCard> cards;  // radarCandidates, in the modules' order
  long long missions_today = 0;
  std::vector<PendingAction> pending_actions;  // oldest first
  std::vector<std::string> new_request_ids;
  // The next instant at which a module's cards change, before the next
  // local midnight (which always changes them).
  std::optional<TimePoint> next_change;
};

struct HomeSeam {
  std::function<void(Connection&, const HomeScope&, HomeSources&)> add = nullptr;
};

}  // namespace ardoxa::home
