// Where missions meet the rest of the service: the home's card of the day
// and the delay notice as a mission is moved, finished or cancelled; the
// client page's section and the refusal to anonymise a client with missions
// still open; the search.
#include <gtest/gtest.h>

#include "clock/local_date.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Each test gets a fresh service with one owner, one client who has an e-mail, and one mission for
// that client today at 08:30. The mission repeats the client's address, name and phone as typed
// text, which the anonymising test relies on.
class MissionLinks : public ::testing::Test {
protected:
  void SetUp() override {
    owner_ = service_.new_owner("owner@liens.fr", "Menuiserie Liens");
    client_ = service_
                  .call("POST", "/clients",
                        json{{"name", "Hélène Bérard"},
                             {"email", "helene@exemple.fr"},
                             {"phone", "06 12 34 56 78"},
                             {"addressLine1", "14 rue Sainte-Hélène"}},
                        owner_)
                  .data()["id"];
    // The date comes from the service's own clock, read in the Paris zone, so that the mission
    // falls on the day the service itself takes as today.
    today_ = local_date(service_.app().clock().now(), "Europe/Paris");
    mission_ = service_
                   .call("POST", "/missions",
                         json{{"title", "Pose de la cuisine"},
                              {"clientId", client_},
                              {"place", "14 rue Sainte-Hélène\n69002 Lyon"},
                              {"contactName", "Hélène Bérard"},
                              {"contactPhone", "06 12 34 56 78"},
                              {"scheduledOn", today_},
                              {"startTime", "08:30"}},
                         owner_)
                   .data()["id"];
  }

  json home() { return service_.call("GET", "/home", std::nullopt, owner_).data(); }
  Answer notice() {
    return service_.call("POST", "/missions/" + mission_ + "/delay-notice", json::object(), owner_);
  }
  Answer change(const json& body) { return service_.call("PUT", "/missions/" + mission_, body, owner_); }
  Answer status(const std::string& to) {
    return service_.call("POST", "/missions/" + mission_ + "/status", json{{"to", to}}, owner_);
  }
  // A missing status gives an empty string, so a failed lookup shows up as a mismatch in the
  // caller's comparison.
  std::string action_status(const std::string& id) {
    return service_.call("GET", "/actions/" + id, std::nullopt, owner_).data().value("status", "");
  }
  // A change replaces the stored mission: a client or date left out of the body is removed, so
  // both are sent each time. An empty time leaves out startTime, which makes a mission with a date
  // but no hour.
  json planned_at(const std::string& date, const std::optional<std::string>& time) {
    json body = {{"title", "Pose de la cuisine"}, {"clientId", client_}, {"scheduledOn", date}};
    if (time) body["startTime"] = *time;
    return body;
  }

  TestService service_;
  std::string owner_, client_, mission_, today_;
};

TEST_F(MissionLinks, MovingTheMissionChangesItsCardAndItsDelayNotice) {
  json data = home();
  ASSERT_EQ(data["radarCandidates"].size(), 1u);
  EXPECT_EQ(data["radarCandidates"][0]["title"][0]["text"], "Mission à 8 h 30 : Pose de la cuisine");
  const Answer first = notice();
  ASSERT_EQ(first.status, 200) << first.body;
  // Kept to compare later, since the actionId tells whether the service handed back the waiting
  // notice or prepared a new one.
  const std::string pending = first.data()["actionId"];

  // Another hour: the card follows, and the notice waiting to be approved,
  // which names the old hour, is withdrawn; asked again, a new one is made.
  ASSERT_EQ(change(planned_at(today_, "10:15")).status, 200);
  data = home();
  ASSERT_EQ(data["radarCandidates"].size(), 1u);
  EXPECT_EQ(data["radarCandidates"][0]["title"][0]["text"], "Mission à 10 h 15 : Pose de la cuisine");
  // The change itself rejects the notice, before another one is asked for.
  EXPECT_EQ(action_status(pending), "REJECTED");
  const Answer again = notice();
  ASSERT_EQ(again.status, 200);
  EXPECT_NE(again.data()["actionId"], pending);
  const std::string text =
      service_.call("GET", "/actions/" + again.data()["actionId"].get<std::string>(), std::nullopt, owner_)
          .data()["payload"]["text"];
  // The new text must be built from the changed hour; a different id alone would not show that.
  EXPECT_NE(text.find("10 h 15"), std::string::npos) << text;

  // Changing only the steps keeps the notice.
  json same = planned_at(today_, "10:15");
  // A braced list holding one string becomes a JSON array of one text, not a plain string, which
  // is the form steps need.
  same["steps"] = {"Protéger les sols"};
  ASSERT_EQ(change(same).status, 200);
  // The steps do not make the notice out of date, so the waiting action is returned under the same
  // id.
  EXPECT_EQ(notice().data()["actionId"], again.data()["actionId"]);

  // Without an hour, no card, though still a mission of the day.
  ASSERT_EQ(change(planned_at(today_, std::nullopt)).status, 200);
  data = home();
  EXPECT_TRUE(data["radarCandidates"].empty());
  // The count goes by date alone, while the card also needs an hour.
  EXPECT_EQ(data["missionsToday"], 1);

  // Moved to another day: neither card nor notice.
  ASSERT_EQ(change(planned_at("2999-01-01", "08:30")).status, 200);
  data = home();
  EXPECT_TRUE(data["radarCandidates"].empty());
  EXPECT_EQ(data["missionsToday"], 0);
  // The mission is open and its client has an e-mail, so the date is the one reason left for
  // refusing.
  EXPECT_EQ(notice().error(), "PAS_AUJOURD_HUI");
}

