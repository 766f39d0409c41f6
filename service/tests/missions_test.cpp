// Missions for the owner: the input with each bound and its rules across
// fields, links to clients and field workers, changes, the two lists, every
// pair of statuses against the table, the planned hour as an instant, the
// delay notice with its refusals and its once-a-day rule, and company
// isolation on every route.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>
#include <tuple>

#include "clock/local_date.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Each test gets a fresh service with one owner and two clients, one with an e-mail and one
// without, because the delay notice depends on that difference. Helpers that return an Answer
// leave the checks to the test, so they serve for refusals as well as successes.
class Missions : public ::testing::Test {
protected:
  void SetUp() override {
    owner_ = service_.new_owner("owner@missions.fr", "Menuiserie Test");
    with_email_ =
        service_
            .call("POST", "/clients", json{{"name", "Hélène Bérard"}, {"email", "helene@exemple.fr"}}, owner_)
            .data()["id"];
    without_email_ =
        service_.call("POST", "/clients", json{{"name", "François Nguyen"}}, owner_).data()["id"];
    // This is taken from the service's clock, which tests can move through /dev/clock, and not
    // from the machine's. It is computed once, so a test that moves the clock past midnight would
    // have to compute it again.
    today_ = local_date(service_.app().clock().now(), "Europe/Paris");
  }

  Answer create(const json& body) { return service_.call("POST", "/missions", body, owner_); }

  // Creates a mission that is expected to be accepted and returns its id. EXPECT is used because
  // ASSERT cannot appear in a function that returns a value; on failure the id is empty and the
  // requests that follow fail too.
  std::string mission(const json& body) {
    const Answer answer = create(body);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data().value("id", "");
  }

  // A mission that meets the date condition of the delay notice, so a test can vary the client,
  // the hour or the status and see a single cause.
  json today_at(const std::string& time, const std::string& client) {
    return {
        {"title", "Pose de la cuisine"}, {"clientId", client}, {"scheduledOn", today_}, {"startTime", time}};
  }

  // The mission as the owner reads it, without the answer's serverTime.
  json record(const std::string& id) {
    // serverTime differs between two readings; without it, whole records can be compared to show
    // that nothing changed.
    json answer = service_.call("GET", "/missions/" + id, std::nullopt, owner_).data();
    answer.erase("serverTime");
    return answer;
  }

  Answer status(const std::string& id, const std::string& to) {
    return service_.call("POST", "/missions/" + id + "/status", json{{"to", to}}, owner_);
  }

  Answer notice(const std::string& id) {
    return service_.call("POST", "/missions/" + id + "/delay-notice", json::object(), owner_);
  }

  TestService service_;
  std::string owner_;
  std::string with_email_;
  std::string without_email_;
  std::string today_;
};

// One row of a table test: what names the case in failure messages and refused holds the expected
// error. It serves both the input rules and the link checks.
struct InputCase {
  const char* what;
  json body;
  std::string refused;  // empty: created
};

