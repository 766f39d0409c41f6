/*
 * Builds one home card per row that finished_without_invoice returns for the scope's organisation,
 * and appends it to sources.cards without touching the cards already there. The card's action
 * carries the quote's id, its link the mission's id.
 */
#include "domains/missions/missions_to_invoice.h"

#include "domains/missions/mission_wording.h"
#include "domains/missions/quote_links.h"

namespace ardoxa::missions {

void add_missions_to_invoice(Connection& db, const home::HomeScope& scope, home::HomeSources& sources) {
  // The wording depends only on the trade pack, so it is read once, before the loop.
  const MissionWords words = mission_words(scope.trade_pack);
  for (const MissionToInvoice& done : finished_without_invoice(db, scope.organization_id)) {
    home::HomeCard card;
    card.family = "A_FACTURER";
    card.subjects = {"mission:" + done.mission_id};
    card.tone = "pending";
    card.title = {home::TitlePart::plain("À facturer : " + done.title)};
    card.text = "Terminé" + words.agreement() + ", devis " + done.quote_number + " accepté sans facture";
    card.action = {"Préparer la facture", {.screen = "facturer", .quote_id = done.quote_id}};
    card.link = home::CardAction{"Voir " + words.definite(), {.screen = "mission", .id = done.mission_id}};
    // The grouped wording names no single mission or quote, so its link opens the list without an
    // id.
    card.many = home::ManyVariant{
        {home::TitlePart::counted(words.singular + " à facturer", words.plural + " à facturer")},
        std::nullopt,
        {"Voir", {.screen = "missions"}}};
    sources.cards.push_back(card);
  }
}

}  // namespace ardoxa::missions
