// Missions as stored, always within one organisation: a mission of another
// organisation is never found. The statuses and their transitions:
//
//   A_FAIRE   → COMMENCEE, TERMINEE, ANNULEE
//   COMMENCEE → TERMINEE, ANNULEE
//   TERMINEE  → COMMENCEE
//   ANNULEE   → COMMENCEE, A_FAIRE
//
// Every change keeps the mission's entry of the search index up to date in the
// same transaction, and withdraws a delay notice its change made wrong.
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

struct Mission : MissionInput {
  std::string id;
  std::string organization_id;
  std::string status;
  std::optional<std::string> starts_at;  // the planned hour as an instant, ISO 8601 UTC
  std::optional<std::string> started_at;
  std::optional<std::string> closed_at;
  std::string created_at;
  std::string updated_at;
  // A report arrived that the owner has not read yet.
  bool to_review = false;

  bool open() const { return status == kToDo || status == kStarted; }
};

bool is_status(const std::string& status);
bool transition_allowed(const std::string& from, const std::string& to);

std::optional<Mission> find(Connection& db, const std::string& organization_id, const std::string& id);
// The same, or 404 INTROUVABLE.
Mission require(Connection& db, const std::string& organization_id, const std::string& id);

// A new mission, A_FAIRE. Its client and quote must be the organisation's and
// not anonymised, its field workers active field users of it (400
// LIEN_INVALIDE, SALARIE_INVALIDE); the hour becomes an instant in `time_zone`.
Mission create(Connection& db, const std::string& organization_id, const MissionInput& input,
               const std::string& time_zone, TimePoint now);

// Replaces what the owner typed, with the same checks as `create`; 409
// FERMEE once the mission is finished or cancelled.
Mission update(Connection& db, const Mission& mission, const MissionInput& input,
               const std::string& time_zone, TimePoint now);

// 400 STATUT_INVALIDE for an unknown status; 409 TRANSITION_INTERDITE when
// the table does not allow it. Starting sets `startedAt` once; finishing or
// cancelling sets `closedAt`, reopening clears it.
Mission change_status(Connection& db, const Mission& mission, const std::string& to, TimePoint now);

// The client was anonymised: the contact and the place of its missions,
// which name the person and where they live, are erased.
void forget_client_contact(Connection& db, const std::string& organization_id, const std::string& client_id,
                           TimePoint now);

// The owner has read the mission's reports: nothing waits for a look.
void mark_reviewed(Connection& db, const std::string& mission_id);

// Whether a user is one of the mission's field workers.
bool is_assigned(Connection& db, const std::string& mission_id, const std::string& user_id);

// The mission record of the owner's views: clientName, quoteNumber, the
// field workers' names, reportCount and toReview read here.
nlohmann::json mission_json(Connection& db, const Mission& mission);

}  // namespace ardoxa::missions
