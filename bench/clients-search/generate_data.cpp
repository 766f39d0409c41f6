// The data of bench/clients-search/run.sh, written with the service's own
// store code: the demonstration company (every module's demo records) grown
// to CLIENTS clients with French names, DOCUMENTS documents filed in the
// search index as their modules file them (numbers, amounts including VAT,
// states, the client they belong to), and, unless told otherwise, a second
// company with its own clients and documents. Prints nothing but errors;
// writes the rotating mix of queries to DIR/queries.txt, one per line.
//
//   ardoxa_clients_bench_data DIR CLIENTS DOCUMENTS [--one-company]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/services.h"
#include "ardoxa/rules/amounts/money.h"
#include "clock/iso_time.h"
#include "crypto/installation_secret.h"
#include "dev/holds.h"
#include "dev/mailbox.h"
#include "domains/clients/client_store.h"
#include "domains/domain_module.h"
#include "domains/search/search_index.h"
#include "domains/session/accounts.h"
#include "seed/demo_seed.h"
#include "store/migrations.h"

namespace ardoxa {
namespace {

// main migrates and seeds the database first, then fill_company tops up the client list and files
// documents drawn over it. It hands back a Filed with a sample of the numbers and amounts, which
// write_queries turns into queries that have a match. A single random generator is passed by
// reference to each helper that draws, so an added, removed or reordered draw changes what is
// generated after it. Several of the fixed queries spell names from the lists below, so the two
// must be changed together.
const std::vector<std::string> kFirstNames = {
    "Hélène", "Élise",  "Chloé",   "Zoé",     "Léa",      "Noé",     "Maëlle",   "Gaëlle", "Anaïs", "Loïc",
    "Jérôme", "Céline", "Raphaël", "Théo",    "Mathéo",   "Inès",    "Benoît",   "Agnès",  "Renée", "Valérie",
    "Émile",  "Joël",   "Aurélie", "Cécile",  "Frédéric", "Ophélie", "Timothée", "Noémie", "Jean",  "Marie",
    "Pierre", "Sophie", "Nicolas", "Camille", "Julien",   "Claire",  "Thomas",   "Manon",  "Hugo",  "Sarah"};
const std::vector<std::string> kLastNames = {
    "Bérard",    "Lefèvre",  "Garnier",  "Dubois",  "Martin",   "Bernard", "Durand", "Moreau",  "Faure",
    "Chevalier", "Rousseau", "Fontaine", "Mercier", "Blanc",    "Guérin",  "Boyer",  "Girard",  "André",
    "Lemaire",   "Rivière",  "Barbier",  "Brun",    "Gauthier", "Perrin",  "Morel",  "Roussel", "Mathieu",
    "Lambert",   "Bonnet",   "Caron",    "Noël",    "Meunier",  "Jacquet", "Léger",  "Renaud",  "Dupré",
    "Chabert",   "Nguyen",   "Lacroix",  "Collin",  "Vidal",    "Rolland", "Aubert", "Baron",   "Leclerc",
    "Marchand",  "Poirier",  "Besnard",  "Hébert",  "Thévenin", "Prévost", "Géraud", "Ménard",  "Carré"};
const std::vector<std::string> kTrades = {"Boulangerie", "Garage",    "SARL",  "Atelier", "Restaurant",
                                          "Cabinet",     "Pharmacie", "Hôtel", "SCI",     "Syndic"};
const std::vector<std::string> kTowns = {"Lyon",         "Villeurbanne",        "Vénissieux",
                                         "Écully",       "Caluire-et-Cuire",    "Oullins",
                                         "Bron",         "Tassin-la-Demi-Lune", "Décines-Charpieu",
                                         "Saint-Priest", "Vaulx-en-Velin",      "Sainte-Foy-lès-Lyon"};
const std::vector<std::string> kTitles = {
    "Pose de cuisine",   "Rénovation salle de bain",  "Dossier d'aide",
    "Escalier en chêne", "Remplacement des fenêtres", "Dressing sur mesure",
    "Parquet du séjour", "Bail commercial",           "Attestation"};

// What fill_company keeps from its run. Entry i of numbers and entry i of amounts belong to the
// same document, because they are pushed together.
struct Filed {
  std::vector<std::string> numbers;
  std::vector<long long> amounts;
  std::vector<std::string> names;
};

template <typename T>
const T& pick(std::mt19937& random, const std::vector<T>& list) {
  // Both bounds are included, hence size() - 1. The list must hold at least one element: on an
  // empty one the subtraction would wrap to the largest size_t.
  return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
}

// A private client's name, or one time in ten a business's.
std::pair<std::string, const char*> client_name(std::mt19937& random) {
  if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
    return {pick(random, kTrades) + " " + pick(random, kLastNames), clients::kProfessional};
  }
  return {pick(random, kFirstNames) + " " + pick(random, kLastNames), clients::kPrivate};
}

// Pads with zeros on the left and never cuts: padded(7, 3) gives "007", padded(123456, 5) stays
// "123456". The width is compared first because width - text.size() is unsigned and would wrap for
// a longer text.
std::string padded(long long number, int width) {
  std::string text = std::to_string(number);
  return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// The organisation's clients up to `count`, then `documents` documents spread
// over them.
Filed fill_company(Connection& db, const std::string& organization_id, int count, int documents,
                   TimePoint now, std::mt19937& random) {
  Filed filed;
  // Clients already in the company count towards `count`, so the loop adds just the difference,
  // and nothing when there are enough.
  std::vector<clients::Client> all = clients::list(db, organization_id, false);
  while (static_cast<int>(all.size()) < count) {
    clients::ClientInput input;
    const auto [name, kind] = client_name(random);
    input.name = name;
    input.kind = kind;
    input.city = pick(random, kTowns);
    // Five digits in all: a draw of 7 gives "69007".
    input.postal_code = "69" + padded(std::uniform_int_distribution<int>(1, 999)(random), 3);
    input.country = "FR";
    all.push_back(clients::create(db, organization_id, input, now));
    if (filed.names.size() < 200) filed.names.push_back(input.name);
  }
  // Built after the loop so that the range covers the new clients as well as the earlier ones. At
  // least one client must exist by now, or size() - 1 wraps.
  std::uniform_int_distribution<size_t> any_client(0, all.size() - 1);
  // In cents: 10 to 5 000 euros.
  std::uniform_int_distribution<long long> amount(1000, 500000);
  std::uniform_int_distribution<int> day(0, 364);
  for (int i = 0; i < documents; ++i) {
    const clients::Client& client = all[any_client(random)];
    // The kind follows a fixed cycle and is not drawn, so the proportions are exact over 20
    // documents. For example i = 37 gives kind 17, the credit note A-2025-00038.
    const int kind = i % 20;  // 9 quotes, 8 invoices, 1 credit note, 1 folder, 1 mission
    search_index::Record record{.organization_id = organization_id, .client_id = client.id};
    // i starts again at 0 for the second company; the first eight characters of the organisation's
    // id are what tells the two sets of record ids apart.
    record.record_id = "bench-" + organization_id.substr(0, 8) + "-" + std::to_string(i);
    record.changed_at = iso_utc(now - std::chrono::hours(24 * day(random)));
    record.detail = client.name;
    if (kind < 9) {
      record.group = "QUOTES";
      record.number = "D-2025-" + padded(i + 1, 5);
      // Kinds 0, 3 and 6 are accepted, three quotes out of nine.
      record.state = kind % 3 == 0 ? "ACCEPTE" : "EN_ATTENTE";
    } else if (kind < 18) {
      record.group = "INVOICES";
      // Numbers follow i whatever the kind, so quotes and invoices share one sequence and each has
      // gaps: i = 8 is D-2025-00009, i = 9 is F-2025-00010.
      record.number = (kind == 17 ? "A-2025-" : "F-2025-") + padded(i + 1, 5);
      // Among kinds 9 to 16 the even ones are paid and the odd ones still due, four of each.
      record.state = kind == 17 ? "AVOIR" : (kind % 2 == 0 ? "PAYEE" : "A_PAYER");
    } else {
      record.group = kind == 18 ? "FOLDERS" : "MISSIONS";
      record.state = kind == 18 ? "A_COMPLETER" : "A_FAIRE";
      record.words = pick(random, kTitles);
    }
    // Folders and missions leave the number unset, so they get no amount and take their title as
    // label.
    if (record.number) {
      record.label = *record.number;
      record.amount_cents = amount(random);
      // 97 shares no factor with 20, so the sample moves through the kinds instead of repeating
      // one: i = 0, 97 and 194 give D-2025-00001, A-2025-00098 and F-2025-00195. The six entries
      // write_queries uses need at least 486 documents.
      if (filed.numbers.size() < 50 && i % 97 == 0) {
        filed.numbers.push_back(*record.number);
        filed.amounts.push_back(*record.amount_cents);
      }
    } else {
      record.label = record.words;
    }
    search_index::put(db, record);
  }
  return filed;
}

void write_queries(const std::string& path, const Filed& filed) {
  std::ofstream out(path);
  // Names and words of names, two-letter starts, accents and capitals, numbers,
  // amounts, misses.
  for (const char* text :
       {"bérard", "garnier", "helene", "Lefèvre", "martin dub", "chabert", "NGUYEN", "fontaine"}) {
    out << text << "\n";
  }
  for (const char* text : {"ma", "le", "du", "be", "ch", "ro"}) out << text << "\n";
  for (const char* text : {"ÉLISE", "CHLOÉ", "gaëlle", "Noël", "Hébert", "THÉVENIN"}) out << text << "\n";
  for (size_t i = 0; i < filed.numbers.size() && i < 6; ++i) {
    // Odd positions drop the letter and its dash, so "A-2025-00098" is asked for as "2025-00098".
    out << (i % 2 ? filed.numbers[i].substr(2) : filed.numbers[i]) << "\n";
  }
  for (size_t i = 0; i < filed.amounts.size() && i < 6; ++i) {
    // Odd positions take the full text, even ones whole euros with the cents dropped by integer
    // division: 123456 cents is either "1 234,56 €" or "1234".
    out << (i % 2 ? rules::amounts::money_text(filed.amounts[i]) : std::to_string(filed.amounts[i] / 100))
        << "\n";
  }
  // None of these is among the generated data: its numbers carry the year 2025 and its amounts
  // stop at 5 000 euros.
  for (const char* text : {"zorglub", "qwxyz", "D-2031-0001", "99999,99"}) out << text << "\n";
}

}  // namespace
}  // namespace ardoxa

