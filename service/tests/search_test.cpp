// The search over HTTP: clients by the words of their name (accents and case
// ignored, word starts allowed), documents filed in the index by number and
// by amount, the company wall, and typed text that is never index syntax.
#include <gtest/gtest.h>

#include "domains/search/search_index.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Runs queries against GET /search and compares the groups and items that come back with what was
// filed. gtest builds a new fixture for each test, so SetUp starts from a service of its own,
// signs up an owner, creates four clients over HTTP and writes two documents straight into the
// index through search_index::put. The order matters: the company's id must be known before the
// documents are put, and the clients must exist before their ids are copied into them. Tests use
// found() for whole result lists and search() when they need the status or single fields.
class Search : public ::testing::Test {
protected:
  void SetUp() override {
    owner_ = service_.new_owner("owner@search.fr", "Menuiserie Recherche");
    // HTTP calls find the company through the token, but rows put straight into the index must
    // name it themselves.
    organization_id_ = service_.call("GET", "/me", std::nullopt, owner_).data()["organization"]["id"];
    for (const char* name : {"Hélène Bérard", "Élise Garnier", "Emma Rousseau", "Boulangerie Lefèvre"}) {
      ids_[name] = add_client(owner_, name);
    }
    // A signed quote and a credit note, as their modules file them.
    auto db = service_.app().database().connection();
    // The client's name goes into words, so a search for the client brings up the quote as well.
    // The amount is in cents: 123284 is what the tests type as 1232,84.
    search_index::put(*db, {.organization_id = organization_id_,
                            .group = "QUOTES",
                            .record_id = "q1",
                            .label = "D-2026-0001",
                            .detail = "Hélène Bérard",
                            .state = "EN_ATTENTE",
                            .amount_cents = 123284,
                            .client_id = ids_["Hélène Bérard"],
                            .number = "D-2026-0001",
                            .words = "Hélène Bérard",
                            .changed_at = "2026-03-01T09:00:00.000Z"});
    // Filed under INVOICES although its state is AVOIR, and dated a day after the quote. Its 12000
    // cents answer to "120" and to "120,00 €".
    search_index::put(*db, {.organization_id = organization_id_,
                            .group = "INVOICES",
                            .record_id = "a1",
                            .label = "A-2026-0003",
                            .detail = "Emma Rousseau",
                            .state = "AVOIR",
                            .amount_cents = 12000,
                            .client_id = ids_["Emma Rousseau"],
                            .number = "A-2026-0003",
                            .words = "Emma Rousseau",
                            .changed_at = "2026-03-02T09:00:00.000Z"});
  }

  // The check is EXPECT because gtest's ASSERT macros return without a value and so cannot be used
  // in a function that returns a string. The fixed city comes back later as the detail of the
  // client's item.
  std::string add_client(const std::string& token, const std::string& name) {
    const Answer created = service_.call("POST", "/clients", json{{"name", name}, {"city", "Lyon"}}, token);
    EXPECT_EQ(created.status, 200) << created.body;
    return created.data()["id"];
  }

  // An empty token stands for the owner, so this helper cannot make a call without a session. The
  // text is percent-encoded so that spaces, quotes, % signs and accents reach the service as
  // typed.
  Answer search(const std::string& text, const std::string& token = "") {
    return service_.call("GET", "/search?q=" + httplib::detail::encode_query_param(text), std::nullopt,
                         token.empty() ? owner_ : token);
  }

  // "GROUP:label" of every item found, in the answer's order.
  std::vector<std::string> found(const std::string& text, const std::string& token = "") {
    // The status is checked here so that a refused query shows up as a failure and is not mistaken
    // for a search without results.
    const Answer answer = search(text, token);
    EXPECT_EQ(answer.status, 200) << text << ' ' << answer.body;
    std::vector<std::string> items;
    // Held in a named value because a range-for over a reference into a temporary would not keep
    // that temporary alive during the loop.
    const json data = answer.data();
    for (const json& group : data["groups"]) {
      for (const json& item : group["items"]) {
        items.push_back(group["key"].get<std::string>() + ":" + item["label"].get<std::string>());
      }
    }
    return items;
  }

