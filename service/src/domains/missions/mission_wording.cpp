/*
 * Picks the French noun for a mission from the trade pack and derives from its gender and first
 * letter the article and participle ending that messages need.
 */
#include "domains/missions/mission_wording.h"

#include "ardoxa/rules/validation/simple_fields.h"

namespace ardoxa::missions {

MissionWords mission_words(const std::optional<std::string>& trade_pack) {
  if (trade_pack == "CHANTIER") return {"chantier", "chantiers", false};
  if (trade_pack == "INTERVENTION") return {"intervention", "interventions", true};
  if (trade_pack == "COMMANDE") return {"commande", "commandes", true};
  if (trade_pack == "DOSSIER") return {"dossier", "dossiers", false};
  // Reached without a pack and with an unknown one alike.
  return {"mission", "missions", true};
}

std::string MissionWords::definite() const {
  const char first = singular.empty() ? ' ' : singular[0];
  // An h counts as a vowel here, so a new word with an aspirated h would be wrongly elided.
  const bool elided = std::string("aeiouh").find(first) != std::string::npos;
  return (elided ? "l'" : feminine ? "la " : "le ") + singular;
}

// "08:05" is 485 minutes and gives "8 h 05"; text that is not an hour is returned unchanged.
std::string hour_text(const std::string& time) {
  const auto minutes = rules::ClockMinutes(time);
  if (!minutes) return time;
  const int m = *minutes % 60;
  return std::to_string(*minutes / 60) + " h " + (m < 10 ? "0" : "") + std::to_string(m);
}

std::string MissionWords::agreement() const { return feminine ? "e" : ""; }

}  // namespace ardoxa::missions
