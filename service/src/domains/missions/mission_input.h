// What a creation or a change of mission sends, cleaned and checked. Codes
// (400): TITRE_INVALIDE, LIEU_INVALIDE, CONTACT_INVALIDE, TELEPHONE_INVALIDE,
// DATE_INVALIDE, ETAPES_INVALIDES, CONSIGNES_INVALIDES, SALARIES_INVALIDES,
// HEURE_INVALIDE, DUREE_INVALIDE, IDENTIFIANT_INVALIDE, then the rules
// across fields: HEURE_SANS_DATE, DUREE_SANS_HEURE, DERNIER_JOUR_SANS_DATE,
// DERNIER_JOUR_HORS_LIMITES, DERNIER_JOUR_AVEC_HEURE.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "http/json_body.h"

namespace ardoxa::missions {

struct MissionInput {
  std::string title;
  std::optional<std::string> client_id;
  std::optional<std::string> quote_id;
  std::optional<std::string> place;
  std::optional<std::string> contact_name;
  std::optional<std::string> contact_phone;
  std::optional<std::string> scheduled_on;  // "AAAA-MM-JJ"
  std::vector<std::string> steps;
  std::optional<std::string> instructions;
  std::vector<std::string> assignees;     // user ids
  std::optional<std::string> start_time;  // "HH:MM"
  std::optional<long long> duration_minutes;
  std::optional<std::string> ends_on;  // "AAAA-MM-JJ"
};

// The body read whole (an unknown key is refused) before any value is checked.
MissionInput read_mission_input(JsonBody& body);

}  // namespace ardoxa::missions
