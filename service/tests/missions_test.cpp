// Missions as far as the service serves them: the input and its rules across
// fields, the status table, the delay notice with its three refusals and its
// once-a-day rule, company isolation.
#include <gtest/gtest.h>

#include <thread>
#include <tuple>

#include "clock/local_date.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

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
    today_ = local_date(service_.app().clock().now(), "Europe/Paris");
  }

  Answer create(const json& body) { return service_.call("POST", "/missions", body, owner_); }

  std::string mission(const json& body) {
    const Answer answer = create(body);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data().value("id", "");
  }

  json today_at(const std::string& time, const std::string& client) {
    return {
        {"title", "Pose de la cuisine"}, {"clientId", client}, {"scheduledOn", today_}, {"startTime", time}};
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

struct InputCase {
  const char* what;
  json body;
  std::string refused;  // empty: created
};

TEST_F(Missions, TheInputAndItsRulesAcrossFields) {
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
  };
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
  auto connection = service_.app().database().connection();
  auto count = connection->prepare("SELECT COUNT(*) FROM missions");
  ASSERT_TRUE(count.step());
  EXPECT_EQ(count.integer(0), created) << "nothing stored for a refused input";
}

TEST_F(Missions, TheRecordGivesThePlannedHourAsAnInstantInTheCompanysZone) {
  const auto [member, field] = service_.new_field_user(owner_, "Karim");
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
  EXPECT_EQ(record["startsAt"], "2026-07-15T06:30:00.000Z") << "summer time in Paris";
  EXPECT_EQ(record["assignees"], json::array({{{"id", member}, {"name", "Karim"}}}));
  EXPECT_EQ(record["steps"], json::array());
  EXPECT_EQ(record["endsOn"], nullptr);
}

struct TransitionCase {
  std::vector<std::string> path;  // statuses reached first
  std::string to;
  std::string refused;
};

TEST_F(Missions, StatusChangesFollowTheTable) {
  const std::vector<TransitionCase> cases = {
      {{}, "COMMENCEE", ""},
      {{}, "TERMINEE", ""},
      {{}, "ANNULEE", ""},
      {{}, "A_FAIRE", "TRANSITION_INTERDITE"},
      {{"COMMENCEE"}, "A_FAIRE", "TRANSITION_INTERDITE"},
      {{"COMMENCEE"}, "TERMINEE", ""},
      {{"TERMINEE"}, "COMMENCEE", ""},
      {{"TERMINEE"}, "ANNULEE", "TRANSITION_INTERDITE"},
      {{"ANNULEE"}, "A_FAIRE", ""},
      {{"ANNULEE"}, "COMMENCEE", ""},
      {{"ANNULEE"}, "TERMINEE", "TRANSITION_INTERDITE"},
  };
  for (const TransitionCase& c : cases) {
    const std::string id = mission({{"title", "Pose"}});
    for (const std::string& step : c.path) ASSERT_EQ(status(id, step).status, 200);
    const Answer answer = status(id, c.to);
    const std::string what = (c.path.empty() ? "A_FAIRE" : c.path.back()) + " → " + c.to;
    if (c.refused.empty()) {
      EXPECT_EQ(answer.status, 200) << what;
      EXPECT_EQ(answer.data()["status"], c.to) << what;
    } else {
      EXPECT_EQ(answer.status, 409) << what;
      EXPECT_EQ(answer.error(), c.refused) << what;
    }
  }
  const std::string id = mission({{"title", "Pose"}});
  EXPECT_EQ(status(id, "FINI").error(), "STATUT_INVALIDE");
  for (const std::string body : {R"({})", R"({"to": 1})", R"({"to": "COMMENCEE", "at": "now"})", R"([])"}) {
    EXPECT_EQ(service_.raw("POST", "/missions/" + id + "/status", body, "application/json", owner_).status,
              400)
        << body;
  }
  EXPECT_EQ(
      service_.raw("POST", "/missions/" + id + "/delay-notice", R"({"late": 10})", "application/json", owner_)
          .error(),
      "CHAMP_INCONNU");
  EXPECT_EQ(service_.call("GET", "/missions/" + id, std::nullopt, owner_).data()["status"], "A_FAIRE");
  const json started = status(id, "COMMENCEE").data();
  EXPECT_NE(started["startedAt"], nullptr);
  const json finished = status(id, "TERMINEE").data();
  EXPECT_NE(finished["closedAt"], nullptr);
  const json reopened = status(id, "COMMENCEE").data();
  EXPECT_EQ(reopened["closedAt"], nullptr);
  EXPECT_EQ(reopened["startedAt"], started["startedAt"]) << "started once";
}