// Each body goes through the real route. Refused bodies carry one fault each and are otherwise
// complete: the duration without an hour, for example, has a date, so that the expected error
// cannot come from another rule.
TEST_F(Missions, TheInputAndItsRulesAcrossFields) {
  // Limits are tested on both sides, such as 120 and 121 characters for a title, 12 and 13 steps,
  // or 1440 and 1441 minutes. The last day may be at most 60 days after the date: from 2026-03-02
  // that is 2026-05-01, and 2026-05-02 is refused. A blank place is accepted, but a blank title or
  // step is not. SALARIES_INVALIDES means the list itself is malformed or too long;
  // SALARIE_INVALIDE means a well-formed id is not a usable field worker.
  const std::vector<InputCase> cases = {
      {"a title alone", {{"title", "  Métré  "}}, ""},
      {"a date, an hour and a duration",
       {{"title", "Pose"}, {"scheduledOn", "2026-03-02"}, {"startTime", "08:30"}, {"durationMinutes", 90}},
       ""},
      {"a job over several days",
       {{"title", "Pose"}, {"scheduledOn", "2026-03-02"}, {"endsOn", "2026-05-01"}},
       ""},
      {"every text field",
       {{"title", "Pose"},
        {"place", "14 rue Sainte-Hélène\n69002 Lyon"},
        {"contactName", "Hélène"},
        {"contactPhone", "06 12 34 56 78"},
        {"steps", {"Protéger", "Poser"}},
        {"instructions", "Code 4821B\nSe garer dans la cour"}},
       ""},
      {"no title", {{"place", "Lyon"}}, "CHAMP_MANQUANT"},
      {"a blank title", {{"title", "   "}}, "TITRE_INVALIDE"},
      {"a title of 121 characters", {{"title", std::string(121, 't')}}, "TITRE_INVALIDE"},
      {"a line break in the title", {{"title", "a\nb"}}, "TITRE_INVALIDE"},
      {"a place of 301 characters", {{"title", "a"}, {"place", std::string(301, 'p')}}, "LIEU_INVALIDE"},
      {"13 steps", {{"title", "a"}, {"steps", std::vector<std::string>(13, "x")}}, "ETAPES_INVALIDES"},
      {"an empty step", {{"title", "a"}, {"steps", {"x", " "}}}, "ETAPES_INVALIDES"},
      {"51 field workers",
       {{"title", "a"}, {"assignees", std::vector<std::string>(51, with_email_)}},
       "SALARIES_INVALIDES"},
      {"someone who is not a field worker",
       {{"title", "a"}, {"assignees", {with_email_}}},
       "SALARIE_INVALIDE"},
      {"a client of nobody",
       {{"title", "a"}, {"clientId", "0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f"}},
       "LIEN_INVALIDE"},
      {"a client id that is not one", {{"title", "a"}, {"clientId", "42"}}, "IDENTIFIANT_INVALIDE"},
      {"an hour as 9:30",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "9:30"}},
       "HEURE_INVALIDE"},
      {"a duration of 10 minutes",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "09:30"}, {"durationMinutes", 10}},
       "DUREE_INVALIDE"},
      {"a date that does not exist", {{"title", "a"}, {"scheduledOn", "2026-02-30"}}, "DATE_INVALIDE"},
      {"an hour without a date", {{"title", "a"}, {"startTime", "09:30"}}, "HEURE_SANS_DATE"},
      {"a duration without an hour",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"durationMinutes", 60}},
       "DUREE_SANS_HEURE"},
      {"a last day without a date", {{"title", "a"}, {"endsOn", "2026-03-02"}}, "DERNIER_JOUR_SANS_DATE"},
      {"a last day before the date",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"endsOn", "2026-03-01"}},
       "DERNIER_JOUR_HORS_LIMITES"},
      {"a last day 61 days later",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"endsOn", "2026-05-02"}},
       "DERNIER_JOUR_HORS_LIMITES"},
      {"a last day and an hour",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "09:00"}, {"endsOn", "2026-03-03"}},
       "DERNIER_JOUR_AVEC_HEURE"},
      {"an unknown member", {{"title", "a"}, {"colour", "red"}}, "CHAMP_INCONNU"},
      {"a title of 120 characters", {{"title", std::string(120, 't')}}, ""},
      {"a control character in the title", {{"title", "a\u0007b"}}, "TITRE_INVALIDE"},
      {"a place of 300 characters", {{"title", "a"}, {"place", std::string(300, 'p')}}, ""},
      {"a blank place", {{"title", "a"}, {"place", "  "}}, ""},
      {"a contact of 80 characters", {{"title", "a"}, {"contactName", std::string(80, 'c')}}, ""},
      {"a contact of 81 characters",
       {{"title", "a"}, {"contactName", std::string(81, 'c')}},
       "CONTACT_INVALIDE"},
      {"a line break in the contact", {{"title", "a"}, {"contactName", "a\nb"}}, "CONTACT_INVALIDE"},
      {"a phone of 20 characters", {{"title", "a"}, {"contactPhone", std::string(20, '6')}}, ""},
      {"a phone of 21 characters",
       {{"title", "a"}, {"contactPhone", std::string(21, '6')}},
       "TELEPHONE_INVALIDE"},
      {"instructions of 1000 characters", {{"title", "a"}, {"instructions", std::string(1000, 'i')}}, ""},
      {"instructions of 1001 characters",
       {{"title", "a"}, {"instructions", std::string(1001, 'i')}},
       "CONSIGNES_INVALIDES"},
      {"a control character in the instructions",
       {{"title", "a"}, {"instructions", "a\u001bb"}},
       "CONSIGNES_INVALIDES"},
      {"12 steps", {{"title", "a"}, {"steps", std::vector<std::string>(12, "x")}}, ""},
      {"a step of 120 characters", {{"title", "a"}, {"steps", {std::string(120, 's')}}}, ""},
      {"a step of 121 characters", {{"title", "a"}, {"steps", {std::string(121, 's')}}}, "ETAPES_INVALIDES"},
      {"a step that is not a text", {{"title", "a"}, {"steps", {1}}}, "ETAPES_INVALIDES"},
      {"an assignee that is not an identifier",
       {{"title", "a"}, {"assignees", {"karim"}}},
       "SALARIES_INVALIDES"},
      {"a date before 2000", {{"title", "a"}, {"scheduledOn", "1999-12-31"}}, "DATE_INVALIDE"},
      {"an hour as 23:59", {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "23:59"}}, ""},
      {"an hour as 24:00",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "24:00"}},
       "HEURE_INVALIDE"},
      {"a duration of 15 minutes",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "09:30"}, {"durationMinutes", 15}},
       ""},
      {"a duration of 1440 minutes",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "09:30"}, {"durationMinutes", 1440}},
       ""},
      {"a duration of 1441 minutes",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "09:30"}, {"durationMinutes", 1441}},
       "DUREE_INVALIDE"},
      {"a duration that is not whole",
       {{"title", "a"}, {"scheduledOn", "2026-03-02"}, {"startTime", "09:30"}, {"durationMinutes", 60.5}},
       "TYPE_INVALIDE"},
      {"an unknown quote",
       {{"title", "a"}, {"quoteId", "0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f"}},
       "LIEN_INVALIDE"},
  };
  // Counts the rows that expect success, so adding a case to the table needs no change to the
  // total checked at the end.
  int created = 0;
  for (const InputCase& c : cases) {
    const Answer answer = create(c.body);
    if (c.refused.empty()) {
      EXPECT_EQ(answer.status, 200) << c.what << ": " << answer.body;
      ++created;
    } else {
      EXPECT_EQ(answer.status, 400) << c.what;
      EXPECT_EQ(answer.error(), c.refused) << c.what;
    }
  }
  // The rows are counted in the table itself, not through a list route, which shows only missions
  // of the state asked for. A refused body that left a row behind would make the count too high.
  auto connection = service_.app().database().connection();
  auto count = connection->prepare("SELECT COUNT(*) FROM missions");
  ASSERT_TRUE(count.step());
  EXPECT_EQ(count.integer(0), created) << "nothing stored for a refused input";
}

