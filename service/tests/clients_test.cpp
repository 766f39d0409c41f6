// The clients of an organisation over HTTP: the input cleaned or refused
// (nothing stored when refused), the states active, archived and anonymised,
// the list with summaries, the client page and its sections, the company wall.
#include <gtest/gtest.h>

#include "clock/iso_time.h"
#include "domains/clients/client_overview.h"
#include "domains/clients/client_store.h"
#include "domains/search/search_index.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// A body that creation and update both accept as it stands. It carries no siren, since a siren on
// a PARTICULIER is refused with SIREN_RESERVE_PROFESSIONNEL. The tests also use it as the valid
// body of requests that must fail for another reason, such as a state, an id or a role.
const json kDupont = {{"name", "Jean Dupont"}, {"email", "jean@exemple.fr"}, {"kind", "PARTICULIER"}};

// gtest builds a new fixture object for each TEST_F, so no test sees another's service, owner or
// clients, and the exact list sizes below rely on that. The helpers act as owner_. A test that
// needs another identity, or the error code of a refusal, calls service_ itself.
class Clients : public ::testing::Test {
protected:
  void SetUp() override { owner_ = service_.new_owner("owner@clients.fr", "Menuiserie Test"); }

  // The answer holds the client's record plus a serverTime beside its members, so a caller that
  // compares it with a record from the list or the overview erases serverTime first. EXPECT only
  // records a failed status, and the helper still returns the data.
  json create(const json& body) {
    const Answer answer = service_.call("POST", "/clients", body, owner_);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data();
  }

  // The query is appended as it is, so it must bring its own question mark, as in "?archived=1".
  json list(const std::string& query = "") {
    const Answer answer = service_.call("GET", "/clients" + query, std::nullopt, owner_);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data();
  }

  // Gives only the status, which is enough for the 204 of a state change. It sends an empty JSON
  // object as the body.
  int action(const std::string& id, const std::string& what) {
    return service_.call("POST", "/clients/" + id + "/" + what, json::object(), owner_).status;
  }

  // The requests carry a token and never name the company, but the search index and the clients
  // functions called directly below take its id.
  std::string organization_id() {
    return service_.call("GET", "/me", std::nullopt, owner_).data()["organization"]["id"];
  }

  TestService service_;
  std::string owner_;
};

// Each case runs twice, as a creation and as an update of one existing client, so its body has to
// give the same result through both routes.
struct InputCase {
  const char* what;
  json body;
  // The record saved (only the members named), or the refusal's code.
  json saved;
  // The loop chooses its checks by whether this is empty, and the final count of clients takes
  // each empty one as a creation that succeeded.
  std::string refused;
};

