// What a field worker sees: the open missions assigned to them, and one
// assigned mission whatever its status (the device then says it is closed),
// with `label` (the trade pack's word for a mission) and their own reports.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace ardoxa::missions {

// The open missions assigned to the user, in one read: id, label, title,
// status, scheduledOn, place, contactName, contactPhone, steps, instructions,
// startsAt, durationMinutes, endsOn.
nlohmann::json field_missions(Connection& db, const std::string& organization_id, const std::string& user_id);

// The same record with `myReports` (the user's reports, latest capture
// first); none when the mission is not assigned to the user.
std::optional<nlohmann::json> field_mission(Connection& db, const std::string& organization_id,
                                            const std::string& user_id, const std::string& mission_id);

}  // namespace ardoxa::missions
