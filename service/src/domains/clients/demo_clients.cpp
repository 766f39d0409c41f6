/*
 * Fills the demonstration company with a fixed list of clients, going through the same store
 * functions as the routes so that the search index is filled as well. The entries skip the
 * cleaning of request input, so they must be written in cleaned form: e-mail addresses in lower
 * case, and a nine-digit SIREN only beside the professional kind. The company's identifier and
 * time must be set in `demo` beforehand.
 */
#include "domains/clients/demo_clients.h"

#include "domains/clients/client_store.h"

namespace ardoxa::clients {

namespace {

// `key` is the suffix of the identifier's name: "jardin" is published as "client.jardin". Renaming
// a key breaks the seeds that look it up.
struct DemoClient {
  const char* key;
  // Filled by position in the entries below, in the field order of `ClientInput`, so reordering
  // that struct would silently swap texts here.
  ClientInput input;
  bool archived = false;
};

using std::nullopt;

// The list is built on the first call and kept, so the returned reference stays valid. Some
// entries leave out the e-mail address, the phone or the kind, which shows the screens with
// missing values.
const std::vector<DemoClient>& demo_clients() {
  static const std::vector<DemoClient> list = {
      {"berard",
       {"Hélène Bérard", "helene.berard@exemple.fr", "06 12 34 56 78", "14 rue Sainte-Hélène", nullopt,
        "69002", "Lyon", kPrivate, nullopt, "FR"}},
      {"garnier",
       {"Élise Garnier", "elise.garnier@exemple.fr", "06 45 18 72 09", "3 rue Francis-de-Pressensé", nullopt,
        "69100", "Villeurbanne", kPrivate, nullopt, "FR"}},
      {"rousseau",
       {"Emma Rousseau", "emma.rousseau@exemple.fr", "07 81 22 40 16", "27 montée des Forts", nullopt,
        "69300", "Caluire-et-Cuire", kPrivate, nullopt, "FR"}},
      {"lefevre",
       {"Boulangerie Lefèvre", "contact@boulangerie-lefevre.fr", "04 78 42 15 30", "52 rue de Marseille",
        nullopt, "69007", "Lyon", kProfessional, "412398760", "FR"}},
      {"jardin",
       {"Atelier Côté Jardin", "bonjour@cote-jardin.fr", "04 72 18 64 02", "8 chemin des Mouilles",
        "Bâtiment B", "69130", "Écully", kProfessional, "532189404", "FR"}},
      {"fourviere",
       {"Syndic Les Terrasses de Fourvière", "gestion@terrasses-fourviere.fr", "04 78 25 91 44",
        "5 place de Trion", nullopt, "69005", "Lyon", kProfessional, "812456770", "FR"}},
      {"nguyen",
       {"François Nguyen", nullopt, "06 72 90 33 51", "112 avenue Jean-Jaurès", nullopt, "69200",
        "Vénissieux", kPrivate, nullopt, "FR"}},
      {"chabert",
       {"Mathéo Chabert", "matheo.chabert@exemple.fr", "06 03 57 88 14", "9 rue de la République", nullopt,
        "69600", "Oullins", kPrivate, nullopt, "FR"}},
      {"dubois",
       {"Chloé Dubois", "chloe.dubois@exemple.fr", nullopt, "41 avenue de la République", nullopt, "69160",
        "Tassin-la-Demi-Lune", nullopt, nullopt, "FR"}},
      {"ainay",
       {"Restaurant Le Bouchon d'Ainay", "reservation@bouchon-ainay.fr", "04 78 37 20 61", "18 rue Sala",
        nullopt, "69002", "Lyon", kProfessional, "790345128", "FR"}},
      {"perrin",
       {"Zoé Perrin", "zoe.perrin@exemple.fr", "07 66 14 09 27", "6 rue Paul-Pic", nullopt, "69500", "Bron",
        kPrivate, nullopt, "FR"}},
      {"croix-rousse",
       {"Gîte de la Croix-Rousse", "contact@gite-croix-rousse.fr", "04 78 29 55 18", "23 rue d'Austerlitz",
        nullopt, "69004", "Lyon", kProfessional, "441200987", "FR"},
       true},
  };
  return list;
}

}  // namespace

void seed_demo_clients(Connection& db, Services&, DemoCompany& demo) {
  for (const DemoClient& entry : demo_clients()) {
    const Client client = create(db, demo.organization_id, entry.input, demo.now);
    // `create` inserts clients as current, so an archived one needs this second step; it also
    // updates the search entry.
    if (entry.archived) set_archived(db, client, true, demo.now);
    demo.ids[std::string("client.") + entry.key] = client.id;
  }
  // The count follows the list, 12 at present, but the single archived client is written into the
  // text, which must be changed by hand with the list.
  demo.notes.push_back("Clients : " + std::to_string(demo_clients().size()) +
                       " autour de Lyon, dont un archivé (Gîte de la Croix-Rousse).");
}

}  // namespace ardoxa::clients
