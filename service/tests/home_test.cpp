// The home data: the missions of the day and their cards, the actions
// waiting, hidden points (limits, idempotence, expiry at the local midnight),
// the notices of files due for erasure, the assistant's budget states, and
// what another company or a field user gets.
#include <gtest/gtest.h>

#include "ardoxa/rules/validation/calendar_date.h"
#include "clock/iso_time.h"
#include "clock/local_date.h"
#include "clock/local_time.h"
#include "domains/home/conservation_notices.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Each test gets a new service with one company and its owner. The organisation's identifier is
// kept because the development routes and the direct writes to the database name the company by
// it, where the ordinary routes rely on the token.
class Home : public ::testing::Test {
protected:
  void SetUp() override {
    owner_ = service_.new_owner("owner@home.fr", "Menuiserie Test");
    organization_ = service_.call("GET", "/me", std::nullopt, owner_).data()["organization"]["id"];
  }

  // Reads the home as the owner and checks the status on each call, so the tests can go straight
  // to the data.
  json home() {
    const Answer answer = service_.call("GET", "/home", std::nullopt, owner_);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data();
  }

  // Returns the whole answer, because the tests also look at the status and code of refusals.
  Answer hide(const json& body) { return service_.call("POST", "/home/hide", body, owner_); }

  // The day in Paris by the service's clock, which may have been moved. It can differ from the UTC
  // day: at 23:30 UTC in summer, Paris is already on the next date.
  std::string today() { return local_date(service_.app().clock().now(), "Europe/Paris"); }

  TestService service_;
  std::string owner_;
  std::string organization_;
};

TEST_F(Home, ANewCompanyHasAnEmptyHomeUntilTheNextLocalMidnight) {
  const json data = home();
  EXPECT_EQ(data["radarCandidates"], json::array());
  EXPECT_EQ(data["agendaStale"], nullptr);
  EXPECT_EQ(data["conservation"], json::array());
  EXPECT_EQ(data["hidden"], json::array());
  EXPECT_EQ(data["briefing"], true);
  EXPECT_EQ(data["missionsToday"], 0);
  EXPECT_EQ(data["pendingActions"], json::array());
  EXPECT_EQ(data["newRequestIds"], json::array());
  const auto now = parse_iso_utc(data["serverNow"].get<std::string>());
  const auto boundary = parse_iso_utc(data["nextBoundary"].get<std::string>());
  // Both values are dereferenced below, so the test stops here if either time could not be read.
  ASSERT_TRUE(now && boundary);
  // Worked out from the time in the answer itself. Reading the clock again could give another day
  // if midnight fell between the two.
  EXPECT_EQ(*boundary, next_local_midnight(*now, "Europe/Paris"));
  // This check and the next fix the boundary exactly: it is already tomorrow in Paris, and one
  // millisecond earlier is still today. A boundary at midnight UTC would fail.
  EXPECT_EQ(local_date(*boundary, "Europe/Paris"), rules::AddDays(local_date(*now, "Europe/Paris"), 1));
  EXPECT_EQ(local_date(*boundary - std::chrono::milliseconds(1), "Europe/Paris"),
            local_date(*now, "Europe/Paris"));
}

