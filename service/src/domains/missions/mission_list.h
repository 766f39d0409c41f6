// The owner's lists of missions: the open ones (A_FAIRE, COMMENCEE) by
// planned date, undated last; the closed ones (TERMINEE, ANNULEE) by
// `closedAt`, newest first. Each a mission record (mission_store.h), read
// with a fixed number of queries whatever the number of missions.
#pragma once

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace ardoxa::missions {

nlohmann::json list_missions(Connection& db, const std::string& organization_id, bool open);

}  // namespace ardoxa::missions
