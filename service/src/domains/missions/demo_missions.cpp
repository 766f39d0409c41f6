/*
 * Fills the demonstration company with missions in varied states: planned, started, undated,
 * cancelled and finished. Each goes through the mission store's create and, where needed,
 * change_status, while add_report attaches generated photos and voice notes and accepted_quote
 * supplies a signed quote. Dates are counted from the company's local today, so the scene stays
 * current whenever it is seeded. The ids made here are left in demo.ids under fixed keys, and the
 * clients and users it names must already be there.
 */
#include "domains/missions/demo_missions.h"

#include "ardoxa/rules/validation/calendar_date.h"
#include "clock/iso_time.h"
#include "clock/local_date.h"
#include "clock/local_time.h"
#include "crypto/digest.h"
#include "crypto/random.h"
#include "domains/missions/delay_notice.h"
#include "domains/missions/demo_media.h"
#include "domains/missions/mission_store.h"
#include "domains/missions/report_store.h"
#include "domains/quotes/quote_outcomes.h"
#include "domains/quotes/quote_signing.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_sync.h"
#include "domains/quotes/quote_view.h"
#include "domains/session/accounts.h"

namespace ardoxa::missions {

namespace {

using std::chrono::hours;
using std::chrono::minutes;

// Falls back to the default zone both when the organisation is not found and when it has set none.
std::string demo_zone(Connection& db, const DemoCompany& demo) {
  const auto company = accounts::find_organization(db, demo.organization_id);
  return company && company->time_zone ? *company->time_zone : accounts::kDefaultTimeZone;
}

// Filled by position in the calls below, so the order of the fields matters. A photo variant of 0
// or more makes it a photo, and seconds is then ignored.
struct DemoReport {
  std::string author_id;
  TimePoint captured_at;
  int photo = -1;   // the variant of a photo; -1 for a voice note
  int seconds = 0;  // a voice note's length
};

// A report sent from the site, as the outbox would have sent it.
void add_report(Connection& db, const DemoCompany& demo, const Mission& mission, const DemoReport& sent) {
  // The same bytes are hashed, measured and stored, so the report's digest and size match its
  // content.
  const std::string bytes = sent.photo >= 0 ? demo_photo(sent.photo) : demo_voice_note(sent.seconds);
  Report report;
  report.id = new_uuid();
  report.organization_id = demo.organization_id;
  report.mission_id = mission.id;
  report.author_id = sent.author_id;
  report.kind = sent.photo >= 0 ? "PHOTO" : "VOCAL";
  report.content_type = sent.photo >= 0 ? "image/jpeg" : "audio/ogg";
  report.sha256 = sha256_hex(bytes);
  report.size = static_cast<long long>(bytes.size());
  report.captured_at = iso_utc(sent.captured_at);
  // Reception is set one minute after capture, so the two stamps differ as they would after a
  // short delay in sending.
  report.received_at = iso_utc(sent.captured_at + minutes(1));
  // Seconds become milliseconds, 42 giving 42000. A photo leaves the duration unset.
  if (sent.photo < 0) report.duration_ms = sent.seconds * 1000LL;
  insert_report(db, report, bytes);
}

// A quote signed and accepted by its client, through the quotes module's
// own signing (its number in the company's sequence, its rates frozen, its
// PDF) and acceptance; not invoiced yet.
std::string accepted_quote(Connection& db, const DemoCompany& demo, const std::string& client_id,
                           const std::vector<std::pair<std::string, long long>>& lines, TimePoint at) {
  // The steps are spaced around the given instant: written an hour before, signed at it, accepted
  // two hours after. The instant should thus lie more than two hours in the past for the
  // acceptance not to be in the future.
  quotes::DraftSync sync;
  sync.input.client_id = client_id;
  sync.input.validity_days = 30;
  for (const auto& [label, cents] : lines) {
    // The quantity is in thousandths, so 1000 is one unit and the line's price is its whole
    // amount.
    sync.input.lines.push_back({.catalog_item_id = std::nullopt,
                                .label = label,
                                .unit = "FORFAIT",
                                .qty_milli = 1000,
                                .unit_price_cents = cents,
                                .vat_category = "INTERMEDIAIRE"});
  }
  sync.local_draft_id = new_uuid();
  const TimePoint written = at - std::chrono::hours(1);
  sync.edited_at = iso_utc(written);
  const std::string id = quotes::create_or_repeat(db, demo.organization_id, sync, written);
  // The draft is read back because signing is given its stored stamp and its total with VAT,
  // computed from the rates read for the signing instant.
  const auto draft = quotes::find_quote(db, demo.organization_id, id);
  const quotes::QuoteFigures figures =
      quotes::stored_figures(*draft, quotes::quote_reading(db, demo.organization_id, at));
  quotes::sign_quote(db, demo.organization_id, id, {draft->updated_at, figures.total_ttc_cents}, at);
  quotes::accept_quote(db, demo.organization_id, id, at + std::chrono::hours(2));
  return id;
}

// The instant of `time` ("HH:MM") on `date` in the zone.
TimePoint at(const std::string& date, int hour, int minute, const std::string& zone) {
  // local_instant takes minutes since midnight: 8 h 10 is passed as 490. Its result is
  // dereferenced at once, so the date and time must be ones it can resolve in the zone.
  return *local_instant(date, hour * 60 + minute, zone);
}

}  // namespace

void seed_demo_missions(Connection& db, Services&, DemoCompany& demo) {
  const std::string zone = demo_zone(db, demo);
  const std::string today = local_date(demo.now, zone);
  const std::string karim = demo.field_user_id;
  // Lookups with at throw when a key is absent, so a client or user that was not seeded first
  // stops the seeding here instead of giving a mission without one.
  const std::string ines = demo.ids.at("user.ines");
  // Days are counted on the local calendar: day(-2) is the day before yesterday and day(1)
  // tomorrow.
  const auto day = [&](int offset) { return rules::AddDays(today, offset); };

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
  kitchen.assignees = {karim};
  // The mission is kept, not just its id, because the delay notice at the end is prepared from it.
  const Mission first = create(db, demo.organization_id, kitchen, zone, demo.now);
  demo.ids["mission.cuisine"] = first.id;

  MissionInput stairs;
  stairs.title = "Métré de l'escalier";
  stairs.client_id = demo.ids.at("client.nguyen");
  stairs.place = "112 avenue Jean-Jaurès\n69200 Vénissieux";
  stairs.contact_name = "François Nguyen";
  stairs.contact_phone = "06 72 90 33 51";
  // Planned for today without a start time, so this mission has a day but no hour.
  stairs.scheduled_on = today;
  stairs.steps = {"Mesurer la trémie", "Relever la hauteur à monter", "Photographier le départ"};
  stairs.instructions = "M. Nguyen est là à partir de 14 h. Prévoir le laser.";
  stairs.assignees = {ines};
  demo.ids["mission.escalier"] = create(db, demo.organization_id, stairs, zone, demo.now).id;

  MissionInput shutters;
  shutters.title = "Réglage des volets";
  shutters.client_id = demo.ids.at("client.lefevre");
  shutters.place = "52 rue de Marseille\n69007 Lyon";
  shutters.contact_name = "Nathalie Lefèvre";
  shutters.contact_phone = "04 78 42 15 30";
  shutters.scheduled_on = day(1);
  shutters.start_time = "14:00";
  shutters.duration_minutes = 90;
  shutters.steps = {"Régler les gonds", "Graisser les espagnolettes"};
  shutters.instructions = "Passer par l'arrière-boutique, la boulangerie reste ouverte.";
  shutters.assignees = {karim};
  demo.ids["mission.volets"] = create(db, demo.organization_id, shutters, zone, demo.now).id;

  // Spread over five days, started two days ago, with its reports from the site.
  MissionInput floor;
  floor.title = "Parquet du séjour";
  floor.client_id = demo.ids.at("client.garnier");
  floor.place = "3 rue Francis-de-Pressensé\n2e étage, porte gauche\n69100 Villeurbanne";
  floor.contact_name = "Élise Garnier";
  floor.contact_phone = "06 45 18 72 09";
  floor.scheduled_on = day(-2);
  floor.ends_on = day(2);
  floor.steps = {"Déposer l'ancienne moquette", "Poser la sous-couche", "Poser le parquet contrecollé",
                 "Reposer les plinthes"};
  floor.instructions = "Clés chez la gardienne. Évacuer les chutes chaque soir.";
  floor.assignees = {karim, ines};
  // Creation 72 hours back falls before the start at 8 h 10 two days ago, whatever the hour is
  // now, so the history stays in order.
  const Mission floor_job =
      change_status(db, create(db, demo.organization_id, floor, zone, demo.now - hours(72)), kStarted,
                    at(day(-2), 8, 10, zone));
  demo.ids["mission.parquet"] = floor_job.id;
  add_report(db, demo, floor_job, {karim, at(day(-2), 9, 5, zone), 0});
  // The -1 makes this a voice note, and 42 is its length in seconds.
  add_report(db, demo, floor_job, {karim, at(day(-2), 16, 40, zone), -1, 42});
  add_report(db, demo, floor_job, {ines, at(day(-1), 11, 20, zone), 1});
  add_report(db, demo, floor_job, {karim, at(day(-1), 17, 15, zone), 2});
  // Seeded early in the day, this photo would have been taken in the future, so it is added only
  // once 9 h 30 has passed.
  if (at(today, 9, 30, zone) < demo.now) add_report(db, demo, floor_job, {karim, at(today, 9, 30, zone), 3});

  MissionInput door;
  door.title = "Remplacement d'une porte intérieure";
  door.client_id = demo.ids.at("client.perrin");
  door.place = "6 rue Paul-Pic\n69500 Bron";
  door.contact_name = "Zoé Perrin";
  door.contact_phone = "07 66 14 09 27";
  // No date is set for this one, which makes it the mission still to be planned.
  door.steps = {"Déposer l'ancienne porte", "Poser le bloc-porte chêne 83 cm", "Poser la poignée laiton"};
  door.instructions = "Date à fixer avec la cliente quand la porte est livrée.";
  door.assignees = {karim};
  demo.ids["mission.porte"] = create(db, demo.organization_id, door, zone, demo.now - hours(24 * 5)).id;

  MissionInput window;
  window.title = "Ajustement d'une fenêtre";
  window.client_id = demo.ids.at("client.ainay");
  window.place = "18 rue Sala\n69002 Lyon";
  window.contact_name = "Julien, en cuisine";
  window.contact_phone = "04 78 37 20 61";
  // Its day is three days past and its status is left as created, so it shows a mission that is
  // overdue and still open.
  window.scheduled_on = day(-3);
  window.steps = {"Raboter l'ouvrant", "Changer le joint"};
  window.instructions = "Avant 11 h, le service commence à midi.";
  window.assignees = {karim};
  demo.ids["mission.fenetre"] = create(db, demo.organization_id, window, zone, demo.now - hours(24 * 10)).id;

  MissionInput cupboard;
  cupboard.title = "Dépose d'un placard";
  cupboard.client_id = demo.ids.at("client.rousseau");
  cupboard.place = "27 montée des Forts\n69300 Caluire-et-Cuire";
  cupboard.contact_name = "Emma Rousseau";
  cupboard.contact_phone = "07 81 22 40 16";
  cupboard.scheduled_on = day(5);
  cupboard.start_time = "09:00";
  cupboard.duration_minutes = 180;
  cupboard.steps = {"Vider et démonter le placard", "Reboucher les fixations"};
  cupboard.instructions = "La cliente a finalement choisi de garder le placard.";
  cupboard.assignees = {ines};
  // Created four days ago and cancelled one day ago, while its planned day is still five days
  // ahead.
  demo.ids["mission.placard"] =
      change_status(db, create(db, demo.organization_id, cupboard, zone, demo.now - hours(24 * 4)),
                    kCancelled, demo.now - hours(24))
          .id;

  // Finished, from a quote accepted by the client and not invoiced yet.
  MissionInput skirting;
  skirting.title = "Pose de plinthes chêne";
  skirting.client_id = demo.ids.at("client.dubois");
  // The quote must exist before the mission, which carries its id. Signed twenty days ago, it
  // comes before the mission's creation twelve days ago and the work six days ago.
  skirting.quote_id = accepted_quote(
      db, demo, *skirting.client_id,
      {{"Plinthes chêne 70 mm, fournies et posées", 68000}, {"Vernis vitrificateur satiné", 9500}},
      at(day(-20), 18, 0, zone));
  demo.ids["quote.dubois"] = *skirting.quote_id;
  skirting.place = "41 avenue de la République\n69160 Tassin-la-Demi-Lune";
  skirting.contact_name = "Chloé Dubois";
  skirting.scheduled_on = day(-6);
  skirting.start_time = "08:00";
  skirting.duration_minutes = 300;
  skirting.steps = {"Couper les plinthes", "Coller et pointer", "Joints au mastic"};
  skirting.instructions = "Plinthes chêne 70 mm, à vernir sur place.";
  skirting.assignees = {ines};
  Mission skirting_job = create(db, demo.organization_id, skirting, zone, demo.now - hours(24 * 12));
  // The returned mission replaces the old copy, so the later steps work from the started one. The
  // reports at 12 h 40 and 13 h 02 fall between the start at 8 h 05 and the end at 13 h 10.
  skirting_job = change_status(db, skirting_job, kStarted, at(day(-6), 8, 5, zone));
  add_report(db, demo, skirting_job, {ines, at(day(-6), 12, 40, zone), 4});
  add_report(db, demo, skirting_job, {ines, at(day(-6), 13, 2, zone), -1, 18});
  change_status(db, skirting_job, kFinished, at(day(-6), 13, 10, zone));
  // Marked as reviewed after it is finished, so that it does not stand as finished work still to
  // be looked at.
  mark_reviewed(db, skirting_job.id);
  demo.ids["mission.plinthes"] = skirting_job.id;

  // Finished long ago: its photos are due for erasure (the home's notice).
  MissionInput bathroom;
  bathroom.title = "Rénovation de la salle de bains";
  bathroom.client_id = demo.ids.at("client.chabert");
  bathroom.place = "9 rue de la République\n69600 Oullins";
  bathroom.contact_name = "Mathéo Chabert";
  bathroom.contact_phone = "06 03 57 88 14";
  bathroom.scheduled_on = day(-200);
  bathroom.ends_on = day(-195);
  bathroom.steps = {"Déposer la baignoire", "Poser le meuble vasque", "Habiller le coffrage"};
  bathroom.instructions = "Couper l'eau au compteur dans le placard de l'entrée.";
  bathroom.assignees = {karim};
  const Mission old = create(db, demo.organization_id, bathroom, zone, demo.now - hours(24 * 200));
  const Mission old_started = change_status(db, old, kStarted, demo.now - hours(24 * 200));
  // Three photos a day, at 9 h 15, 12 h 15 and 15 h 15. The last, i = 13, falls on day -200 + 4 =
  // -196 at 12 h 15. Variants 5 to 18 do not repeat the 0 to 4 used above.
  for (int i = 0; i < 14; ++i) {
    add_report(db, demo, old_started, {karim, at(day(-200 + i / 3), 9 + (i % 3) * 3, 15, zone), 5 + i});
  }
  change_status(db, old_started, kFinished, demo.now - hours(24 * 195));
  mark_reviewed(db, old.id);
  demo.ids["mission.salle-de-bains"] = old.id;

  // This goes through the same checks as a real request: the kitchen mission must be open and
  // planned today, and its client must have an e-mail, or the call throws and the seeding stops.
  const DelayNotice notice = delay_notice(db, first, demo.now);
  demo.ids["action.retard"] = notice.action_id;
  // The counts are fixed text, to be changed by hand with the missions above. The five open ones
  // are the kitchen, shutters, floor, door and window; the two are the stairs and the floor, which
  // both workers share.
  demo.notes.push_back(
      "Chantiers : deux aujourd'hui (la cuisine Bérard à 8 h 30, avec son message de retard à valider), "
      "un demain, le parquet Garnier commencé avec ses photos et un vocal, un sans date, un terminé "
      "dont le devis accepté reste à facturer, un annulé. Karim en a cinq en cours, Inès deux.");
}

}  // namespace ardoxa::missions