TEST_F(Home, OpenMissionsOfTodayWithAnHourGiveACardOfferingTheDelayNotice) {
  const std::string client =
      service_.call("POST", "/clients", json{{"name", "Hélène Bérard"}, {"email", "h@b.fr"}}, owner_)
          .data()["id"];
  auto create = [&](const json& body) {
    return service_.call("POST", "/missions", body, owner_).data()["id"];
  };
  // The only mission that meets every condition for a card: open, on today's date and with an
  // hour.
  const std::string at_eight = create({{"title", "Pose"},
                                       {"clientId", client},
                                       {"place", "14 rue X\n69002 Lyon"},
                                       {"scheduledOn", today()},
                                       {"startTime", "08:30"}});
  // Counts among today's missions but gives no card, as it has no hour.
  create({{"title", "Métré"}, {"scheduledOn", today()}});
  create({{"title", "Demain"}, {"scheduledOn", rules::AddDays(today(), 1)}, {"startTime", "09:00"}});
  // Began yesterday and ends in three days, so today falls inside it although its first day is
  // past.
  create({{"title", "Toute la semaine"},
          {"scheduledOn", rules::AddDays(today(), -1)},
          {"endsOn", rules::AddDays(today(), 3)}});
  // Has today's date and an hour like the first one, so only its cancellation keeps it out of the
  // count and the cards.
  const std::string cancelled =
      create({{"title", "Annulé"}, {"scheduledOn", today()}, {"startTime", "10:00"}});
  service_.call("POST", "/missions/" + cancelled + "/status", json{{"to", "ANNULEE"}}, owner_);

  const json data = home();
  // "Pose", "Métré" and the one over several days; tomorrow's and the cancelled one are left out.
  EXPECT_EQ(data["missionsToday"], 3) << "today's open missions, over several days included";
  ASSERT_EQ(data["radarCandidates"].size(), 1u);
  const json card = data["radarCandidates"][0];
  EXPECT_EQ(card["family"], "MISSION_DU_JOUR");
  EXPECT_EQ(card["subjects"], json::array({"mission:" + at_eight}));
  // The hour is written the French way and loses its leading zero: "08:30" becomes "8 h 30".
  EXPECT_EQ(card["title"], json::parse(R"([{"kind": "text", "text": "Mission à 8 h 30 : Pose"}])"));
  // Only the first line of the place is shown; the postcode and town after the line break are
  // dropped.
  EXPECT_EQ(card["text"], "Hélène Bérard · 14 rue X");
  // The outer parentheses are needed: the preprocessor would take the commas between the braces
  // for separators of the macro's arguments.
  EXPECT_EQ(card["action"], (json{{"label", "Prévenir d'un retard"},
                                  {"target", {{"screen", "prevenir"}, {"missionId", at_eight}}}}));
  EXPECT_EQ(card["link"]["target"], (json{{"screen", "mission"}, {"id", at_eight}}));
  EXPECT_EQ(card["many"]["title"][0]["plural"], "missions prévues aujourd'hui");
  EXPECT_EQ(card["hideable"], true);
}

TEST_F(Home, PendingActionsAreListedOldestFirst) {
  const std::string client =
      service_.call("POST", "/clients", json{{"name", "Hélène Bérard"}, {"email", "h@b.fr"}}, owner_)
          .data()["id"];
  const std::string mission =
      service_
          .call(
              "POST", "/missions",
              json{{"title", "Pose"}, {"clientId", client}, {"scheduledOn", today()}, {"startTime", "08:30"}},
              owner_)
          .data()["id"];
  // The request answers with the identifier of an action, and that action must be found waiting on
  // the home page.
  const std::string action =
      service_.call("POST", "/missions/" + mission + "/delay-notice", json::object(), owner_)
          .data()["actionId"];
  const json pending = home()["pendingActions"];
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]["id"], action);
  EXPECT_TRUE(pending[0]["createdAt"].get<std::string>().ends_with("Z"));
}

struct HideCase {
  const char* what;
  json body;
  std::string refused;  // empty: hidden
};

