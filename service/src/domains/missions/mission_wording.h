// The words a trade pack gives missions ("Chantier", "Intervention"…, and
// "Mission" without a pack), as the messages the service writes use them.
#pragma once

#include <optional>
#include <string>

namespace ardoxa::missions {

struct MissionWords {
  std::string singular;  // "chantier", lower case
  std::string plural;    // "chantiers"
  bool feminine = false;

  // "le chantier", "l'intervention", "la commande".
  std::string definite() const;
  // "" or "e": the agreement of a participle with the word.
  std::string agreement() const;
};

MissionWords mission_words(const std::optional<std::string>& trade_pack);

// A planned hour as the messages write it: "8 h 30" from "08:30".
std::string hour_text(const std::string& time);

}  // namespace ardoxa::missions
