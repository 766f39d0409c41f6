/*
 * Fills the demonstration company's inbox with requests. It first opens catalogue items to the
 * request page and sets up the link, the inbound address and the senders, all dated before the
 * oldest request. Each request then goes through `arrived`, which reads it at once where needed,
 * and some are moved on by opening, ignoring or quoting them. Times are offsets back from
 * `demo.now`, so the inbox looks recent whenever the seed runs. The catalogue must be seeded
 * beforehand, because items are found by their label.
 */
#include "domains/requests/demo_requests.h"

#include "domains/catalogue/catalogue_store.h"
#include "domains/requests/request_channels.h"
#include "domains/requests/request_handling.h"
#include "domains/requests/request_reading.h"
#include "domains/requests/request_store.h"

namespace ardoxa::requests {

namespace {

using std::chrono::hours;
using std::chrono::minutes;

// The items a customer can pick on the demo's request page.
constexpr const char* kOnRequestPage[] = {"Porte intérieure chêne 83 cm", "Pose de porte intérieure",
                                          "Parquet contrecollé chêne 14 mm", "Journée de pose de parquet",
                                          "Prise de mesures à domicile"};

bool on_request_page(const std::string& label) {
  for (const char* shown : kOnRequestPage) {
    if (label == shown) return true;
  }
  return false;
}

// Walks the whole list on each call, which suits a short demo catalogue. An unknown label gives an
// empty id, not an error, so a renamed item would leave the form line below without its link to
// the catalogue.
std::string item_id(Connection& db, const std::string& organization_id, const std::string& label) {
  for (const catalogue::Item& item : catalogue::list_items(db, organization_id, false)) {
    if (item.fields.label == label) return item.id;
  }
  return "";
}

// Brings a request in as of `at` and, if it is still waiting to be read, finishes the reading in
// the same call, so the seed does not depend on a later pass. The reading is given `now`, not
// `at`. A request that `arrive` leaves in another state is returned as it is.
Request arrived(Connection& db, const Arrival& arrival, TimePoint at, TimePoint now) {
  Request request = arrive(db, arrival, at);
  if (request.reading_state == kToRead) finish_reading(db, request, now);
  return request;
}

}  // namespace

void seed_demo_requests(Connection& db, Services&, DemoCompany& demo) {
  const std::string& org = demo.organization_id;
  const TimePoint now = demo.now;
  for (const catalogue::Item& item : catalogue::list_items(db, org, false)) {
    // Items already open to the page are skipped, so they are not written again.
    if (!on_request_page(item.fields.label) || item.fields.on_request_link) continue;
    // The fields are copied whole and one flag is changed, so label, price and the rest are passed
    // on as they were.
    catalogue::ItemFields fields = item.fields;
    fields.on_request_link = true;
    catalogue::update_item(db, item, fields, now - hours(24 * 30));
  }
  // The link and the address date from 20 days ago, ahead of the oldest request at 6 days, so no
  // request seems to come in before its channel existed.
  renew_link(db, org, now - hours(24 * 20));
  renew_inbound(db, org, now - hours(24 * 20));
  set_senders(db, org, {"camille.pro@menuiserie-demo.fr"});

  // Handled: a parquet for a known client (matched by her e-mail), and its quote.
  Request parquet = arrived(db,
                            {.organization_id = org,
                             .source = kFromLink,
                             .wanted = "Bonjour, après la cuisine, nous refaisons le séjour (environ 20 m²) "
                                       "et souhaitons un parquet chêne posé avant "
                                       "l'arrivée du bébé. Le sol actuel est un carrelage en bon état.",
                             .contact = {"Hélène Bérard", "helene.berard@exemple.fr", "06 12 34 56 78",
                                         "14 rue Sainte-Hélène\n69002 Lyon"},
                             .form_items = {{"Parquet contrecollé chêne 14 mm", "20", "m²",
                                             item_id(db, org, "Parquet contrecollé chêne 14 mm")},
                                            {"Journée de pose de parquet", "2", "jour(s)",
                                             item_id(db, org, "Journée de pose de parquet")}}},
                            now - hours(24 * 5 + 3), now);
  // The contact is saved exactly as the form gave it, and before the quote is made from the
  // request.
  save_contact(db, parquet, parquet.contact, now - hours(24 * 4));
  make_quote(db, parquet, now - hours(24 * 4));

  // Ignored: a canvasser.
  Request canvasser =
      arrived(db,
              {.organization_id = org,
               .source = kPasted,
               .wanted = "Bonjour,\nJe suis étudiant et je cherche un stage en menuiserie pour cet "
                         "été. Auriez-vous une place ?\nMerci, Lucas Perrin"},
              now - hours(24 * 6), now);
  // 24 * 6 - 2 is 142 hours ago, two hours after the arrival at 144. The offset counts backwards,
  // so a later event needs a smaller number.
  ignore(db, canvasser, now - hours(24 * 6 - 2));

  // Unwanted: a form filled by a canvassing robot.
  arrived(db,
          {.organization_id = org,
           .source = kFromLink,
           .wanted = "Gagnez 50 clients par mois grâce à notre référencement SEO garanti ! Cliquez ici pour "
                     "profiter de l'offre.",
           .contact = {"Agence WebBoost", "contact@webboost-seo.example", std::nullopt, std::nullopt}},
          now - hours(24 * 3 + 5), now);

  // Forwarded, with attachments and only a phone: "Appeler …". Opened already.
  Request cupboard = arrived(
      db,
      {.organization_id = org,
       .source = kFromEmail,
       .subject = "TR: Placard chambre",
       .wanted =
           "---------- Message transféré ---------\nDe : Paul Girard\nObjet : Placard chambre\n\n"
           "Bonjour,\nJe voudrais faire fabriquer un placard sur mesure dans la chambre du fond, sous la "
           "pente du toit. Je vous joins deux photos et un croquis avec les cotes.\nVous pouvez "
           "m'appeler au 06 12 34 56 78 en fin de journée.\nMerci d'avance\nPaul Girard",
       .attachments_count = 2},
      now - hours(24 * 2 + 4), now);
  // Opened four hours after it came in: 52 hours ago, then 48.
  open(db, cupboard, now - hours(24 * 2));

  // Red: something the catalogue does not know, a question to ask. Opened already.
  Request stairs = arrived(
      db,
      {.organization_id = org,
       .source = kFromEmail,
       .subject = "Escalier qui grince",
       .wanted = "Bonjour,\nNotre escalier en bois grince beaucoup et deux marches bougent. Pourriez-vous "
                 "passer le réparer ?\nCordialement,\nNathalie Roux\nnathalie.roux@exemple.fr\n"
                 "14 avenue Jean Jaurès\n69007 Lyon"},
      now - hours(24 + 6), now);
  // Opened six hours after it came in: 30 hours ago, then 24. As with the other e-mails here, the
  // contact is left out of the arrival and stands only in the text.
  open(db, stairs, now - hours(24));

  // Orange: handles to order first.
  arrived(
      db,
      {.organization_id = org,
       .source = kFromEmail,
       .subject = "Fwd: Poignées de porte",
       .wanted =
           "---------- Message transféré ---------\nDe : Marc Dubois <marc.dubois@exemple.fr>\n\n"
           "Bonjour,\nJe souhaite remplacer les poignées de mes portes : il me faudrait 4 x poignée de "
           "porte laiton, posées si possible ce mois-ci.\nTél : 04 78 52 63 11\nBien à vous,\nMarc Dubois"},
      now - hours(20), now);

  // Pasted while the assistant was away: to read yourself.
  set_assistant_online(db, false);
  Request pasted = arrived(
      db,
      {.organization_id = org,
       .source = kPasted,
       .wanted =
           "Bonjour Camille,\nSuite à notre appel, pouvez-vous passer voir la porte d'entrée qui frotte "
           "en bas ? Je suis là tous les matins.\nThierry Blanc\n06 33 21 45 87"},
      now - hours(5), now);
  open(db, pasted, now - hours(5));
  // Turned on again before the next arrival, which would otherwise also be handled with the
  // assistant away, and so that the demo is not left in that state.
  set_assistant_online(db, true);

  // Green: a new request with a proposed slot.
  arrived(db,
          {.organization_id = org,
           .source = kFromLink,
           .wanted = "Bonjour, je voudrais remplacer deux portes de chambre par des portes en chêne, pose "
                     "comprise.\nMerci !",
           .contact = {"Sophie Lambert", "sophie.lambert@exemple.fr", "06 45 78 12 30",
                       "27 rue des Capucins\n69001 Lyon"},
           .form_items = {{"Porte intérieure chêne 83 cm", "2", "pièce(s)",
                           item_id(db, org, "Porte intérieure chêne 83 cm")},
                          {"Pose de porte intérieure", "2", "forfait",
                           item_id(db, org, "Pose de porte intérieure")}}},
          now - minutes(90), now);
  // The count is written by hand and matches the eight `arrived` calls above; adding or removing a
  // request means changing it too.
  demo.notes.push_back("Demandes : 8 demandes, un lien de demande actif et une adresse de transfert.");
}

}  // namespace ardoxa::requests