// Sends each body by POST and by PUT, and compares either the named members of the saved record or
// the error code. After a refused pair it reads the existing client again, and at the end it
// counts the clients to show that no refused POST added one.
TEST_F(Clients, InputIsCleanedOrRefusedOnCreationAndUpdate) {
  // The figures sit on the edge of a rule. 412398760 has a Luhn sum of 40, a multiple of 10, and
  // 412398761 has 41. The long e-mail is 250 letters plus the 5 characters of "@b.fr", so 255. The
  // default values hold for the update too: the existing client starts with an e-mail, yet a PUT
  // that leaves the member out must read back null.
  const std::vector<InputCase> cases = {
      {"name trimmed, tabs become spaces", {{"name", "  Jean\tDupont  "}}, {{"name", "Jean Dupont"}}, ""},
      {"defaults: null fields, country FR",
       {{"name", "Zoé"}},
       {{"email", nullptr},
        {"kind", nullptr},
        {"siren", nullptr},
        {"country", "FR"},
        {"archived", false},
        {"anonymizedAt", nullptr}},
       ""},
      {"e-mail trimmed and lower-cased",
       {{"name", "Léa"}, {"email", "  Lea.Martin@Exemple.FR "}},
       {{"email", "lea.martin@exemple.fr"}},
       ""},
      {"empty optional texts become null",
       {{"name", "Léa"}, {"email", "  "}, {"phone", ""}, {"city", " "}, {"addressLine2", ""}, {"siren", " "}},
       {{"email", nullptr},
        {"phone", nullptr},
        {"city", nullptr},
        {"addressLine2", nullptr},
        {"siren", nullptr}},
       ""},
      {"a SIREN typed in three groups is kept as 9 digits",
       {{"name", "Boulangerie"}, {"kind", "PROFESSIONNEL"}, {"siren", "412 398 760"}},
       {{"siren", "412398760"}},
       ""},
      {"a foreign postal code and country",
       {{"name", "Hans"}, {"postalCode", "D-10115"}, {"country", "DE"}},
       {{"postalCode", "D-10115"}, {"country", "DE"}},
       ""},
      {"a line break in the name", {{"name", "Jean\nDupont"}}, {}, "NOM_CLIENT_INVALIDE"},
      {"a carriage return in the name", {{"name", "Jean\r\nDupont"}}, {}, "NOM_CLIENT_INVALIDE"},
      {"a blank name", {{"name", "   "}}, {}, "NOM_CLIENT_INVALIDE"},
      {"a name of 121 characters", {{"name", std::string(121, 'a')}}, {}, "NOM_CLIENT_INVALIDE"},
      {"a C1 character in the name", {{"name", "Jean\u0085"}}, {}, "NOM_CLIENT_INVALIDE"},
      {"no name", {{"email", "a@b.fr"}}, {}, "CHAMP_MANQUANT"},
      {"a malformed e-mail", {{"name", "Léa"}, {"email", "lea@"}}, {}, "EMAIL_INVALIDE"},
      {"an e-mail of 255 characters",
       {{"name", "Léa"}, {"email", std::string(250, 'a') + "@b.fr"}},
       {},
       "EMAIL_INVALIDE"},
      {"a phone of 21 characters",
       {{"name", "Léa"}, {"phone", std::string(21, '1')}},
       {},
       "TELEPHONE_INVALIDE"},
      {"an address of 121 characters",
       {{"name", "Léa"}, {"addressLine1", std::string(121, 'a')}},
       {},
       "ADRESSE_INVALIDE"},
      {"a second address line with a control character",
       {{"name", "Léa"}, {"addressLine2", "a\u0007"}},
       {},
       "ADRESSE_INVALIDE"},
      {"a postal code of 11 characters",
       {{"name", "Léa"}, {"postalCode", "12345678901"}},
       {},
       "CODE_POSTAL_INVALIDE"},
      {"a city of 81 characters", {{"name", "Léa"}, {"city", std::string(81, 'a')}}, {}, "VILLE_INVALIDE"},
      {"an unknown kind", {{"name", "Léa"}, {"kind", "ENTREPRISE"}}, {}, "TYPE_CLIENT_INVALIDE"},
      {"a SIREN failing the Luhn check",
       {{"name", "SARL"}, {"kind", "PROFESSIONNEL"}, {"siren", "412398761"}},
       {},
       "SIREN_INVALIDE"},
      {"a SIREN of 8 digits",
       {{"name", "SARL"}, {"kind", "PROFESSIONNEL"}, {"siren", "41239876"}},
       {},
       "SIREN_INVALIDE"},
      {"a SIREN on a private client",
       {{"name", "Léa"}, {"kind", "PARTICULIER"}, {"siren", "412398760"}},
       {},
       "SIREN_RESERVE_PROFESSIONNEL"},
      {"a SIREN on a client of no kind yet",
       {{"name", "Léa"}, {"siren", "412398760"}},
       {},
       "SIREN_RESERVE_PROFESSIONNEL"},
      {"a country in lower case", {{"name", "Léa"}, {"country", "fr"}}, {}, "PAYS_INVALIDE"},
      {"an unknown key", {{"name", "Léa"}, {"archived", true}}, {}, "CHAMP_INCONNU"},
      {"a value of the wrong type", {{"name", "Léa"}, {"phone", 612345678}}, {}, "TYPE_INVALIDE"},
  };
  // Made before the loop so that each PUT has a target. It is the one client added to the accepted
  // cases in the last count.
  const std::string existing = create(kDupont)["id"];
  // Reads the client through the list, not from an answer of the route under test, so the
  // comparison is on what the service kept. It gives a null json if the client is not in the list
  // of active clients.
  auto stored = [&] {
    const json clients = list()["clients"];
    const auto found =
        std::find_if(clients.begin(), clients.end(), [&](const json& x) { return x["id"] == existing; });
    return found == clients.end() ? json() : *found;
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken again for each case, because the PUT of an accepted case changes this client.
    const json before = stored();
    for (const bool creating : {true, false}) {
      const Answer answer = creating ? service_.call("POST", "/clients", c.body, owner_)
                                     : service_.call("PUT", "/clients/" + existing, c.body, owner_);
      if (!c.refused.empty()) {
        EXPECT_EQ(answer.status, 400) << answer.body;
        EXPECT_EQ(answer.error(), c.refused);
        // Goes on to the PUT after a refused POST, so both routes are checked, and skips the
        // record checks, which need a saved client.
        continue;
      }
      // ASSERT ends the test here, as the lines below would read a record that a failed answer
      // does not have.
      ASSERT_EQ(answer.status, 200) << answer.body;
      const json record = answer.data();
      // Only the members named in the case are compared, so a case can stay on one rule and leave
      // the rest of the record open.
      for (const auto& [member, value] : c.saved.items()) EXPECT_EQ(record[member], value) << member;
      if (creating) {
        EXPECT_NE(record["id"], existing);
      } else {
        EXPECT_EQ(record["id"], existing);
      }
    }
    // A refusal stored nothing: the existing client is unchanged (and the count below has no new one).
    if (!c.refused.empty()) {
      EXPECT_EQ(stored(), before);
    }
  }
  // One creation per accepted case, plus the first client.
  const size_t accepted =
      std::count_if(cases.begin(), cases.end(), [](const InputCase& c) { return c.refused.empty(); });
  // Six cases are accepted, so 7 clients are expected: six creations and the first client. The
  // PUTs all go to that first client and add none.
  EXPECT_EQ(list()["clients"].size(), accepted + 1);
}