TEST_F(Home, HidingChecksItsFamilyAndSubjectsAndStoresNothingWhenRefused) {
  // Twenty is the largest number of subjects accepted at once. The second list is a copy with one
  // more, so only the count sets them apart.
  std::vector<std::string> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back("request:" + std::to_string(i));
  std::vector<std::string> twenty_one = twenty;
  twenty_one.push_back("request:20");
  // The codes separate the kinds of mistake: a missing member, a member of the wrong type, a
  // member that isn't known, and a list whose content is wrong. A family that exists but may not
  // be hidden gets the same code as an unknown one. Lengths are tried on both sides of the limit,
  // with 100 and 101 characters.
  const std::vector<HideCase> cases = {
      {"one subject", {{"family", "ACTIONS"}, {"subjects", {"action:1"}}}, ""},
      {"twenty subjects", {{"family", "DEMANDES"}, {"subjects", twenty}}, ""},
      {"a family standing for itself", {{"family", "TAUX"}, {"subjects", {"TAUX"}}}, ""},
      {"a subject of 100 characters", {{"family", "DEVIS"}, {"subjects", {std::string(100, 'd')}}}, ""},
      {"twenty-one subjects", {{"family", "DEMANDES"}, {"subjects", twenty_one}}, "SUJETS_INVALIDES"},
      {"no subject", {{"family", "ACTIONS"}, {"subjects", json::array()}}, "SUJETS_INVALIDES"},
      {"an empty subject", {{"family", "ACTIONS"}, {"subjects", {""}}}, "SUJETS_INVALIDES"},
      {"a subject of 101 characters",
       {{"family", "DEVIS"}, {"subjects", {std::string(101, 'd')}}},
       "SUJETS_INVALIDES"},
      {"a subject that is a number", {{"family", "ACTIONS"}, {"subjects", {1}}}, "SUJETS_INVALIDES"},
      {"a control character", {{"family", "ACTIONS"}, {"subjects", {"action:\n1"}}}, "SUJETS_INVALIDES"},
      {"the subjects as text", {{"family", "ACTIONS"}, {"subjects", "action:1"}}, "TYPE_INVALIDE"},
      {"no subjects", {{"family", "ACTIONS"}}, "CHAMP_MANQUANT"},
      {"an unknown family", {{"family", "METEO"}, {"subjects", {"x"}}}, "FAMILLE_INVALIDE"},
      {"the VAT that must be charged",
       {{"family", "TVA_MAJOREE"}, {"subjects", {"TVA_MAJOREE"}}},
       "FAMILLE_INVALIDE"},
      {"the budget", {{"family", "BUDGET"}, {"subjects", {"BUDGET"}}}, "FAMILLE_INVALIDE"},
      {"an unknown member",
       {{"family", "ACTIONS"}, {"subjects", {"a"}}, {"until", "demain"}},
       "CHAMP_INCONNU"},
  };
  // Counts subjects, not requests: the accepted rows add 1 + 20 + 1 + 1 = 23. They are all
  // different, so none merges with another.
  size_t hidden = 0;
  for (const HideCase& c : cases) {
    const Answer answer = hide(c.body);
    if (c.refused.empty()) {
      EXPECT_EQ(answer.status, 204) << c.what << ": " << answer.body;
      hidden += c.body["subjects"].size();
    } else {
      EXPECT_EQ(answer.status, 400) << c.what;
      EXPECT_EQ(answer.error(), c.refused) << c.what;
    }
  }
  // A refused row that had stored something new would make this total too high.
  EXPECT_EQ(home()["hidden"].size(), hidden);
}

TEST_F(Home, HiddenPointsStayHiddenUntilTheLocalMidnightOnly) {
  ASSERT_EQ(hide({{"family", "ACTIONS"}, {"subjects", {"action:1", "action:2"}}}).status, 204);
  // Hidden a second time on purpose: the request succeeds again, and the list below holds the
  // point only once.
  ASSERT_EQ(hide({{"family", "ACTIONS"}, {"subjects", {"action:1"}}}).status, 204) << "hiding again";
  json data = home();
  EXPECT_EQ(data["hidden"], json::parse(R"([{"family": "ACTIONS", "subject": "action:1"},
                                            {"family": "ACTIONS", "subject": "action:2"}])"));

  const TimePoint now = service_.app().clock().now();
  // Cut to whole seconds, the unit in which the clock is moved. With 3600.7 s left this gives
  // 3600; moving by 3597 leaves 3.7 s, and the 5 s added later end 1.3 s after midnight.
  const auto to_midnight =
      std::chrono::duration_cast<std::chrono::seconds>(next_local_midnight(now, "Europe/Paris") - now)
          .count();
  // Skips the check made just before midnight when the test happens to run too close to it for
  // that first move.
  if (to_midnight > 5) {
    service_.call("POST", "/dev/clock", json{{"advanceSeconds", to_midnight - 3}});
    EXPECT_EQ(home()["hidden"].size(), 2u) << "still today";
  }
  service_.call("POST", "/dev/clock", json{{"advanceSeconds", 5}});
  EXPECT_EQ(home()["hidden"], json::array()) << "gone after midnight";
}