TEST_F(Missions, TheRecordGivesThePlannedHourAsAnInstantInTheCompanysZone) {
  // The pair is the field worker's id, used in assignees, and their session token, not needed in
  // this test.
  const auto [member, field] = service_.new_field_user(owner_, "Karim");
  // The spaces around the title are deliberate: the record must come back without them.
  const std::string id = mission({{"title", " Pose de la cuisine "},
                                  {"clientId", with_email_},
                                  {"scheduledOn", "2026-07-15"},
                                  {"startTime", "08:30"},
                                  {"durationMinutes", 240},
                                  {"assignees", {member}}});
  const json record = service_.call("GET", "/missions/" + id, std::nullopt, owner_).data();
  EXPECT_EQ(record["title"], "Pose de la cuisine");
  EXPECT_EQ(record["status"], "A_FAIRE");
  EXPECT_EQ(record["clientName"], "Hélène Bérard");
  // 08:30 in Paris in July is UTC+2, hence 06:30 in UTC.
  EXPECT_EQ(record["startsAt"], "2026-07-15T06:30:00.000Z") << "summer time in Paris";
  // The answer gives each field worker's name beside the id, though only ids were sent.
  EXPECT_EQ(record["assignees"], json::array({{{"id", member}, {"name", "Karim"}}}));
  // Steps that were not sent come back as an empty array, whereas a missing last day comes back as
  // null; readers of the record can rely on that difference.
  EXPECT_EQ(record["steps"], json::array());
  EXPECT_EQ(record["endsOn"], nullptr);
}

// How to reach each status from a new mission (A_FAIRE).
const std::map<std::string, std::vector<std::string>> kPathTo = {
    {"A_FAIRE", {}},
    {"COMMENCEE", {"COMMENCEE"}},
    {"TERMINEE", {"TERMINEE"}},
    {"ANNULEE", {"ANNULEE"}},
};

TEST_F(Missions, EveryPairOfStatusesFollowsTheTable) {
  // With four statuses there are 16 pairs, of which these 8 are allowed. The rest must be refused,
  // including the four that stay on the same status. A finished mission can only be reopened as
  // COMMENCEE, while a cancelled one may also return to A_FAIRE.
  const std::set<std::pair<std::string, std::string>> allowed = {
      {"A_FAIRE", "COMMENCEE"},  {"A_FAIRE", "TERMINEE"},  {"A_FAIRE", "ANNULEE"},
      {"COMMENCEE", "TERMINEE"}, {"COMMENCEE", "ANNULEE"}, {"TERMINEE", "COMMENCEE"},
      {"ANNULEE", "COMMENCEE"},  {"ANNULEE", "A_FAIRE"},
  };
  for (const auto& [from, path] : kPathTo) {
    // The same map serves as the list of target statuses, so a status added to it is tried in both
    // directions.
    for (const auto& [to, unused] : kPathTo) {
      // Each pair starts from a new mission, so neither an earlier transition nor its dates can
      // influence the result.
      const std::string id = mission({{"title", "Pose"}});
      // ASSERT stops the test here, because a mission that did not reach its starting status would
      // make the pair meaningless.
      for (const std::string& step : path) ASSERT_EQ(status(id, step).status, 200);
      // Read after the path was followed, so that a refused transition is compared with the state
      // just before it, start and closing dates included.
      const json before = record(id);
      const Answer answer = status(id, to);
      const std::string what = from + " → " + to;
      if (allowed.contains({from, to})) {
        EXPECT_EQ(answer.status, 200) << what;
        EXPECT_EQ(answer.data()["status"], to) << what << ": the answer is the mission";
        EXPECT_EQ(answer.data()["id"], id) << what;
      } else {
        EXPECT_EQ(answer.status, 409) << what;
        EXPECT_EQ(answer.error(), "TRANSITION_INTERDITE") << what;
        EXPECT_EQ(record(id), before) << what << ": nothing changed";
      }
    }
  }
}