// Takes one client through archive, restore and anonymise in that order. Anonymising has to come
// last, since no action or update is accepted after it.
TEST_F(Clients, ArchivingRestoringAndAnonymisingFollowTheStates) {
  const json created = create({{"name", "Hélène Bérard"},
                               {"email", "helene@exemple.fr"},
                               {"phone", "0612345678"},
                               {"addressLine1", "14 rue Sainte-Hélène"},
                               {"postalCode", "69002"},
                               {"city", "Lyon"},
                               {"kind", "PROFESSIONNEL"},
                               {"siren", "412398760"}});
  const std::string id = created["id"];
  // Tells whether the client is in the list that the query selects. The checks below use it on
  // both lists, because an active client must be missing from the archived one and the other way
  // round.
  auto in = [&](const std::string& query) {
    const json clients = list(query)["clients"];
    return std::any_of(clients.begin(), clients.end(), [&](const json& c) { return c["id"] == id; });
  };
  EXPECT_TRUE(in(""));
  EXPECT_FALSE(in("?archived=1"));

  // Active ⇄ archived; repeating either succeeds and changes nothing.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(action(id, "archive"), 204);
  EXPECT_FALSE(in(""));
  EXPECT_TRUE(in("?archived=1"));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(action(id, "restore"), 204);
  EXPECT_TRUE(in(""));

  // Anonymised: final, neutral, archived.
  ASSERT_EQ(action(id, "anonymize"), 204);
  // The overview still answers for an anonymised client, so the record is read there. It is also
  // kept whole, to be compared after the refused requests.
  const json overview = service_.call("GET", "/clients/" + id + "/overview", std::nullopt, owner_).data();
  const json client = overview["client"];
  EXPECT_EQ(client["name"], "Client anonymisé");
  for (const char* member :
       {"email", "phone", "addressLine1", "addressLine2", "postalCode", "city", "siren"}) {
    EXPECT_TRUE(client[member].is_null()) << member;
  }
  // The kind survives although the siren that depended on it is cleared.
  EXPECT_EQ(client["kind"], "PROFESSIONNEL");
  // The client was active again after the restore above, so it is the anonymising itself that
  // archives it.
  EXPECT_EQ(client["archived"], true);
  // The moment depends on the service clock, so only its form is checked: it must parse as an ISO
  // time in UTC.
  EXPECT_TRUE(parse_iso_utc(client["anonymizedAt"].get<std::string>()).has_value());
  EXPECT_TRUE(in("?archived=1"));

  // Anonymising twice is refused with 409, unlike archiving or restoring twice, which answers 204
  // each time.
  for (const char* what : {"archive", "restore", "anonymize"}) {
    const Answer answer = service_.call("POST", "/clients/" + id + "/" + what, json::object(), owner_);
    EXPECT_EQ(answer.status, 409) << what;
    EXPECT_EQ(answer.error(), "CLIENT_ANONYMISE") << what;
  }
  const Answer changed = service_.call("PUT", "/clients/" + id, kDupont, owner_);
  EXPECT_EQ(changed.status, 409);
  EXPECT_EQ(changed.error(), "CLIENT_ANONYMISE");
  // The whole record must equal the first reading, anonymizedAt included, so a refused second
  // anonymising may not move the date.
  EXPECT_EQ(service_.call("GET", "/clients/" + id + "/overview", std::nullopt, owner_).data()["client"],
            client);
}

