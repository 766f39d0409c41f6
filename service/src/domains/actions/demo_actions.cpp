/*
 * Seeds two e-mails for the demonstration company through prepare(), dated back from demo.now. The
 * first is left as prepare() returns it; the second is then turned by a direct UPDATE into a
 * refused send. Both ids are stored in demo.ids under fixed keys, and one line describing the pair
 * is added to demo.notes.
 */
#include "domains/actions/demo_actions.h"

#include "clock/iso_time.h"
#include "domains/actions/actions_engine.h"

namespace ardoxa::actions {

namespace {

using nlohmann::json;
using std::chrono::hours;

}  // namespace

void seed_demo_actions(Connection& db, Services&, DemoCompany& demo) {
  // 72 hours is the "3 jours" written out in the note below, so the two change together.
  const Action waiting = prepare(db, demo.organization_id, kEmail,
                                 {{"to", "elise.garnier@exemple.fr"},
                                  {"toName", "Élise Garnier"},
                                  {"subject", "Votre parquet : la date de pose"},
                                  {"text",
                                   "Bonjour Madame Garnier,\n\nLe parquet en chêne est arrivé à l'atelier. "
                                   "Nous pouvons venir le poser la semaine prochaine, le mardi ou le jeudi, "
                                   "à partir de 8 h.\n\nDites-nous ce qui vous arrange.\n\n"
                                   "Bien cordialement,\nCamille — Menuiserie Démo"}},
                                 demo.now - hours(72));
  demo.ids["action.garnier"] = waiting.id;

  const Action refused =
      prepare(db, demo.organization_id, kEmail,
              {{"to", "emma.rousseau@exemple.fr"},
               {"toName", "Emma Rousseau"},
               {"subject", "Vos placards : les mesures prises"},
               {"text",
                "Bonjour Madame Rousseau,\n\nVoici les mesures relevées hier pour les placards "
                "de l'entrée : 2,40 m de haut sur 1,85 m de large.\n\n"
                "Le devis suit dans la semaine.\n\nBien cordialement,\nCamille — Menuiserie Démo"}},
              demo.now - hours(26));
  // The outcome is written straight into the row, with no send attempted. Times stay in order:
  // prepared 26 hours before demo.now, due and updated at 25 hours before, one hour later.
  db.prepare(
        "UPDATE actions SET status = 'FAILED', outcome = 'REFUSE', execute_at = ?, updated_at = ? WHERE id = "
        "?")
      .bind_all(iso_utc(demo.now - hours(25)), iso_utc(demo.now - hours(25)), refused.id)
      .run();
  demo.ids["action.rousseau"] = refused.id;
  demo.notes.push_back(
      "Actions : un email à valider préparé il y a 3 jours (Élise Garnier), un envoi refusé (Emma "
      "Rousseau).");
}

}  // namespace ardoxa::actions