TEST_F(Missions, StartingAndClosingAreDated) {
  const std::string id = mission({{"title", "Pose"}});
  // A word that is not a status gets its own error, distinct from TRANSITION_INTERDITE for a known
  // status that cannot be reached.
  EXPECT_EQ(status(id, "FINI").error(), "STATUT_INVALIDE");
  // These go through raw() with literal text: a missing member, a number in place of a text, an
  // extra member, and an array where an object is needed.
  for (const std::string body : {R"({})", R"({"to": 1})", R"({"to": "COMMENCEE", "at": "now"})", R"([])"}) {
    EXPECT_EQ(service_.raw("POST", "/missions/" + id + "/status", body, "application/json", owner_).status,
              400)
        << body;
  }
  // The notice takes no options, so even a plausible member is refused and not silently ignored.
  EXPECT_EQ(
      service_.raw("POST", "/missions/" + id + "/delay-notice", R"({"late": 10})", "application/json", owner_)
          .error(),
      "CHAMP_INCONNU");
  // Read after all the refused requests, so this also shows that none of them started or closed
  // the mission.
  const json created = service_.call("GET", "/missions/" + id, std::nullopt, owner_).data();
  EXPECT_EQ(created["status"], "A_FAIRE");
  EXPECT_EQ(created["startedAt"], nullptr);
  EXPECT_EQ(created["closedAt"], nullptr);
  const json started = status(id, "COMMENCEE").data();
  EXPECT_NE(started["startedAt"], nullptr);
  EXPECT_EQ(started["closedAt"], nullptr);
  // One minute passes between starting and finishing. Otherwise the two moments could be equal,
  // and a startedAt wrongly overwritten on finishing would go unnoticed.
  service_.call("POST", "/dev/clock", json{{"advanceSeconds", 60}});
  const json finished = status(id, "TERMINEE").data();
  EXPECT_NE(finished["closedAt"], nullptr);
  EXPECT_EQ(finished["startedAt"], started["startedAt"]);
  const json reopened = status(id, "COMMENCEE").data();
  // Reopening clears the closing date but keeps the first start, so a mission that goes back and
  // forth still shows when work began.
  EXPECT_EQ(reopened["closedAt"], nullptr);
  EXPECT_EQ(reopened["startedAt"], started["startedAt"]) << "started once";
  const json cancelled = status(id, "ANNULEE").data();
  EXPECT_NE(cancelled["closedAt"], nullptr);

  // Cancelling a mission that was never started must not date a start, and returning it to A_FAIRE
  // clears the closing date, so it looks like a new one.
  const std::string never_started = mission({{"title", "Pose"}});
  ASSERT_EQ(status(never_started, "ANNULEE").status, 200);
  const json back = status(never_started, "A_FAIRE").data();
  EXPECT_EQ(back["startedAt"], nullptr);
  EXPECT_EQ(back["closedAt"], nullptr);
}