// Sets up three clients: Léa with two indexed documents, Max with none, and Ancien, who is
// archived. Then it reads the list with and without summaries.
TEST_F(Clients, TheListGivesOneSummaryPerClientWithTheLatestDocumentChange) {
  // The quotes, the backslash, the tab and the accents check that the list escapes text as the
  // creation answer does. Not const, because serverTime is erased from it below.
  json created = create({{"name", "Léa \"Zoë\" O'Brien\t\\"}, {"city", "Sainte-Foy-lès-Lyon"}});
  const std::string lea = created["id"];
  created.erase("serverTime");
  // Index 0 is sure here because Léa is still the only client. The other two are created after
  // this check.
  EXPECT_EQ(list()["clients"][0], created) << "the list writes each client as the record";
  ASSERT_EQ(service_.call("PUT", "/clients/" + lea, json{{"name", "Léa"}}, owner_).status, 200);
  const std::string max = create({{"name", "Max"}})["id"];
  const std::string old = create({{"name", "Ancien"}})["id"];
  // Takes Ancien out of the default list, so that each list has its own expected set: two clients
  // in one, one in the other.
  ASSERT_EQ(action(old, "archive"), 204);
  // Two documents of Léa, as a document module files them in the index.
  {
    auto db = service_.app().database().connection();
    // The same client gets two dates, and the summary must keep the later: 2026-04-12T08:30 and
    // not 2026-03-02T10:00.
    for (const auto& [number, at] : {std::pair{"D-2026-0001", "2026-03-02T10:00:00.000Z"},
                                     std::pair{"D-2026-0002", "2026-04-12T08:30:00.000Z"}}) {
      // Written straight to the index, which is where the summary's lastActivityAt comes from. The
      // entries name a client but no amount, so dueCount and dueCents stay 0 below.
      search_index::put(*db, {.organization_id = organization_id(),
                              .group = "QUOTES",
                              .record_id = number,
                              .label = number,
                              .client_id = lea,
                              .number = std::string(number),
                              .changed_at = std::string(at)});
    }
  }
  // A card edit is not activity.
  ASSERT_EQ(service_.call("PUT", "/clients/" + max, json{{"name", "Max Martin"}}, owner_).status, 200);

  const json current = list("?summary=1");
  ASSERT_EQ(current["clients"].size(), 2u);
  ASSERT_EQ(current["summaries"].size(), 2u);
  // Keyed by clientId so that the checks do not depend on the order of the summaries.
  std::map<std::string, json> by_client;
  for (const json& summary : current["summaries"]) by_client[summary["clientId"]] = summary;
  // The whole object is compared, so a member added to the summary fails here until it is listed.
  EXPECT_EQ(by_client[lea], (json{{"clientId", lea},
                                  {"dueCount", 0},
                                  {"dueCents", 0},
                                  {"lastActivityAt", "2026-04-12T08:30:00.000Z"}}));
  // Max was edited just before, yet has no document, so the date is null and not the time of the
  // edit.
  EXPECT_EQ(by_client[max],
            (json{{"clientId", max}, {"dueCount", 0}, {"dueCents", 0}, {"lastActivityAt", nullptr}}));

  const json archived = list("?summary=1&archived=1");
  ASSERT_EQ(archived["clients"].size(), 1u);
  EXPECT_EQ(archived["summaries"][0]["clientId"], old);
  // Without summary=1 the member is absent altogether, not an empty array.
  EXPECT_FALSE(list("").contains("summaries"));
  // A value that the parameter does not know is refused, not read as false.
  EXPECT_EQ(service_.call("GET", "/clients?archived=oui", std::nullopt, owner_).error(),
            "PARAMETRE_INVALIDE");
}