TEST_F(Home, NoticesOfFilesDueForErasure) {
  const std::string mission = "0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f";
  // Writes the notices with the domain's own function, so this test doesn't depend on the
  // development route, which has its test below.
  service_.app().database().write([&](Connection& db) {
    // The later date is added first, so the order expected below can't come from the order of
    // insertion.
    home::add_notice(db, organization_, "2026-09-01",
                     {{"PHOTOS", mission, "Salle de bains", 14}, {"DOSSIER", mission, "Aide", std::nullopt}},
                     service_.app().clock().now());
    home::add_notice(db, organization_, "2026-08-01", {{"VOCAUX", mission, "Cuisine", 1}},
                     service_.app().clock().now());
  });
  const json listed = service_.call("GET", "/conservation", std::nullopt, owner_).data()["notices"];
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]["purgeOn"], "2026-08-01") << "soonest first";
  // The lines keep the order in which they were given, and a line without a count shows null
  // instead of losing the member.
  EXPECT_EQ(listed[1]["lines"], json::parse(R"([
      {"kind": "PHOTOS", "id": "0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f", "label": "Salle de bains", "count": 14},
      {"kind": "DOSSIER", "id": "0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f", "label": "Aide", "count": null}])"));
  // The home page repeats the whole list, in the same order and form as its own route.
  EXPECT_EQ(home()["conservation"], listed);
}

TEST_F(Home, TheDevelopmentControlAddsANoticeOrRefusesIt) {
  const json line = {{"kind", "PHOTOS"}, {"id", "m1"}, {"label", "Cuisine"}, {"count", 3}};
  const json good = {{"organizationId", organization_}, {"purgeOn", "2026-09-01"}, {"lines", {line}}};
  ASSERT_EQ(service_.call("POST", "/dev/conservation", good).status, 200);
  // Copies the accepted body, replaces one member and returns the error code, so the refusal can
  // come only from that member.
  auto with = [&](const char* key, const json& value) {
    json body = good;
    body[key] = value;
    return service_.call("POST", "/dev/conservation", body).error();
  };
  EXPECT_EQ(with("purgeOn", "2026-02-30"), "DATE_INVALIDE");
  EXPECT_EQ(with("organizationId", "x"), "ORGANISATION_INCONNUE");
  EXPECT_EQ(with("lines", json::array()), "LIGNES_INVALIDES");
  // Photos need their count, and this line has none. The next one is the opposite: a DOSSIER line
  // must not have any.
  EXPECT_EQ(with("lines", {{{"kind", "PHOTOS"}, {"id", "m1"}, {"label", "Cuisine"}}}), "LIGNES_INVALIDES");
  EXPECT_EQ(with("lines", {{{"kind", "DOSSIER"}, {"id", "f1"}, {"label", "Aide"}, {"count", 2}}}),
            "LIGNES_INVALIDES");
  EXPECT_EQ(with("lines", {{{"kind", "AUTRE"}, {"id", "f1"}, {"label", "Aide"}}}), "LIGNES_INVALIDES");
  // Only the first, valid notice is there; none of the refused bodies left one.
  EXPECT_EQ(home()["conservation"].size(), 1u);
}

TEST_F(Home, TheBudgetStatesFollowTheUsage) {
  struct BudgetCase {
    long long used;
    std::string state;
    // The share of the cap in hundredths of a percent: 1599 out of 2000 is 1599 × 10000 / 2000 =
    // 7995, or 79.95 %.
    long long percent_bp;
  };
  // The values stand on both sides of each change of state: the alert starts at exactly 80 %
  // (1600), and reaching the cap (2000) already counts as exceeded. Above it the share goes on
  // growing, up to 25000 in the last row, instead of stopping at 10000.
  for (const BudgetCase& c : std::vector<BudgetCase>{{0, "NORMAL", 0},
                                                     {1599, "NORMAL", 7995},
                                                     {1600, "ALERTE", 8000},
                                                     {1999, "ALERTE", 9995},
                                                     {2000, "DEPASSE", 10000},
                                                     {5000, "DEPASSE", 25000}}) {
    // Sets the month's usage and doesn't add to it: after 1599, sending 1600 must read back as
    // 1600, not 3199.
    ASSERT_EQ(
        service_
            .call("POST", "/dev/ai-usage", json{{"organizationId", organization_}, {"usedCentimes", c.used}})
            .status,
        200);
    const json budget = service_.call("GET", "/ai/budget", std::nullopt, owner_).data();
    EXPECT_EQ(budget["state"], c.state) << c.used;
    EXPECT_EQ(budget["percentBp"], c.percent_bp) << c.used;
    EXPECT_EQ(budget["usedCentimes"], c.used);
    EXPECT_EQ(budget["capCentimes"], 2000);
    // The first seven characters of the local date, so "2026-09-01" gives "2026-09".
    EXPECT_EQ(budget["month"], today().substr(0, 7));
  }
  EXPECT_EQ(
      service_.call("POST", "/dev/ai-usage", json{{"organizationId", "x"}, {"usedCentimes", 1}}).error(),
      "ORGANISATION_INCONNUE");
  // A negative amount is refused, while 0 was accepted above.
  EXPECT_EQ(
      service_.call("POST", "/dev/ai-usage", json{{"organizationId", organization_}, {"usedCentimes", -1}})
          .error(),
      "MONTANT_INVALIDE");
}