TEST_F(MissionLinks, FinishingOrCancellingRemovesTheCardAndTheNoticeSaysSo) {
  // Both ways of closing run on the same mission. The second round can start with a change because
  // the first one ended by reopening it.
  for (const std::string to : {"TERMINEE", "ANNULEE"}) {
    ASSERT_EQ(change(planned_at(today_, "08:30")).status, 200) << to;
    // In the second round this is a new action, since closing the mission in the first round
    // rejected the earlier one.
    const std::string pending = notice().data()["actionId"];
    ASSERT_EQ(status(to).status, 200) << to;
    EXPECT_TRUE(home()["radarCandidates"].empty()) << to;
    EXPECT_EQ(home()["missionsToday"], 0) << to;
    EXPECT_EQ(notice().error(), "MISSION_CLOSE") << to;
    EXPECT_EQ(action_status(pending), "REJECTED") << to << ": no message about a closed job waits";
    // COMMENCEE is reachable from both closed statuses, whereas a finished mission cannot go
    // straight back to A_FAIRE.
    ASSERT_EQ(status("COMMENCEE").status, 200) << to;
    // Closing kept the date and hour, so reopening is enough to bring the card back without
    // another change.
    EXPECT_EQ(home()["radarCandidates"].size(), 1u) << to << ": reopened, the card is back";
  }
}

TEST_F(MissionLinks, AnApprovedNoticeIsLeftToRun) {
  const json prepared = notice().data();
  const std::string id = prepared["actionId"];
  // Approving requires the digest of the payload, so it is read from the action first.
  const std::string digest =
      service_.call("GET", "/actions/" + id, std::nullopt, owner_).data()["payloadSha256"];
  ASSERT_EQ(
      service_.call("POST", "/actions/" + id + "/approve", json{{"payloadSha256", digest}}, owner_).status,
      200);
  // The same kind of move rejects a notice that still waits for approval; once approved, the
  // action is left alone even though it names 08:30 and the mission is now at 11:00.
  ASSERT_EQ(change(planned_at(today_, "11:00")).status, 200);
  EXPECT_EQ(action_status(id), "APPROVED") << "the owner may still cancel it in its window";
  // Asking again returns the approved action instead of preparing a second message for the same
  // day.
  EXPECT_EQ(notice().data()["actionId"], id);
}

TEST_F(MissionLinks, AMissionWithoutClientOrWhoseClientLostItsEmailCannotWarnIt) {
  // Changing a client also replaces the record, so a body with only the name drops the e-mail. The
  // mission stays linked to that client.
  ASSERT_EQ(service_.call("PUT", "/clients/" + client_, json{{"name", "Hélène Bérard"}}, owner_).status, 200);
  EXPECT_EQ(notice().error(), "EMAIL_MANQUANT");
  json without_client = planned_at(today_, "08:30");
  // Without this member the change unlinks the client. The refusal is the same as for a client
  // without an e-mail, so the caller handles one error for both.
  without_client.erase("clientId");
  ASSERT_EQ(change(without_client).status, 200);
  EXPECT_EQ(notice().error(), "EMAIL_MANQUANT");
  EXPECT_EQ(home()["radarCandidates"].size(), 1u) << "the card stays; its action tells what is missing";
}