// Covers the page with no document on file: zero totals, an empty array of sections, and the
// refusal of a section key that is not known.
TEST_F(Clients, TheOverviewWithoutDocumentsHasTheClientTotalsOfThisYearAndNoSection) {
  const json created = create(kDupont);
  const Answer answer = service_.call("GET", "/clients/" + created["id"].get<std::string>() + "/overview",
                                      std::nullopt, owner_);
  ASSERT_EQ(answer.status, 200);
  const json overview = answer.data();
  json expected = created;
  expected.erase("serverTime");
  EXPECT_EQ(overview["client"], expected);
  // The first four characters of the ISO text are the year in UTC. At 23:30 UTC on 31 December it
  // is already 00:30 on 1 January in Paris, so the two years can differ by one.
  const int year = std::stoi(iso_utc(service_.app().clock().now()).substr(0, 4));
  EXPECT_NEAR(overview["totals"]["year"].get<int>(), year, 1);  // the year in Paris, around New Year
  EXPECT_EQ(overview["totals"]["invoicedCents"], 0);
  EXPECT_EQ(overview["totals"]["dueCents"], 0);
  EXPECT_EQ(overview["totals"]["dueCount"], 0);
  EXPECT_EQ(overview["sections"], json::array());
  const Answer unknown =
      service_.call("GET", "/clients/" + created["id"].get<std::string>() + "/overview?section=DEVIS",
                    std::nullopt, owner_);
  EXPECT_EQ(unknown.status, 400);
  EXPECT_EQ(unknown.error(), "SECTION_INCONNUE");
}

// A document module's section as the seam carries it: twelve folders and
// three missions that refuse the anonymising, and what the client owes.
clients::Seams fake_modules(std::vector<clients::ClientPageSeam>& seams, const std::string& client_id) {
  // Builds the callback that lists a section's lines. prefix and count are captured by value
  // because the callback outlives this function. With 12 lines of prefix "f", a limit of 5 gives
  // f0 to f4, and no limit gives f0 to f11.
  auto lines = [](const char* prefix, int count) {
    return [prefix, count](Connection&, const clients::ClientScope&, std::optional<int> limit) {
      std::vector<clients::OverviewLine> result;
      for (int i = 0; i < count && (!limit || i < *limit); ++i) {
        // Sets only three members, so the test can also check what the page writes for those left
        // unset.
        result.push_back({.id = prefix + std::to_string(i), .state = "A_COMPLETER", .date = "2026-01-05"});
      }
      return result;
    };
  };
  // MISSIONS goes in before FOLDERS, the reverse of the order expected on the page, so the test
  // fails if sections merely follow the order of the seams. This seam leaves add_figures and
  // add_due unset, and the other two leave anonymize_refusal unset, so the code that walks them
  // has to skip missing callbacks.
  seams.push_back(
      {.section =
           clients::OverviewSection{.key = "MISSIONS",
                                    .count = [](Connection&, const clients::ClientScope&) { return 3LL; },
                                    .lines = lines("m", 3)},
       .anonymize_refusal = [](Connection&, const clients::ClientScope&) -> std::optional<std::string> {
         return "MISSION_EN_COURS";
       }});
  seams.push_back(
      {.section =
           clients::OverviewSection{.key = "FOLDERS",
                                    .count = [](Connection&, const clients::ClientScope&) { return 12LL; },
                                    .lines = lines("f", 12)},
       .add_figures =
           [](Connection&, const clients::ClientScope&, int, clients::Figures& figures) {
             // Added to what is there, not assigned, since the figures are one total that several
             // modules may feed.
             figures.invoiced_cents += 123284;
             figures.due_cents += 5000;
             figures.due_count += 1;
           },
       .add_due =
           [client_id](Connection&, const std::string&, std::map<std::string, clients::Due>& due) {
             // The map is keyed by client id, and the index operator creates the entry on first
             // use. The amounts differ from those of add_figures on purpose of the checks: 2 and
             // 15000 here against 1 and 5000 there show which callback a result came from.
             due[client_id].count += 2;
             due[client_id].cents += 15000;
           }});
  // A section whose count is 0, which the page has to leave out.
  seams.push_back({.section = clients::OverviewSection{
                       .key = "DOCUMENTS",
                       .count = [](Connection&, const clients::ClientScope&) { return 0LL; },
                       .lines = lines("d", 0)}});
  // The addresses are taken only once every seam is in, because a vector that grows moves its
  // elements and would leave earlier pointers dangling. For the same reason the caller must keep
  // the vector alive and unchanged while it uses the result.
  clients::Seams pointers;
  for (const auto& seam : seams) pointers.push_back(&seam);
  return pointers;
}