TEST_F(Home, AnotherCompanyAndFieldUsersSeeNothingOfIt) {
  // The company first gets a hidden point and a notice. Without them, the empty lists seen by the
  // others would prove nothing.
  ASSERT_EQ(hide({{"family", "ACTIONS"}, {"subjects", {"action:1"}}}).status, 204);
  service_.app().database().write([&](Connection& db) {
    home::add_notice(db, organization_, "2026-09-01", {{"VOCAUX", "m", "Cuisine", 2}},
                     service_.app().clock().now());
  });
  const std::string other = service_.new_owner("other@home.fr", "Autre");
  const json theirs = service_.call("GET", "/home", std::nullopt, other).data();
  EXPECT_EQ(theirs["hidden"], json::array());
  EXPECT_EQ(theirs["conservation"], json::array());
  EXPECT_EQ(service_.call("GET", "/conservation", std::nullopt, other).data()["notices"], json::array());

  // Karim belongs to the same company as the owner, so it is his role that closes these routes to
  // him.
  const auto [member, field] = service_.new_field_user(owner_, "Karim");
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"GET", "/home"}, {"POST", "/home/hide"}, {"GET", "/conservation"}, {"GET", "/ai/budget"}}) {
    // The one POST gets a valid body, so that a refusal of its content can't hide the refusal of
    // the role.
    const Answer answer =
        service_.call(method, path,
                      method == "POST" ? std::optional<json>(json{{"family", "ACTIONS"}, {"subjects", {"a"}}})
                                       : std::nullopt,
                      field);
    EXPECT_EQ(answer.status, 403) << path;
    EXPECT_EQ(answer.error(), "RESERVE_AU_RESPONSABLE") << path;
  }
  // Still the owner's point alone: Karim's refused request named another subject, which would have
  // made two.
  EXPECT_EQ(home()["hidden"].size(), 1u);
}

// Starts the service with the demo data and signs in to an account that is already there, where
// the other tests create an empty company. The numbers below follow that data and must change with
// it.
TEST(HomeDemo, TheDemoCompanysHomeHasItsPoints) {
  TestService service("demo");
  const std::string owner = service.sign_in("demo@ardoxa.test");
  const json data = service.call("GET", "/home", std::nullopt, owner).data();
  EXPECT_EQ(data["missionsToday"], 3) << "the kitchen, the survey and the floor laid over five days";
  // Stops here unless there are exactly two cards, because both are read by position below.
  ASSERT_EQ(data["radarCandidates"].size(), 2u);
  EXPECT_EQ(data["radarCandidates"][0]["action"]["target"]["screen"], "prevenir");
  EXPECT_EQ(data["radarCandidates"][1]["family"], "A_FACTURER")
      << "the skirting boards, finished, to invoice";
  EXPECT_EQ(data["pendingActions"].size(), 3u)
      << "the delay notice, the e-mail of three days ago and the overdue invoice's first reminder";
  ASSERT_EQ(data["conservation"].size(), 1u);
  EXPECT_EQ(data["conservation"][0]["lines"].size(), 2u);
  // The demo usage therefore has to stay between 80 % of the cap and the cap itself.
  EXPECT_EQ(service.call("GET", "/ai/budget", std::nullopt, owner).data()["state"], "ALERTE");
  const json lists = service.call("GET", "/actions", std::nullopt, owner).data();
  ASSERT_EQ(lists["failed"].size(), 1u);
  EXPECT_EQ(lists["failed"][0]["outcome"], "REFUSE");
}

}  // namespace
}  // namespace ardoxa::testing