TEST_F(Missions, LinksToClientsAndFieldWorkersAreChecked) {
  const auto [karim, karim_token] = service_.new_field_user(owner_, "Karim");
  const auto [gone, gone_token] = service_.new_field_user(owner_, "Léo");
  // Disabling comes after creation, so this is a real field worker of the right company whose only
  // flaw is being disabled.
  ASSERT_EQ(service_.call("POST", "/team/" + gone + "/disable", json::object(), owner_).status, 204);
  const std::string other = service_.new_owner("other@missions.fr", "Autre");
  const auto [stranger, stranger_token] = service_.new_field_user(other, "Zoé");
  const std::string owner_id = service_.call("GET", "/me", std::nullopt, owner_).data()["user"]["id"];
  const std::string anonymised =
      service_.call("POST", "/clients", json{{"name", "Ancien client"}}, owner_).data()["id"];
  // This client has no mission, so nothing holds up the anonymising.
  ASSERT_EQ(service_.call("POST", "/clients/" + anonymised + "/anonymize", json::object(), owner_).status,
            204);
  const std::string archived =
      service_.call("POST", "/clients", json{{"name", "Rangé"}}, owner_).data()["id"];
  ASSERT_EQ(service_.call("POST", "/clients/" + archived + "/archive", json::object(), owner_).status, 204);

  // An archived client can still be linked, an anonymised one cannot. One bad assignee refuses the
  // whole mission: the list with Karim and the disabled worker is not reduced to Karim.
  const std::vector<InputCase> cases = {
      {"an active field worker, twice", {{"title", "a"}, {"assignees", {karim, karim}}}, ""},
      {"an archived client", {{"title", "a"}, {"clientId", archived}}, ""},
      {"an anonymised client", {{"title", "a"}, {"clientId", anonymised}}, "LIEN_INVALIDE"},
      {"a disabled field worker", {{"title", "a"}, {"assignees", {karim, gone}}}, "SALARIE_INVALIDE"},
      {"the owner", {{"title", "a"}, {"assignees", {owner_id}}}, "SALARIE_INVALIDE"},
      {"another company's field worker", {{"title", "a"}, {"assignees", {stranger}}}, "SALARIE_INVALIDE"},
      {"someone unknown",
       {{"title", "a"}, {"assignees", {"0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f"}}},
       "SALARIE_INVALIDE"},
  };
  for (const InputCase& c : cases) {
    const Answer answer = create(c.body);
    if (c.refused.empty()) {
      ASSERT_EQ(answer.status, 200) << c.what << ": " << answer.body;
      const json record =
          service_.call("GET", "/missions/" + answer.data()["id"].get<std::string>(), std::nullopt, owner_)
              .data();
      // Only one accepted case has assignees. Karim was sent twice and must appear once, so
      // duplicates are merged and not refused.
      if (c.body.contains("assignees")) {
        EXPECT_EQ(record["assignees"], json::array({{{"id", karim}, {"name", "Karim"}}})) << c.what;
      }
    } else {
      EXPECT_EQ(answer.status, 400) << c.what;
      EXPECT_EQ(answer.error(), c.refused) << c.what;
    }
  }
  // The two accepted cases are the only missions stored. Both are new and therefore in the open
  // list.
  EXPECT_EQ(service_.call("GET", "/missions?state=OPEN", std::nullopt, owner_).data()["missions"].size(), 2u)
      << "nothing stored for a refused link";
}

TEST_F(Missions, AChangeReplacesWhatWasTypedUntilTheMissionIsClosed) {
  const auto [karim, karim_token] = service_.new_field_user(owner_, "Karim");
  const auto [ines, ines_token] = service_.new_field_user(owner_, "Inès");
  const std::string id = mission({{"title", "Pose"},
                                  {"clientId", with_email_},
                                  {"scheduledOn", "2026-07-15"},
                                  {"startTime", "08:30"},
                                  {"durationMinutes", 60},
                                  {"steps", {"Protéger"}},
                                  {"assignees", {karim}}});
  // Nearly everything differs from the creation. The client, hour and date change, and the date
  // moves from summer to winter, so a startsAt kept from before or shifted by the old offset would
  // be caught.
  const json changed_body = {{"title", "Pose de la cuisine"},
                             {"clientId", without_email_},
                             {"place", "3 rue Sala\n69002 Lyon"},
                             {"scheduledOn", "2026-12-15"},
                             {"startTime", "09:00"},
                             {"durationMinutes", 120},
                             {"steps", {"Protéger", "Poser"}},
                             {"instructions", "Sonner deux fois"},
                             {"assignees", {ines, karim}}};
  const Answer changed = service_.call("PUT", "/missions/" + id, changed_body, owner_);
  ASSERT_EQ(changed.status, 200) << changed.body;
  EXPECT_EQ(changed.data()["id"], id);
  const json saved = record(id);
  EXPECT_EQ(saved["title"], "Pose de la cuisine");
  EXPECT_EQ(saved["clientName"], "François Nguyen");
  EXPECT_EQ(saved["place"], "3 rue Sala\n69002 Lyon");
  // 09:00 in Paris in December is UTC+1, hence 08:00 in UTC; the summer offset would have given
  // 07:00.
  EXPECT_EQ(saved["startsAt"], "2026-12-15T08:00:00.000Z") << "winter time, computed again";
  EXPECT_EQ(saved["steps"], json::array({"Protéger", "Poser"}));
  EXPECT_EQ(saved["assignees"],
            json::array({{{"id", ines}, {"name", "Inès"}}, {{"id", karim}, {"name", "Karim"}}}));

  // The new title is valid and only the assignee is not. The title must not be stored either,
  // which the comparison of whole records below checks.
  const json refused_body = {{"title", "Autre"}, {"assignees", {"0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f"}}};
  EXPECT_EQ(service_.call("PUT", "/missions/" + id, refused_body, owner_).error(), "SALARIE_INVALIDE");
  EXPECT_EQ(
      service_.call("PUT", "/missions/" + id, json{{"title", "a"}, {"startTime", "09:00"}}, owner_).error(),
      "HEURE_SANS_DATE");
  EXPECT_EQ(record(id), saved) << "a refused change stores nothing";

  // The order matters: finishing is allowed from A_FAIRE, COMMENCEE then reopens the mission, and
  // cancelling is allowed from there. Each round tries a change in the status just reached.
  for (const std::string to : {"TERMINEE", "COMMENCEE", "ANNULEE"}) {
    ASSERT_EQ(status(id, to).status, 200);
    const Answer closed = service_.call("PUT", "/missions/" + id, json{{"title", "Encore"}}, owner_);
    if (to == "COMMENCEE") {
      EXPECT_EQ(closed.status, 200) << "a reopened mission changes again";
    } else {
      EXPECT_EQ(closed.status, 409) << to;
      EXPECT_EQ(closed.error(), "FERMEE") << to;
    }
  }
  // This title was stored in the middle round, when the mission was open, and cancelling
  // afterwards kept it.
  EXPECT_EQ(service_.call("GET", "/missions/" + id, std::nullopt, owner_).data()["title"], "Encore");
}