// Calls the clients functions directly, not over HTTP, so that the fake seams can be passed in. It
// covers the page, the refusal to anonymise and the summaries with the same three seams.
TEST_F(Clients, SectionsComeInPageOrderWithTheirFirstLinesOrOneWholeSection) {
  const std::string id = create(kDupont)["id"];
  // Owns the seams that the next line only points to, so it has to live as long as they are used.
  std::vector<clients::ClientPageSeam> storage;
  const clients::Seams seams = fake_modules(storage, id);
  auto db = service_.app().database().connection();
  const clients::Client client = clients::require(*db, organization_id(), id);
  const TimePoint now = service_.app().clock().now();

  // No section is named, so each one gives its first lines only, while its count remains the full
  // number.
  const json first = clients::overview(*db, seams, client, std::nullopt, now);
  ASSERT_EQ(first["sections"].size(), 2u) << "a section without records is left out";
  EXPECT_EQ(first["sections"][0]["key"], "FOLDERS");
  EXPECT_EQ(first["sections"][0]["count"], 12);
  // Five of the twelve folders. The three missions checked below are under that limit and all
  // appear.
  EXPECT_EQ(first["sections"][0]["lines"].size(), 5u);
  // The members that the fake line leaves unset come out as null, and archived as false, so each
  // line has the same members.
  EXPECT_EQ(first["sections"][0]["lines"][0], (json{{"id", "f0"},
                                                    {"label", nullptr},
                                                    {"state", "A_COMPLETER"},
                                                    {"kind", nullptr},
                                                    {"amountCents", nullptr},
                                                    {"date", "2026-01-05"},
                                                    {"archived", false}}));
  EXPECT_EQ(first["sections"][1]["key"], "MISSIONS");
  EXPECT_EQ(first["sections"][1]["lines"].size(), 3u);
  // The totals of the page come from add_figures, hence 1 due document here and not the 2 of
  // add_due.
  EXPECT_EQ(first["totals"]["invoicedCents"], 123284);
  EXPECT_EQ(first["totals"]["dueCount"], 1);

  // Naming FOLDERS lifts the limit for it, so 12 lines come back. The other section stays on the
  // page with its lines.
  const json whole = clients::overview(*db, seams, client, std::string("FOLDERS"), now);
  EXPECT_EQ(whole["sections"][0]["lines"].size(), 12u);
  EXPECT_EQ(whole["sections"][1]["lines"].size(), 3u);

  // Only the MISSIONS seam refuses, and that one refusal is enough to give its code.
  EXPECT_EQ(clients::anonymize_refusal(*db, seams, client), std::optional<std::string>("MISSION_EN_COURS"));
  const std::vector<clients::ClientSummary> summaries =
      clients::summaries(*db, seams, organization_id(), {client});
  ASSERT_EQ(summaries.size(), 1u);
  // The summaries take their dues from add_due, so 2 and 15000, not the figures of the page.
  EXPECT_EQ(summaries[0].due_count, 2);
  EXPECT_EQ(summaries[0].due_cents, 15000);
}