int main(int argc, char** argv) {
  using namespace ardoxa;
  if (argc < 4) {
    std::cerr << "usage: " << argv[0] << " DIR CLIENTS DOCUMENTS [--one-company]\n";
    return 2;
  }
  const std::string dir = argv[1];
  const int count = std::stoi(argv[2]);
  const int documents = std::stoi(argv[3]);
  // The flag is recognised as the fourth argument alone; any other text there keeps the second
  // company.
  const bool second_company = !(argc > 4 && std::string(argv[4]) == "--one-company");
  try {
    Database database(dir + "/ardoxa-devservice.sqlite3");
    const std::vector<DomainModule>& modules = domain_modules();
    std::vector<ModuleSchema> schemas;
    // Each schema points at its module's migrations, so `modules` must stay alive until migrate
    // returns.
    for (const DomainModule& module : modules) schemas.push_back({module.name, &module.migrations});
    migrate(database, schemas);
    Clock clock;
    // Receives what the mailbox and the seeding write, which keeps it off standard output.
    std::ostringstream quiet;
    Mailbox mailbox(clock, quiet);
    Holds holds;
    const std::string code_secret = installation_secret(dir);
    Services services{database, clock, mailbox, holds, code_secret};
    seed_demo(services, modules, quiet);

    // The fixed seed repeats the same draws from run to run with the same standard library.
    // Document dates still move, since they are counted back from the current time.
    std::mt19937 random(20260101);
    const TimePoint now = clock.now();
    const Filed filed = database.write([&](Connection& db) {
      // The demo owner's account leads to the organisation to fill. If it is not found, the
      // exception reaches the catch below and the program exits with 1.
      const auto owner = accounts::find_user_by_email(db, kDemoOwnerEmail);
      if (!owner) throw std::runtime_error("the demonstration company is missing");
      return fill_company(db, owner->organization_id, count, documents, now, random);
    });
    if (second_company) {
      database.write([&](Connection& db) {
        const std::string other = accounts::create_organization(db, "Ébénisterie Voisine", now);
        accounts::create_user(db, other, "ADMIN", "Voisin", std::string("voisin@ardoxa.test"), now);
        // Runs after the first company, so leaving it out changes none of the first company's
        // draws. Sizes are whole tenths, 25 becoming 2, and the returned sample is dropped: the
        // sampled queries come from the first company alone.
        fill_company(db, other, count / 10, documents / 10, now, random);
      });
    }
    write_queries(dir + "/queries.txt", filed);
  } catch (const std::exception& failure) {
    std::cerr << "generate_data: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