TEST_F(Missions, TheOpenListGoesByPlannedDateAndTheClosedOneByClosingNewestFirst) {
  const auto [karim, karim_token] = service_.new_field_user(owner_, "Karim");
  // The four open missions cover the ordering rules: an earlier date comes first, the hour decides
  // within a day (08:00 before 14:00), and a mission without a date goes last.
  const std::string undated = mission({{"title", "Sans date"}, {"assignees", {karim}}});
  const std::string later = mission({{"title", "Plus tard"}, {"scheduledOn", "2026-05-04"}});
  const std::string sooner_afternoon =
      mission({{"title", "Après-midi"}, {"scheduledOn", "2026-05-01"}, {"startTime", "14:00"}});
  const std::string sooner_morning = mission(
      {{"title", "Matin"}, {"scheduledOn", "2026-05-01"}, {"startTime", "08:00"}, {"clientId", with_email_}});
  const std::string first_closed = mission({{"title", "Fini d'abord"}});
  const std::string then_closed = mission({{"title", "Annulé ensuite"}});
  // A started mission still belongs to the open list and keeps its place by planned date.
  ASSERT_EQ(status(sooner_afternoon, "COMMENCEE").status, 200);
  ASSERT_EQ(status(first_closed, "TERMINEE").status, 200);
  // Five seconds separate the two closings, so that their order does not hang on how fast the
  // requests run.
  service_.call("POST", "/dev/clock", json{{"advanceSeconds", 5}});
  ASSERT_EQ(status(then_closed, "ANNULEE").status, 200);

  // Reduces a list to its ids in the order received, so a comparison checks both which missions
  // are there and their order.
  const auto ids = [&](const std::string& state) {
    const json answer = service_.call("GET", "/missions?state=" + state, std::nullopt, owner_).data();
    std::vector<std::string> list;
    for (const json& m : answer["missions"]) list.push_back(m["id"]);
    return list;
  };
  EXPECT_EQ(ids("OPEN"), (std::vector<std::string>{sooner_morning, sooner_afternoon, later, undated}));
  EXPECT_EQ(ids("CLOSED"), (std::vector<std::string>{then_closed, first_closed}));
  const json open = service_.call("GET", "/missions?state=OPEN", std::nullopt, owner_).data();
  EXPECT_TRUE(open.contains("serverTime"));
  // A listed mission has no serverTime of its own, as that stands beside the list, so it equals
  // what record() returns after removing it.
  EXPECT_EQ(open["missions"][0], record(sooner_morning)) << "a listed mission is the mission record";
  EXPECT_EQ(open["missions"][3]["assignees"], json::array({{{"id", karim}, {"name", "Karim"}}}));
  // The state is required and must match exactly: absent, empty, in lower case and unknown are all
  // refused. The last query puts an encoded zero byte after OPEN, which must not be read as the
  // end of the word.
  for (const std::string query : {"", "?state=", "?state=open", "?state=ALL", "?state=OPEN%00"}) {
    const Answer answer = service_.call("GET", "/missions" + query, std::nullopt, owner_);
    EXPECT_EQ(answer.status, 400) << query;
  }
}

// A local date and hour, with the UTC instant expected for a company in the Paris zone.
struct InstantCase {
  const char* what;
  std::string date;
  std::string time;
  std::string starts_at;
};