TEST_F(MissionLinks, TheClientPageListsTheMissionsAndAnonymisingWaitsForThemToClose) {
  const json overview =
      service_.call("GET", "/clients/" + client_ + "/overview", std::nullopt, owner_).data();
  // The section is looked up by its key, so the test does not depend on how the page orders its
  // sections. The check that follows must stay an ASSERT, because the iterator is dereferenced
  // right after it.
  const auto section = std::find_if(overview["sections"].begin(), overview["sections"].end(),
                                    [](const json& s) { return s["key"] == "MISSIONS"; });
  ASSERT_NE(section, overview["sections"].end()) << overview.dump();
  EXPECT_EQ((*section)["count"], 1);
  EXPECT_EQ((*section)["lines"][0]["id"], mission_);
  EXPECT_EQ((*section)["lines"][0]["label"], "Pose de la cuisine");
  EXPECT_EQ((*section)["lines"][0]["state"], "A_FAIRE");
  EXPECT_EQ((*section)["lines"][0]["date"], today_);

  // The mission is still A_FAIRE, so the client cannot be anonymised yet. The same request
  // succeeds once the mission is finished.
  const Answer refused = service_.call("POST", "/clients/" + client_ + "/anonymize", json::object(), owner_);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.error(), "MISSION_EN_COURS");
  ASSERT_EQ(status("TERMINEE").status, 200);
  ASSERT_EQ(service_.call("POST", "/clients/" + client_ + "/anonymize", json::object(), owner_).status, 204);
  const json record = service_.call("GET", "/missions/" + mission_, std::nullopt, owner_).data();
  // Anonymising reaches into the closed mission: the name is replaced and the typed place and
  // contact are emptied, while the title stays as the record of the work.
  EXPECT_EQ(record["clientName"], "Client anonymisé");
  EXPECT_EQ(record["place"], nullptr) << "the client's address goes with its name";
  EXPECT_EQ(record["contactName"], nullptr);
  EXPECT_EQ(record["contactPhone"], nullptr);
  EXPECT_EQ(record["title"], "Pose de la cuisine");
  // The client's name stood in the client record and in the mission's contact, so an empty result
  // shows that the search finds neither of them any more.
  EXPECT_EQ(service_.call("GET", "/search?q=Bérard", std::nullopt, owner_).data()["groups"], json::array());
}

TEST_F(MissionLinks, TheSearchFindsMissionsByTitleClientAndPlace) {
  // One query for each source: "cuisine" is in the title, "Berard" matches the client's name
  // although the accents are left out, and "Sainte-Hélène" is in the place.
  for (const std::string query : {"cuisine", "Berard", "Sainte-Hélène"}) {
    const json groups = service_.call("GET", "/search?q=" + query, std::nullopt, owner_).data()["groups"];
    // Other groups may answer the same query, for instance the client by its name, so the missions
    // group is picked out by key.
    const auto missions =
        std::find_if(groups.begin(), groups.end(), [](const json& g) { return g["key"] == "MISSIONS"; });
    ASSERT_NE(missions, groups.end()) << query << ": " << groups.dump();
    ASSERT_EQ((*missions)["items"].size(), 1u) << query;
    const json item = (*missions)["items"][0];
    EXPECT_EQ(item["id"], mission_);
    EXPECT_EQ(item["label"], "Pose de la cuisine");
    EXPECT_EQ(item["clientId"], client_);
    EXPECT_NE(item["detail"].get<std::string>().find("Hélène Bérard · "), std::string::npos) << item.dump();
  }
  // Only a title is sent, so the client, the date and the rest are cleared. The searches after it
  // check that the new title is found and that the old one no longer is.
  ASSERT_EQ(change({{"title", "Métré de l'escalier"}}).status, 200);
  const json groups = service_.call("GET", "/search?q=escalier", std::nullopt, owner_).data()["groups"];
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]["items"][0]["detail"], nullptr) << "neither client nor date any more";
  EXPECT_EQ(service_.call("GET", "/search?q=cuisine", std::nullopt, owner_).data()["groups"], json::array());
}