  TestService service_;
  std::string owner_;
  std::string organization_id_;
  // Client ids by the exact name given at creation, accents included. Looking up another spelling
  // with operator[] would insert an empty id instead of failing.
  std::map<std::string, std::string> ids_;
};

using Found = std::vector<std::string>;

// Lists are compared whole, so an extra item, a missing one or a different order fails the row.
// "ber hel" finds Hélène Bérard because each typed word may start any word of the name, in any
// order, while "rard" sits inside a word and finds nothing.
TEST_F(Search, FindsClientsByTheWordsOfTheirNameWhateverTheAccentsAndCase) {
  const std::vector<std::pair<std::string, Found>> cases = {
      {"helene", {"CLIENTS:Hélène Bérard", "QUOTES:D-2026-0001"}},
      {"BÉRARD", {"CLIENTS:Hélène Bérard", "QUOTES:D-2026-0001"}},
      {"ber hel", {"CLIENTS:Hélène Bérard", "QUOTES:D-2026-0001"}},
      {"elise", {"CLIENTS:Élise Garnier"}},
      {"ÉLISE garn", {"CLIENTS:Élise Garnier"}},
      {"lefevre", {"CLIENTS:Boulangerie Lefèvre"}},
      {"boulangerie lefèvre", {"CLIENTS:Boulangerie Lefèvre"}},
      {"rard", {}},  // not the start of a word
      {"zorglub", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(found(text), expected) << text;

  // Two letters find every name with a word starting so, newest first.
  EXPECT_EQ(found("em"), (Found{"CLIENTS:Emma Rousseau", "INVOICES:A-2026-0003"}));
  EXPECT_EQ(search("e").status, 400) << "one letter is no query";
}

// Whole JSON objects are compared, so a field added, dropped or renamed in the answer breaks this
// test.
TEST_F(Search, ItemsCarryEveryField) {
  const json groups = search("emma").data()["groups"];
  // Two groups for two matches: a group without a match, here QUOTES, is left out of the answer
  // instead of coming back empty.
  ASSERT_EQ(groups.size(), 2u);
  // A client has no state, amount or currency, yet the keys are present with null, and clientId
  // repeats the client's own id.
  EXPECT_EQ(groups[0]["items"][0], (json{{"id", ids_["Emma Rousseau"]},
                                         {"label", "Emma Rousseau"},
                                         {"detail", "Lyon"},
                                         {"state", nullptr},
                                         {"amountCents", nullptr},
                                         {"currency", nullptr},
                                         {"clientId", ids_["Emma Rousseau"]},
                                         {"archived", false}}));
  EXPECT_EQ(groups[1]["key"], "INVOICES");
  // The amount comes back as the integer number of cents that was put, and the currency is null
  // because none was given.
  EXPECT_EQ(groups[1]["items"][0], (json{{"id", "a1"},
                                         {"label", "A-2026-0003"},
                                         {"detail", "Emma Rousseau"},
                                         {"state", "AVOIR"},
                                         {"amountCents", 12000},
                                         {"currency", nullptr},
                                         {"clientId", ids_["Emma Rousseau"]},
                                         {"archived", false}}));
}

// A number is found by its beginning and also from its year part, so "2026-0003" works without the
// leading letter. "2026" finds both documents with the quote first although the credit note is
// newer: the groups keep their own order. Amounts must match to the cent: "1232,84" is 123284 and
// finds the quote, "1232,85" would be 123285 and finds nothing.
TEST_F(Search, FindsDocumentsByNumberAndByAmountWithOrWithoutTheEuroSign) {
  const std::vector<std::pair<std::string, Found>> cases = {
      {"D-2026-0001", {"QUOTES:D-2026-0001"}},
      {"d-2026-0001", {"QUOTES:D-2026-0001"}},
      {"D-2026", {"QUOTES:D-2026-0001"}},
      {"2026-0003", {"INVOICES:A-2026-0003"}},
      {"2026", {"QUOTES:D-2026-0001", "INVOICES:A-2026-0003"}},
      {"D-2027", {}},
      {"1232,84", {"QUOTES:D-2026-0001"}},
      {"1232.84", {"QUOTES:D-2026-0001"}},
      {"1 232,84 €", {"QUOTES:D-2026-0001"}},
      {"1232,84€", {"QUOTES:D-2026-0001"}},
      {"120", {"INVOICES:A-2026-0003"}},
      {"120,00 €", {"INVOICES:A-2026-0003"}},
      {"1232,85", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(found(text), expected) << text;
}

// Archiving keeps the client searchable and sets a flag, whereas anonymising must remove the name
// from the client's entry and from the documents that point to that client.
TEST_F(Search, ArchivedClientsAreFoundAndMarkedAnAnonymisedClientsOldNameFindsNothing) {
  const std::string elise = ids_["Élise Garnier"];
  ASSERT_EQ(service_.call("POST", "/clients/" + elise + "/archive", json::object(), owner_).status, 204);
  EXPECT_EQ(search("garnier").data()["groups"][0]["items"][0]["archived"], true);

  const std::string helene = ids_["Hélène Bérard"];
  ASSERT_EQ(service_.call("POST", "/clients/" + helene + "/anonymize", json::object(), owner_).status, 204);
  EXPECT_EQ(found("berard"), Found{}) << "the old name finds nothing, not even the client's quote";
  EXPECT_EQ(found("helene"), Found{});
  // The quote itself stays findable by its number; its detail is replaced while the client's id is
  // kept.
  const json quote = search("D-2026-0001").data()["groups"][0]["items"][0];
  EXPECT_EQ(quote["detail"], "Client anonymisé");
  EXPECT_EQ(quote["clientId"], helene);
  // The quote's module files it again with the name it printed: the name stays out.
  {
    // The inner braces end the life of this connection before the searches that follow.
    auto db = service_.app().database().connection();
    // Same group and record_id as in SetUp, with the old name again in both detail and words. What
    // ties the row to the anonymised client is client_id, so the index has to keep the name out
    // even when a caller supplies it.
    search_index::put(*db, {.organization_id = organization_id_,
                            .group = "QUOTES",
                            .record_id = "q1",
                            .label = "D-2026-0001",
                            .detail = "Hélène Bérard",
                            .state = "ACCEPTE",
                            .amount_cents = 123284,
                            .client_id = helene,
                            .number = "D-2026-0001",
                            .words = "Hélène Bérard"});
  }
  EXPECT_EQ(found("berard"), Found{});
  // Searching by amount reaches the row without the name, which shows that the detail was replaced
  // too and not just the searchable words.
  EXPECT_EQ(search("1232,84").data()["groups"][0]["items"][0]["detail"], "Client anonymisé");

  // A renamed client is found by its new name only.
  ASSERT_EQ(
      service_.call("PUT", "/clients/" + ids_["Emma Rousseau"], json{{"name", "Emma Faure"}}, owner_).status,
      200);
  EXPECT_EQ(found("faure"), Found{"CLIENTS:Emma Faure"});
  // The credit note keeps the name it was filed with, so the old name still leads to the document
  // but no longer to the client. Renaming differs from anonymising on this point.
  EXPECT_EQ(found("rousseau"), Found{"INVOICES:A-2026-0003"});
}

// Both companies have a client called Hélène, so a leak in either direction would add an item to
// one of the lists. The number and the amount are tried as well, since they are matched on other
// fields than the name.
TEST_F(Search, AnotherCompanysRecordsAreNeverFound) {
  const std::string other = service_.new_owner("autre@search.fr", "Autre SARL");
  add_client(other, "Hélène Autre");
  EXPECT_EQ(found("helene"), (Found{"CLIENTS:Hélène Bérard", "QUOTES:D-2026-0001"}));
  EXPECT_EQ(found("helene", other), Found{"CLIENTS:Hélène Autre"});
  EXPECT_EQ(found("D-2026-0001", other), Found{});
  EXPECT_EQ(found("1232,84", other), Found{});
}

TEST_F(Search, IndexSyntaxInTheQueryIsPlainText) {
  // A client whose name is made of operator words, so that "near or" has something to find when it
  // is read as plain words.
  add_client(owner_, "Near Or And Not");
  for (const std::string text : {"\"\"",
                                 "hel*",
                                 "**",
                                 "-berard",
                                 "words:helene",
                                 "scope:x",
                                 "NEAR(helene berard)",
                                 "helene OR zz",
                                 "helene AND",
                                 "NOT berard",
                                 "((",
                                 "))",
                                 "^hel",
                                 "hel\"ene",
                                 "' OR 1=1 --",
                                 "{words}: a",
                                 "é€",
                                 "😀 hélène",
                                 "l’été",
                                 "%%",
                                 "__",
                                 "\\\\",
                                 "near or",
                                 "NEAR"}) {
    // The loop checks the status alone, since the point is that none of these texts makes the
    // index query fail. The results of a few of them are checked below.
    const Answer answer = search(text);
    EXPECT_EQ(answer.status, 200) << text << ' ' << answer.body;
  }
  // No name has a word starting with "zz" and all typed words must match, so the list is empty.
  // Read as an operator, OR would have let "helene" match alone.
  EXPECT_EQ(found("helene OR zz"), Found{}) << "OR is a word to find, not an operator";
  EXPECT_EQ(found("-berard"), (Found{"CLIENTS:Hélène Bérard", "QUOTES:D-2026-0001"}))
      << "a hyphen excludes nothing";
  // The emoji counts for nothing in the query, so the remaining word decides the result.
  EXPECT_EQ(found("😀 hélène"), (Found{"CLIENTS:Hélène Bérard", "QUOTES:D-2026-0001"}));
  EXPECT_EQ(found("near or"), Found{"CLIENTS:Near Or And Not"});
}

// The refused texts are empty, blank, one letter, one character over the limit of 80, and two
// holding control characters. U+0085 is such a character too, but takes two bytes in UTF-8, so a
// test on single low bytes would miss it.
TEST_F(Search, TextThatIsNoQueryIsRefused) {
  for (const std::string& text :
       std::vector<std::string>{"", "   ", "a", std::string(81, 'a'), std::string("ab\x01", 3), "ab\u0085"}) {
    const Answer answer = search(text);
    EXPECT_EQ(answer.status, 400) << text;
    EXPECT_EQ(answer.error(), "RECHERCHE_INVALIDE") << text;
  }
  // Leaving out the q parameter gives the same error as sending it empty.
  EXPECT_EQ(service_.call("GET", "/search", std::nullopt, owner_).error(), "RECHERCHE_INVALIDE");
  // The longest accepted text, one character under the refused 81 above.
  EXPECT_EQ(search(std::string(80, 'a')).status, 200);
  EXPECT_EQ(search("7").status, 200) << "a single digit is a query";
}

TEST_F(Search, EachGroupIsBounded) {
  auto db = service_.app().database().connection();
  // The 30 rows must outnumber kItemsPerGroup for the limit to show. They carry no client, amount
  // or date.
  for (int i = 0; i < 30; ++i) {
    search_index::put(*db, {.organization_id = organization_id_,
                            .group = "MISSIONS",
                            .record_id = "m" + std::to_string(i),
                            .label = "Pose de cuisine " + std::to_string(i),
                            .words = "Pose de cuisine"});
  }
  const json groups = search("cuisine").data()["groups"];
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]["key"], "MISSIONS");
  EXPECT_EQ(groups[0]["items"].size(), static_cast<size_t>(search_index::kItemsPerGroup));
  // The last row put comes first, so the limit cuts off the oldest entries and keeps the newest.
  EXPECT_EQ(groups[0]["items"][0]["label"], "Pose de cuisine 29");
}

}  // namespace
}  // namespace ardoxa::testing
