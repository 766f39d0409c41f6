/*
 * Gives the demonstration company something to show on its home: one notice with two lines, due 12
 * days after its local today, and a month's usage of the assistant. The mission
 * "mission.salle-de-bains" must already be in demo.ids when this runs.
 */
#include "domains/home/demo_home.h"

#include "ardoxa/rules/validation/calendar_date.h"
#include "clock/local_date.h"
#include "clock/local_time.h"
#include "crypto/random.h"
#include "domains/home/ai_budget.h"
#include "domains/home/conservation_notices.h"
#include "domains/session/accounts.h"

namespace ardoxa::home {

void seed_demo_home(Connection& db, Services&, DemoCompany& demo) {
  const auto company = accounts::find_organization(db, demo.organization_id);
  const std::string zone = company && company->time_zone ? *company->time_zone : accounts::kDefaultTimeZone;
  const std::string today = local_date(demo.now, zone);
  // The folders are not kept by this service yet: the folder line names one to come.
  add_notice(db, demo.organization_id, rules::AddDays(today, 12),
             {{"PHOTOS", demo.ids.at("mission.salle-de-bains"), "Rénovation de la salle de bains", 14},
              {"DOSSIER", new_uuid(), "Aide à la rénovation — Garnier", std::nullopt}},
             demo.now);
  // 2000 * 85 / 100 is 1700 centimes, which budget_json() reports as 8500 and ALERTE. The usage is
  // set and not added to, so an earlier figure for the month is replaced.
  set_usage(db, demo.organization_id, local_month(demo.now, zone), kMonthlyCapCentimes * 85 / 100);
  demo.notes.push_back(
      "Accueil : des fichiers anciens à effacer dans 12 jours, le budget de l'assistant à 85 %.");
}

}  // namespace ardoxa::home