// An accepted quote, as signing and the client's answer will leave it (this
// service keeps drafts only so far): a draft made through the service, then
// numbered and accepted in its row.
class MissionFromQuote : public MissionLinks {
protected:
  // Creates a draft quote for the fixture's client through the route and, unless accepted is
  // false, sets its status and number directly in the row. The site is null by default, which
  // leaves the client's address as the mission's place.
  std::string quote(const json& lines, const json& site = nullptr, bool accepted = true) {
    // The counter goes up while the body is built, so the draft id and the quote number share it:
    // the first quote ends in 1 and becomes D-2026-0001. The id has room for one digit, so a test
    // can make at most nine quotes this way. Unaccepted quotes use up a number too.
    const json body = {{"clientId", client_},
                       {"site", site},
                       {"note", nullptr},
                       {"validityDays", 30},
                       {"depositBp", nullptr},
                       {"lines", lines},
                       {"editedAt", "2026-03-02T09:00:00.000Z"},
                       {"baseEditedAt", nullptr},
                       {"localDraftId", "0b5f3c1e-8a2d-4c7e-9f10-3d2a6b7c8e9" + std::to_string(++quotes_)}};
    const Answer answer = service_.call("POST", "/quotes", body, owner_);
    EXPECT_EQ(answer.status, 200) << answer.body;
    const std::string id = answer.data().value("id", "");
    if (accepted) {
      service_.app().database().write([&](Connection& db) {
        db.prepare("UPDATE quotes SET status = 'ACCEPTE', number = ? WHERE id = ?")
            .bind_all("D-2026-000" + std::to_string(quotes_), id)
            .run();
      });
    }
    return id;
  }
  // One line at a quantity of 1 (1000 thousandths) and a unit price of 450.00 (45000 cents). The
  // tests look only at the label.
  static json line(const std::string& label) {
    return {{"catalogItemId", nullptr}, {"label", label},          {"unit", "FORFAIT"},
            {"qtyMilli", 1000},         {"unitPriceCents", 45000}, {"vatCategory", "NORMAL"}};
  }
  // An empty token stands for the fixture's owner; pass another one to ask as a different company.
  Answer draft(const std::string& quote_id, const std::string& token = "") {
    return service_.call("GET", "/quotes/" + quote_id + "/mission-draft", std::nullopt,
                         token.empty() ? owner_ : token);
  }
  int quotes_ = 0;
};

TEST_F(MissionFromQuote, AnAcceptedQuoteGivesAMissionDraft) {
  const std::string accepted =
      quote(json::array({line("Pose de parquet contrecollé"), line("Plinthes chêne"), line("Seuil")}));
  // The title comes from the first line of the quote and the steps from all the labels in order.
  // The place and contact come from the client, since this quote has no site.
  json expected = {{"title", "Pose de parquet contrecollé"},
                   {"clientId", client_},
                   {"quoteId", accepted},
                   {"place", "14 rue Sainte-Hélène"},
                   {"contactName", "Hélène Bérard"},
                   {"contactPhone", "06 12 34 56 78"},
                   {"steps", {"Pose de parquet contrecollé", "Plinthes chêne", "Seuil"}}};
  json answered = draft(accepted).data();
  // serverTime changes from call to call and would make the whole-object comparison fail.
  answered.erase("serverTime");
  EXPECT_EQ(answered, expected);

  // The quote's site before the client's address; at most 12 steps.
  const std::string on_site =
      quote(json(std::vector<json>(13, line("Étape"))), "Chantier : 3 rue Sala, Lyon");
  // The quote has 13 identical lines, one more than a mission may have steps, so the draft drops
  // the last instead of proposing a mission that would be refused.
  const json spread = draft(on_site).data();
  EXPECT_EQ(spread["place"], "Chantier : 3 rue Sala, Lyon");
  EXPECT_EQ(spread["steps"].size(), 12u);

  // A draft quote, another company's, or none at all gives no draft.
  const std::string unsigned_quote = quote(json::array({line("Pose")}), nullptr, false);
  // The three refusals share one status, so an owner cannot tell another company's quote from one
  // that does not exist.
  EXPECT_EQ(draft(unsigned_quote).status, 404);
  const std::string other = service_.new_owner("other@liens.fr", "Autre");
  EXPECT_EQ(draft(accepted, other).status, 404);
  EXPECT_EQ(draft("0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f").status, 404);

  // The draft saved as it is makes a mission naming its quote.
  json input = expected;
  const Answer made = service_.call("POST", "/missions", input, owner_);
  ASSERT_EQ(made.status, 200) << made.body;
  const json record =
      service_.call("GET", "/missions/" + made.data()["id"].get<std::string>(), std::nullopt, owner_).data();
  EXPECT_EQ(record["quoteId"], accepted);
  EXPECT_EQ(record["quoteNumber"], "D-2026-0001");
  const json listed = service_.call("GET", "/missions?state=OPEN", std::nullopt, owner_).data()["missions"];
  // One is the mission from the fixture, the other was just made from the quote.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1]["id"], made.data()["id"]) << "undated, after today's";
  EXPECT_EQ(listed[1]["quoteNumber"], "D-2026-0001");
  EXPECT_EQ(service_.call("POST", "/missions", json{{"title", "a"}, {"quoteId", accepted}}, other).error(),
            "LIEN_INVALIDE")
      << "another company's quote";
}