TEST_F(Missions, TheDelayNoticeIsRefusedForClosedJobsOtherDaysAndClientsWithoutEmail) {
  const std::string closed = mission(today_at("08:30", with_email_));
  ASSERT_EQ(status(closed, "TERMINEE").status, 200);
  EXPECT_EQ(notice(closed).error(), "MISSION_CLOSE");

  json tomorrow = today_at("08:30", with_email_);
  tomorrow["scheduledOn"] = "2999-01-01";
  EXPECT_EQ(notice(mission(tomorrow)).error(), "PAS_AUJOURD_HUI");
  EXPECT_EQ(notice(mission({{"title", "Sans date"}, {"clientId", with_email_}})).error(), "PAS_AUJOURD_HUI");

  EXPECT_EQ(notice(mission(today_at("08:30", without_email_))).error(), "EMAIL_MANQUANT");
  EXPECT_EQ(notice(mission({{"title", "Sans client"}, {"scheduledOn", today_}})).error(), "EMAIL_MANQUANT");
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
  EXPECT_EQ(action["payload"]["to"], "helene@exemple.fr");
  EXPECT_EQ(action["payload"]["toName"], "Hélène Bérard");
  const std::string text = action["payload"]["text"];
  EXPECT_NE(text.find("« Pose de la cuisine »"), std::string::npos) << text;
  EXPECT_NE(text.find("8 h 30"), std::string::npos) << text;

  EXPECT_EQ(notice(id).data()["actionId"], action_id) << "the same action, again";
  ASSERT_EQ(service_
                .call("POST", "/actions/" + action_id + "/approve",
                      json{{"payloadSha256", action["payloadSha256"]}}, owner_)
                .status,
            200);
  EXPECT_EQ(notice(id).data()["status"], "APPROVED");
  service_.call("POST", "/dev/clock", json{{"advanceSeconds", 11}});
  json done = json::object();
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
  const json fresh = notice(other).data();
  EXPECT_EQ(fresh["status"], "PENDING_APPROVAL");
  EXPECT_NE(fresh["actionId"], rejected);
}

TEST_F(Missions, AnotherCompanysMissionIsNotFound) {
  const std::string id = mission(today_at("08:30", with_email_));
  const std::string other = service_.new_owner("other@missions.fr", "Autre");
  const auto [member, field] = service_.new_field_user(owner_, "Karim");
  for (const auto& [method, path, body] :
       std::vector<std::tuple<std::string, std::string, std::optional<json>>>{
           {"GET", "/missions/" + id, std::nullopt},
           {"POST", "/missions/" + id + "/status", json{{"to", "COMMENCEE"}}},
           {"POST", "/missions/" + id + "/delay-notice", json::object()}}) {
    EXPECT_EQ(service_.call(method, path, body, other).error(), "INTROUVABLE") << path;
    EXPECT_EQ(service_.call(method, path, body, field).error(), "RESERVE_AU_RESPONSABLE") << path;
  }
  EXPECT_EQ(
      service_.call("POST", "/missions", json{{"title", "a"}, {"clientId", with_email_}}, other).error(),
      "LIEN_INVALIDE")
      << "another company's client";
  EXPECT_EQ(service_.call("GET", "/missions/" + id, std::nullopt, owner_).data()["status"], "A_FAIRE");
}

}  // namespace
}  // namespace ardoxa::testing