TEST_F(Missions, ThePlannedHourIsAnInstantInTheCompanysZoneSummerTimeIncluded) {
  // On 2026-03-29 the clocks go from 02:00 to 03:00 at 01:00 UTC, so 02:30 does not exist and
  // gives the same instant as 03:00. On 2026-10-25 02:30 happens twice, at 00:30 UTC in summer
  // time and at 01:30 UTC in winter time, and the first is taken.
  const std::vector<InstantCase> cases = {
      {"winter", "2026-01-15", "08:30", "2026-01-15T07:30:00.000Z"},
      {"summer", "2026-07-15", "08:30", "2026-07-15T06:30:00.000Z"},
      {"the day summer time starts, before", "2026-03-29", "01:30", "2026-03-29T00:30:00.000Z"},
      {"an hour the clocks skip is taken just after the gap", "2026-03-29", "02:30",
       "2026-03-29T01:00:00.000Z"},
      {"the day summer time starts, after", "2026-03-29", "03:00", "2026-03-29T01:00:00.000Z"},
      {"an hour that happens twice is the first", "2026-10-25", "02:30", "2026-10-25T00:30:00.000Z"},
      {"the day summer time ends, after", "2026-10-25", "03:30", "2026-10-25T02:30:00.000Z"},
  };
  for (const InstantCase& c : cases) {
    const std::string id = mission({{"title", "Pose"}, {"scheduledOn", c.date}, {"startTime", c.time}});
    EXPECT_EQ(service_.call("GET", "/missions/" + id, std::nullopt, owner_).data()["startsAt"], c.starts_at)
        << c.what;
  }
  // A date alone is not turned into midnight: without an hour there is no instant, and startsAt is
  // null.
  const std::string no_hour = mission({{"title", "Pose"}, {"scheduledOn", "2026-07-15"}});
  EXPECT_EQ(service_.call("GET", "/missions/" + no_hour, std::nullopt, owner_).data()["startsAt"], nullptr);
}

TEST_F(Missions, TheDelayNoticeIsRefusedForClosedJobsOtherDaysAndClientsWithoutEmail) {
  // The date and the e-mail are both right, so being closed is the only reason to refuse.
  const std::string closed = mission(today_at("08:30", with_email_));
  ASSERT_EQ(status(closed, "TERMINEE").status, 200);
  EXPECT_EQ(notice(closed).error(), "MISSION_CLOSE");

  // The year 2999 stands for another day and cannot become today however the clock is moved in a
  // test.
  json tomorrow = today_at("08:30", with_email_);
  tomorrow["scheduledOn"] = "2999-01-01";
  EXPECT_EQ(notice(mission(tomorrow)).error(), "PAS_AUJOURD_HUI");
  // A mission without a date is treated like one on another day, not as an error of its own.
  EXPECT_EQ(notice(mission({{"title", "Sans date"}, {"clientId", with_email_}})).error(), "PAS_AUJOURD_HUI");

  EXPECT_EQ(notice(mission(today_at("08:30", without_email_))).error(), "EMAIL_MANQUANT");
  // This mission has no hour either, yet the refusal is about the e-mail: a missing client is
  // reported in the same way as a client without an address.
  EXPECT_EQ(notice(mission({{"title", "Sans client"}, {"scheduledOn", today_}})).error(), "EMAIL_MANQUANT");
  // A refusal must not leave a message waiting for the owner's approval.
  EXPECT_TRUE(service_.call("GET", "/actions", std::nullopt, owner_).data()["toApprove"].empty());
}