TEST_F(MissionFromQuote, AFinishedMissionWhoseAcceptedQuoteHasNoInvoiceIsToInvoice) {
  const std::string accepted = quote(json::array({line("Pose de parquet")}));
  const std::string id =
      service_
          .call("POST", "/missions",
                json{{"title", "Parquet du séjour"}, {"clientId", client_}, {"quoteId", accepted}}, owner_)
          .data()["id"];
  // The fixture's own mission also has a card today, so the cards are filtered by family before
  // they are counted.
  const auto to_invoice = [&] {
    json cards = json::array();
    // The answer is kept in a local because iterating over a member of a temporary could leave the
    // loop with a destroyed object.
    const json data = home();
    for (const json& card : data["radarCandidates"])
      if (card["family"] == "A_FACTURER") cards.push_back(card);
    return cards;
  };
  EXPECT_TRUE(to_invoice().empty()) << "not finished yet";
  ASSERT_EQ(service_.call("POST", "/missions/" + id + "/status", json{{"to", "TERMINEE"}}, owner_).status,
            200);
  const json cards = to_invoice();
  ASSERT_EQ(cards.size(), 1u);
  // The card is about the mission, its action opens the invoicing screen for the quote, and its
  // link leads to the mission. The three are checked apart because they carry different ids.
  EXPECT_EQ(cards[0]["subjects"], json::array({"mission:" + id}));
  EXPECT_EQ(cards[0]["action"]["target"]["screen"], "facturer");
  EXPECT_EQ(cards[0]["action"]["target"]["quoteId"], accepted);
  EXPECT_EQ(cards[0]["link"]["target"], json({{"screen", "mission"}, {"id", id}}));
  ASSERT_EQ(service_.call("POST", "/missions/" + id + "/status", json{{"to", "COMMENCEE"}}, owner_).status,
            200);
  // The card follows the current status: it goes as soon as the mission is open again, though the
  // quote is still accepted and not invoiced.
  EXPECT_TRUE(to_invoice().empty()) << "reopened";

  // A draft quote may be named too, and a discarded one no longer.
  const std::string unsigned_quote = quote(json::array({line("Pose")}), nullptr, false);
  // Naming a quote asks less than drafting a mission from it: the draft route answers 404 for an
  // unaccepted quote, but the link is allowed.
  EXPECT_EQ(
      service_.call("POST", "/missions", json{{"title", "a"}, {"quoteId", unsigned_quote}}, owner_).status,
      200);
  // Dividing by 100 accepts any success status, since the exact code does not matter here.
  ASSERT_EQ(
      service_.call("POST", "/quotes/" + unsigned_quote + "/discard", json::object(), owner_).status / 100,
      2);
  // The refusal is the same as for an unknown quote or one of another company.
  EXPECT_EQ(
      service_.call("POST", "/missions", json{{"title", "a"}, {"quoteId", unsigned_quote}}, owner_).error(),
      "LIEN_INVALIDE");
}

}  // namespace
}  // namespace ardoxa::testing
