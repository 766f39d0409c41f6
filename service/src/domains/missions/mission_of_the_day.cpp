/*
 * Finds the open missions whose planned days include the scope's today and feeds them to the home
 * sources. Each row found raises the count, and a row with a start time also becomes a card worded
 * with the trade pack's words. Cards are pushed in the order of the query, so by hour, then title,
 * then id.
 */
#include "domains/missions/mission_of_the_day.h"

#include "domains/missions/mission_wording.h"

namespace ardoxa::missions {

namespace {

std::string capitalised(std::string word) {
  // Only a plain a to z is raised; an accented first letter takes several bytes in UTF-8 and is
  // left as it is.
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

home::HomeCard card_of(const MissionWords& words, const std::string& id, const std::string& title,
                       const std::string& start_time, const std::optional<std::string>& client_name,
                       const std::optional<std::string>& place) {
  home::HomeCard card;
  card.family = "MISSION_DU_JOUR";
  card.subjects = {"mission:" + id};
  card.tone = "neutral";
  card.title = {
      home::TitlePart::plain(capitalised(words.singular) + " à " + hour_text(start_time) + " : " + title)};
  std::string text;
  if (client_name) text = *client_name;
  // The separator appears only after a client name: a client "Dupuis SA" and a place "3 rue
  // Haute\nLyon" give "Dupuis SA · 3 rue Haute".
  if (place) text += (text.empty() ? "" : " · ") + first_line(*place);
  if (!text.empty()) card.text = text;
  card.action = {"Prévenir d'un retard", {.screen = "prevenir", .mission_id = id}};
  card.link = home::CardAction{"Voir " + words.definite(), {.screen = "mission", .id = id}};
  const std::string e = words.agreement();
  card.many = home::ManyVariant{{home::TitlePart::counted(words.singular + " prévu" + e + " aujourd'hui",
                                                          words.plural + " prévu" + e + "s aujourd'hui")},
                                std::nullopt,
                                {"Voir", {.screen = "missions"}}};
  return card;
}

}  // namespace

void add_missions_of_the_day(Connection& db, const home::HomeScope& scope, home::HomeSources& sources) {
  // Without `ends_on` a mission lasts its single planned day. One planned from the 3rd to the 5th
  // matches on the 4th; an undated one never matches, since comparing NULL is not true.
  auto rows = db.prepare(
      "SELECT m.id, m.title, m.start_time, c.name, m.place FROM missions m "
      "LEFT JOIN clients c ON c.id = m.client_id AND c.organization_id = m.organization_id "
      "WHERE m.organization_id = ? AND m.status IN ('A_FAIRE', 'COMMENCEE') "
      "AND m.scheduled_on <= ? AND COALESCE(m.ends_on, m.scheduled_on) >= ? "
      "ORDER BY m.start_time IS NULL, m.start_time, m.title, m.id");
  rows.bind_all(scope.organization_id, scope.today, scope.today);
  const MissionWords words = mission_words(scope.trade_pack);
  while (rows.step()) {
    ++sources.missions_today;
    // Comes after the count, so a mission without an hour is still counted.
    if (rows.is_null(2)) continue;
    sources.cards.push_back(card_of(words, rows.text(0), rows.text(1), rows.text(2), rows.optional_text(3),
                                    rows.optional_text(4)));
  }
}

}  // namespace ardoxa::missions
