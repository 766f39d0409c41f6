// Missions as stored, always within one organisation: a mission of another
// organisation is never found. The statuses and their transitions:
//
//   A_FAIRE   → COMMENCEE, TERMINEE, ANNULEE
//   COMMENCEE → TERMINEE, ANNULEE
//   TERMINEE  → COMMENCEE
//   ANNULEE   → COMMENCEE, A_FAIRE
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/missions/mission_input.h"
#include "store/database.h"

namespace ardoxa::missions {

inline constexpr const char* kToDo = "A_FAIRE";
inline constexpr const char* kStarted = "COMMENCEE";
inline constexpr const char* kFinished = "TERMINEE";
inline constexpr const char* kCancelled = "ANNULEE";

struct Assignee {
  std::string id;
  std::string name;
};

struct Mission : MissionInput {
  std::string id;
  std::string organization_id;
  std::string status;
  std::optional<std::string> starts_at;  // the planned hour as an instant, ISO 8601 UTC
  std::optional<std::string> started_at;
  std::optional<std::string> closed_at;
  std::string created_at;
  std::string updated_at;

  bool open() const { return status == kToDo || status == kStarted; }
};

bool is_status(const std::string& status);
bool transition_allowed(const std::string& from, const std::string& to);

std::optional<Mission> find(Connection& db, const std::string& organization_id, const std::string& id);
// The same, or 404 INTROUVABLE.
Mission require(Connection& db, const std::string& organization_id, const std::string& id);

// A new mission, A_FAIRE. Its client must be the organisation's and its
// field workers active field users of it (400 LIEN_INVALIDE,
// SALARIE_INVALIDE); the hour becomes an instant in `time_zone`.
Mission create(Connection& db, const std::string& organization_id, const MissionInput& input,
               const std::string& time_zone, TimePoint now);

// 400 STATUT_INVALIDE for an unknown status; 409 TRANSITION_INTERDITE when
// the table does not allow it. Starting sets `startedAt` once; finishing or
// cancelling sets `closedAt`, reopening clears it.
Mission change_status(Connection& db, const Mission& mission, const std::string& to, TimePoint now);

// The mission record of the owner's views (clientName read here).
nlohmann::json mission_json(Connection& db, const Mission& mission);

}  // namespace ardoxa::missions