TEST_F(Missions, TheDelayNoticeIsPreparedOncePerDay) {
  const std::string id = mission(today_at("08:30", with_email_));
  const Answer first = notice(id);
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.data()["status"], "PENDING_APPROVAL");
  const std::string action_id = first.data()["actionId"];
  const json action = service_.call("GET", "/actions/" + action_id, std::nullopt, owner_).data();
  EXPECT_EQ(action["kind"], "EMAIL");
  // The recipient is taken from the client record, since the mission names no contact.
  EXPECT_EQ(action["payload"]["to"], "helene@exemple.fr");
  EXPECT_EQ(action["payload"]["toName"], "Hélène Bérard");
  const std::string text = action["payload"]["text"];
  EXPECT_NE(text.find("« Pose de la cuisine »"), std::string::npos) << text;
  // The hour is written in the French manner without the leading zero: 08:30 becomes 8 h 30.
  EXPECT_NE(text.find("8 h 30"), std::string::npos) << text;

  // The second request finds the action of the day and returns it, so pressing the button twice
  // does not prepare two messages.
  EXPECT_EQ(notice(id).data()["actionId"], action_id) << "the same action, again";
  // The digest ties the approval to the payload that was read above.
  ASSERT_EQ(service_
                .call("POST", "/actions/" + action_id + "/approve",
                      json{{"payloadSha256", action["payloadSha256"]}}, owner_)
                .status,
            200);
  EXPECT_EQ(notice(id).data()["status"], "APPROVED");
  // An approved action can still be cancelled for a while, so the service's clock is moved on
  // before its completion is awaited.
  service_.call("POST", "/dev/clock", json{{"advanceSeconds", 11}});
  // It starts as an empty object because value() throws on a JSON null; the default then makes the
  // first test of the loop work.
  json done = json::object();
  // Completion does not come with the answer to a request, so the status is polled in real time:
  // up to 200 tries 50 ms apart, about 10 seconds, before the check below fails. Each poll is
  // itself a notice request, which must keep returning the same action.
  for (int i = 0; i < 200 && done.value("status", "") != "DONE"; ++i) {
    done = notice(id).data();
    if (done["status"] != "DONE") std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(done["status"], "DONE");
  EXPECT_EQ(done["actionId"], action_id);

  // A rejected notice is prepared anew.
  const std::string other = mission(today_at("14:00", with_email_));
  const std::string rejected = notice(other).data()["actionId"];
  ASSERT_EQ(service_.call("POST", "/actions/" + rejected + "/reject", json::object(), owner_).status, 204);
  // A rejection does not use up the day's notice, unlike a pending, approved or completed one.
  const json fresh = notice(other).data();
  EXPECT_EQ(fresh["status"], "PENDING_APPROVAL");
  EXPECT_NE(fresh["actionId"], rejected);
}

TEST_F(Missions, AnotherCompanysMissionIsNotFoundOnAnyRoute) {
  const std::string id = mission(today_at("08:30", with_email_));
  const std::string other = service_.new_owner("other@missions.fr", "Autre");
  const auto [member, field] = service_.new_field_user(owner_, "Karim");
  // Each route is tried by two people who must not use it. The other company's owner is told that
  // the mission does not exist; the company's own field worker, that the route is for the owner.
  for (const auto& [method, path, body] :
       std::vector<std::tuple<std::string, std::string, std::optional<json>>>{
           {"GET", "/missions/" + id, std::nullopt},
           {"PUT", "/missions/" + id, json{{"title", "Repris"}}},
           {"POST", "/missions/" + id + "/status", json{{"to", "COMMENCEE"}}},
           {"POST", "/missions/" + id + "/delay-notice", json::object()}}) {
    EXPECT_EQ(service_.call(method, path, body, other).error(), "INTROUVABLE") << path;
    EXPECT_EQ(service_.call(method, path, body, field).error(), "RESERVE_AU_RESPONSABLE") << path;
  }
  // The quote id belongs to no quote, yet the field worker gets the role error and not
  // INTROUVABLE, so the role is checked before the quote is looked up.
  for (const std::string path :
       {"/missions?state=OPEN", "/quotes/0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f/mission-draft"}) {
    EXPECT_EQ(service_.call("GET", path, std::nullopt, field).error(), "RESERVE_AU_RESPONSABLE") << path;
  }
  EXPECT_EQ(service_.call("POST", "/missions", json{{"title", "a"}}, field).error(),
            "RESERVE_AU_RESPONSABLE");
  // A list has no id to refuse, so isolation shows here as an empty list.
  EXPECT_TRUE(service_.call("GET", "/missions?state=OPEN", std::nullopt, other).data()["missions"].empty());
  EXPECT_EQ(
      service_.call("POST", "/missions", json{{"title", "a"}, {"clientId", with_email_}}, other).error(),
      "LIEN_INVALIDE")
      << "another company's client";
  // The status and title are read back by the owner to show that the refused changes above, sent
  // with valid bodies, stored nothing.
  EXPECT_EQ(service_.call("GET", "/missions/" + id, std::nullopt, owner_).data()["status"], "A_FAIRE");
  EXPECT_EQ(service_.call("GET", "/missions/" + id, std::nullopt, owner_).data()["title"],
            "Pose de la cuisine");
}

TEST_F(Missions, NoDraftComesFromAQuoteTheCompanyDoesNotHaveAccepted) {
  // One id is well formed but unknown, the other is not an identifier at all. In the path both
  // give 404, whereas a malformed client id in a mission's body gets IDENTIFIANT_INVALIDE.
  for (const std::string id : {"0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f", "pas-un-devis"}) {
    const Answer answer = service_.call("GET", "/quotes/" + id + "/mission-draft", std::nullopt, owner_);
    EXPECT_EQ(answer.status, 404) << id;
    EXPECT_EQ(answer.error(), "INTROUVABLE") << id;
  }
}

}  // namespace
}  // namespace ardoxa::testing
