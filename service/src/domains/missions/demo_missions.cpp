#include "domains/missions/demo_missions.h"

#include "ardoxa/rules/validation/calendar_date.h"
#include "clock/local_date.h"
#include "domains/missions/delay_notice.h"
#include "domains/missions/mission_store.h"
#include "domains/session/accounts.h"

namespace ardoxa::missions {

namespace {

using std::chrono::hours;

std::string demo_zone(Connection& db, const DemoCompany& demo) {
  const auto company = accounts::find_organization(db, demo.organization_id);
  return company && company->time_zone ? *company->time_zone : accounts::kDefaultTimeZone;
}

}  // namespace

void seed_demo_missions(Connection& db, Services&, DemoCompany& demo) {
  const std::string zone = demo_zone(db, demo);
  const std::string today = local_date(demo.now, zone);

  MissionInput kitchen;
  kitchen.title = "Pose de la cuisine";
  kitchen.client_id = demo.ids.at("client.berard");
  kitchen.place = "14 rue Sainte-Hélène\n69002 Lyon";
  kitchen.contact_name = "Hélène Bérard";
  kitchen.contact_phone = "06 12 34 56 78";
  kitchen.scheduled_on = today;
  kitchen.start_time = "08:30";
  kitchen.duration_minutes = 240;
  kitchen.steps = {"Protéger les sols", "Monter les caissons", "Poser le plan de travail"};
  kitchen.instructions = "Code de l'immeuble : 4821B. Se garer dans la cour.";
  kitchen.assignees = {demo.field_user_id};
  const Mission first = create(db, demo.organization_id, kitchen, zone, demo.now);
  demo.ids["mission.cuisine"] = first.id;

  MissionInput stairs;
  stairs.title = "Métré de l'escalier";
  stairs.client_id = demo.ids.at("client.nguyen");
  stairs.place = "112 avenue Jean-Jaurès\n69200 Vénissieux";
  stairs.scheduled_on = today;
  demo.ids["mission.escalier"] = create(db, demo.organization_id, stairs, zone, demo.now).id;

  MissionInput shutters;
  shutters.title = "Réglage des volets";
  shutters.client_id = demo.ids.at("client.lefevre");
  shutters.place = "52 rue de Marseille\n69007 Lyon";
  shutters.scheduled_on = rules::AddDays(today, 1);
  shutters.start_time = "14:00";
  shutters.duration_minutes = 90;
  shutters.assignees = {demo.field_user_id};
  demo.ids["mission.volets"] = create(db, demo.organization_id, shutters, zone, demo.now).id;

  MissionInput bathroom;
  bathroom.title = "Rénovation de la salle de bains";
  bathroom.client_id = demo.ids.at("client.chabert");
  bathroom.place = "9 rue de la République\n69600 Oullins";
  bathroom.scheduled_on = rules::AddDays(today, -200);
  bathroom.ends_on = rules::AddDays(today, -195);
  const Mission old = create(db, demo.organization_id, bathroom, zone, demo.now - hours(24 * 200));
  change_status(db, change_status(db, old, kStarted, demo.now - hours(24 * 200)), kFinished,
                demo.now - hours(24 * 195));
  demo.ids["mission.salle-de-bains"] = old.id;

  const DelayNotice notice = delay_notice(db, first, demo.now);
  demo.ids["action.retard"] = notice.action_id;
  demo.notes.push_back(
      "Chantiers : deux aujourd'hui (la cuisine Bérard à 8 h 30, avec son message de retard à valider), "
      "un demain.");
}

}  // namespace ardoxa::missions