// Runs five client routes as the first company with ids it may not reach, then checks that neither
// company's clients were changed or listed for the other.
TEST_F(Clients, AnotherCompanysClientOrAnUnknownIdIsNotFoundAnywhere) {
  const std::string mine = create(kDupont)["id"];
  const std::string other = service_.new_owner("autre@clients.fr", "Autre SARL");
  const std::string theirs =
      service_.call("POST", "/clients", json{{"name", "Client de l'autre"}}, other).data()["id"];
  // An id that exists in the other company, a well-formed one given to no client, and one that is
  // not even an id. All three must give the same 404 and code, so the answer does not tell that
  // the first exists.
  for (const std::string& id :
       {theirs, std::string("00000000-0000-4000-8000-000000000000"), std::string("x")}) {
    SCOPED_TRACE(id);
    // The PUT carries a valid body, so a refusal can only be about the id.
    for (const auto& [method, path, body] :
         std::vector<std::tuple<std::string, std::string, std::optional<json>>>{
             {"GET", "/clients/" + id + "/overview", std::nullopt},
             {"PUT", "/clients/" + id, kDupont},
             {"POST", "/clients/" + id + "/archive", json::object()},
             {"POST", "/clients/" + id + "/restore", json::object()},
             {"POST", "/clients/" + id + "/anonymize", json::object()}}) {
      const Answer answer = service_.call(method, path, body, owner_);
      EXPECT_EQ(answer.status, 404) << method << ' ' << path;
      EXPECT_EQ(answer.error(), "CLIENT_INTROUVABLE") << method << ' ' << path;
    }
  }
  // Archived by its own company, so the empty archived list expected below shows that the list is
  // limited to the caller's company.
  ASSERT_EQ(service_.call("POST", "/clients/" + theirs + "/archive", json::object(), other).status, 204);
  for (const std::string query : {"", "?summary=1"}) {
    const json answer = list(query);
    ASSERT_EQ(answer["clients"].size(), 1u);
    EXPECT_EQ(answer["clients"][0]["id"], mine);
  }
  const json archived = list("?archived=1&summary=1");
  EXPECT_EQ(archived["clients"], json::array());
  EXPECT_EQ(archived["summaries"], json::array());
  // The other company's client is untouched.
  EXPECT_EQ(
      service_.call("GET", "/clients/" + theirs + "/overview", std::nullopt, other).data()["client"]["name"],
      "Client de l'autre");
}

// Checks the difference between a user who is signed in without the right, 403, and a request
// without a session, 401. The search is included because it would find the client by name.
TEST_F(Clients, OnlyTheOwnerReachesClients) {
  const std::string id = create(kDupont)["id"];
  // The second member of the pair is the user's token, passed to the calls below.
  const std::string field = service_.new_field_user(owner_, "Karim").second;
  for (const auto& [method, path] :
       std::vector<std::pair<std::string, std::string>>{{"GET", "/clients"},
                                                        {"GET", "/clients?summary=1"},
                                                        {"GET", "/clients/" + id + "/overview"},
                                                        {"POST", "/clients"},
                                                        {"PUT", "/clients/" + id},
                                                        {"POST", "/clients/" + id + "/archive"},
                                                        {"POST", "/clients/" + id + "/anonymize"},
                                                        {"GET", "/search?q=Dupont"}}) {
    // The same body goes to all the writes, even to the actions that otherwise get an empty
    // object, as the refusal must not depend on it.
    const std::optional<json> body = method == "GET" ? std::nullopt : std::optional<json>(kDupont);
    EXPECT_EQ(service_.call(method, path, body, field).status, 403) << method << ' ' << path;
    EXPECT_EQ(service_.call(method, path, body, "").status, 401) << method << ' ' << path;
  }
  // An archive or an anonymising that had gone through would have taken the client out of this
  // list.
  EXPECT_EQ(list()["clients"][0]["name"], "Jean Dupont");
}

// Uses its own service with the demo data, not the fixture, which would add a new owner with an
// empty company.
TEST(ClientsDemo, TheDemoCompanyHasItsClientsAroundLyon) {
  TestService service("demo");
  const std::string owner = service.sign_in("demo@ardoxa.test");
  const json current = service.call("GET", "/clients", std::nullopt, owner).data()["clients"];
  const json archived = service.call("GET", "/clients?archived=1", std::nullopt, owner).data()["clients"];
  EXPECT_EQ(current.size(), 11u);
  EXPECT_EQ(archived.size(), 1u);
  // Counts among the active clients only. The archived one is left out of the checks on kind,
  // e-mail and city.
  const auto count = [&](auto predicate) { return std::count_if(current.begin(), current.end(), predicate); };
  EXPECT_GE(count([](const json& c) { return c["kind"] == "PROFESSIONNEL" && c["siren"].is_string(); }), 3);
  EXPECT_GE(count([](const json& c) { return c["kind"] == "PARTICULIER"; }), 3);
  EXPECT_EQ(count([](const json& c) { return c["email"].is_null(); }), 1);
  EXPECT_EQ(count([](const json& c) { return c["name"] == "Hélène Bérard" && c["city"] == "Lyon"; }), 1);
}

}  // namespace
}  // namespace ardoxa::testing
