// A mission's entry of the search index (group MISSIONS): found by its title,
// its client's name and its place; shows its client and planned date.
#pragma once

#include "domains/missions/mission_store.h"
#include "store/database.h"

namespace ardoxa::missions {

// Adds or replaces the entry; called in the transaction that changes the mission.
void index_mission(Connection& db, const Mission& mission);

}  // namespace ardoxa::missions
