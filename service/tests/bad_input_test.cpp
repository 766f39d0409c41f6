// Hostile input against every route: malformed JSON, wrong types, missing
// and extra fields, huge strings, SQL metacharacters and control characters.
// Nothing may crash or answer 500, refusals are 400, valid odd text comes
// back verbatim, and the data file stays sound.
#include <gtest/gtest.h>

#include "domains/actions/actions_engine.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// A row pairs a route with a body of the right shape and the token to send. The first three tests
// walk the whole table; the two that alter bodies copy the row's valid body and spoil one thing in
// it, so that a 400 can be put down to that one change and not to the rest of the request.
struct JsonRoute {
  std::string method;
  std::string path;
  // The keys also decide what gets tested: the loops go through them, so a route with an empty
  // object here is tried only with malformed bodies and with an unknown field.
  json valid;                 // a body the route accepts
  std::string token;          // empty: public route
};

// GoogleTest builds a new fixture for each test, so every test starts with its own service and
// records, and whatever one test does to a mission or an action cannot reach the next.
class BadInput : public ::testing::Test {
protected:
  // The order matters: the owner's token opens the later calls, and the table comes last because
  // its paths are joined from the ids at that moment. An id filled in afterwards would leave a
  // path with a hole in it.
  void SetUp() override {
    owner_ = service_.new_owner("owner@b.fr", "Maçonnerie Test");
    const auto [member, field_token] = service_.new_field_user(owner_, "Inès");
    member_ = member;
    field_token_ = field_token;
    // A second session of the same owner, used by the logout row alone. If a bad body did log
    // somebody out, owner_ would still work for the rows that follow and for TearDown.
    logout_token_ = service_.sign_in("owner@b.fr");
    client_ = service_.call("POST", "/clients", json{{"name", "Client"}}, owner_).data()["id"];
    mission_ = service_.call("POST", "/missions", json{{"title", "Pose"}}, owner_).data()["id"];
    const std::string organization =
        service_.call("GET", "/me", std::nullopt, owner_).data()["organization"]["id"];
    const json email = {{"to", "a@b.fr"}, {"subject", "Objet"}, {"text", "Texte"}};
    // The action is prepared straight in the database, within one write. The returned record
    // supplies both the id for the paths and the hash for the approve row, so that row carries the
    // hash of this very payload.
    const actions::Action action = service_.app().database().write([&](Connection& db) {
      return actions::prepare(db, organization, actions::kEmail, email, service_.app().clock().now());
    });
    action_ = action.id;
    invoice_ = service_.call("POST", "/invoices",
                             json{{"clientId", nullptr}, {"site", nullptr}, {"operationDate", nullptr},
                                  {"purchaseOrder", nullptr}, {"paymentDays", 30}, {"note", nullptr},
                                  {"lines", json::array()}},
                             owner_)
                   .data()["id"];
    // None of these bodies is sent as it stands by the tests that walk the table. A code such as
    // 123456 therefore only needs the right form and does not have to match one that was issued.
    routes_ = {
        {"POST", "/auth/signup",
         {{"organizationName", "Nouvelle"}, {"displayName", "Max"}, {"email", "max@b.fr"}}, ""},
        {"POST", "/auth/login/request", {{"email", "owner@b.fr"}}, ""},
        {"POST", "/auth/login/verify", {{"email", "owner@b.fr"}, {"code", "123456"}}, ""},
        {"POST", "/auth/pair", {{"code", "ABCDEFGH"}}, ""},
        {"POST", "/auth/logout", json::object(), logout_token_},
        {"POST", "/team/field-users", {{"displayName", "Hugo"}}, owner_},
        {"POST", "/team/" + member_ + "/pairing-code", json::object(), owner_},
        {"POST", "/team/" + member_ + "/disable", json::object(), owner_},
        {"POST", "/feedback",
         {{"kind", "SOUCI"}, {"message", "Bonjour"}, {"screen", "accueil"}, {"appVersion", "0.1.1"},
          {"platform", "Linux"}},
         owner_},
        {"POST", "/clients", {{"name", "Jean Dupont"}}, owner_},
        {"PUT", "/clients/" + client_, {{"name", "Jean Dupont"}}, owner_},
        {"POST", "/clients/" + client_ + "/archive", json::object(), owner_},
        {"POST", "/missions", {{"title", "Pose"}}, owner_},
        {"POST", "/missions/" + mission_ + "/status", {{"to", "COMMENCEE"}}, owner_},
        {"PUT", "/missions/" + mission_, {{"title", "Pose"}}, owner_},
        {"PUT", "/actions/" + action_, {{"subject", "Objet"}, {"text", "Texte"}}, owner_},
        {"POST", "/actions/" + action_ + "/approve", {{"payloadSha256", action.payload_sha256}}, owner_},
        {"POST", "/invoices/" + invoice_ + "/discard", json::object(), owner_},
        {"POST", "/quotes/" + kSomeQuote + "/invoice", json::object(), owner_},
        {"POST", "/quotes/" + kSomeQuote + "/deposit-invoice", json::object(), owner_},
        // Routes whose fields are numbers or booleans have their own tables (invoice_followup_test).
        {"POST", "/invoices/" + invoice_ + "/payments/" + kSomeQuote + "/cancel", json::object(), owner_},
        {"POST", "/invoices/" + invoice_ + "/credit-notes", {{"mode", "TOUT"}}, owner_},
        {"POST", "/invoices/" + invoice_ + "/correct", json::object(), owner_},
    };
  }

  // Runs after each test, so the hostile requests are judged by what they leave behind as well as
  // by their answers. SQLite's integrity_check gives a single row reading ok for a sound file and
  // rows describing the damage otherwise, hence reading the first row is enough.
  void TearDown() override {
    auto connection = service_.app().database().connection();
    auto check = connection->prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
    EXPECT_EQ(service_.call("GET", "/me", std::nullopt, owner_).status, 200) << "still serving, owner intact";
  }

  // Sends the bytes as given through raw, because a malformed body could not be built as a json
  // value. A refusal must also carry an error code, not just the status. The message shows 80
  // characters at most, since one body is 100000 long.
  void expect_refused(const JsonRoute& route, const std::string& body, const std::string& what) {
    const Answer answer = service_.raw(route.method, route.path, body, "application/json", route.token);
    EXPECT_EQ(answer.status, 400) << route.path << " / " << what << " / " << body.substr(0, 80);
    EXPECT_FALSE(answer.error().empty()) << route.path << " / " << what;
  }

  TestService service_;
  std::string owner_, member_, field_token_, logout_token_, client_, mission_, action_, invoice_;
  // A quote that does not exist: a bad body is refused before the quote is looked up.
  const std::string kSomeQuote = "0b7c8e2a-1d3f-4a5b-9c6d-7e8f9a0b1c2d";
  std::vector<JsonRoute> routes_;
};

// The bodies fall into three groups: broken syntax, bytes that are not UTF-8, and sound JSON whose
// top level is not an object, such as null or 42. Routes that take an empty object must refuse
// them too, so the body has to be parsed even where no field is read.
TEST_F(BadInput, MalformedBodiesAreRefused) {
  const std::vector<std::string> bodies = {
      "{",         "{\"email\":",  "[]",   "[1,2]", "\"texte\"", "null",     "42",          "{}}",
      "{'a': 1}",  "{\"a\" 1}",    "\xff\xfe", "{\"email\":\"\xff\"}",  "{\"email\":\"a\"\x01}",
      std::string(50000, '[') + std::string(50000, ']')};
  // The last body is 50000 arrays nested in one another. It would be refused as an array anyway;
  // what it really tries is the parser, since one that recurses per level could run out of stack
  // and take the process down.
  for (const JsonRoute& route : routes_) {
    for (const std::string& body : bodies) expect_refused(route, body, "malformed");
  }
}

TEST_F(BadInput, WrongTypesMissingAndExtraFieldsAreRefused) {
  // Every field in the table holds text, so each of these five values is of a wrong type for all
  // of them. A row with a number or boolean field would break that assumption.
  const std::vector<json> wrong = {42, 1.5, true, json::array({"a"}), json::object({{"a", "b"}})};
  for (const JsonRoute& route : routes_) {
    for (const auto& [field, value] : route.valid.items()) {
      for (const json& bad : wrong) {
        // A fresh copy for each value keeps the other fields valid; reusing one body would pile up
        // wrong fields and hide which one was refused.
        json body = route.valid;
        body[field] = bad;
        expect_refused(route, body.dump(), field + " of a wrong type");
      }
      // The skip comes after the loop over wrong types on purpose: an optional field may be absent
      // or null, but when present it must still have the right type.
      if (field == "screen" || field == "appVersion") continue;  // optional
      json missing = route.valid;
      // Two different cases from one object: first the key is absent, then the assignment below
      // puts it back holding null. Both must be refused.
      missing.erase(field);
      expect_refused(route, missing.dump(), field + " missing");
      missing[field] = nullptr;
      expect_refused(route, missing.dump(), field + " null");
    }
    // Placed outside the loop over fields so that it also reaches routes whose valid body is
    // empty; those receive just the unknown key.
    json extra = route.valid;
    extra["isAdmin"] = true;
    expect_refused(route, extra.dump(), "unknown field");
  }
}

TEST_F(BadInput, HugeAndControlTextIsRefused) {
  // Each row names a field and a text it must refuse. The name with a NUL gives its length, 5
  // bytes, because a string built from the bare literal would stop at the NUL and become the
  // harmless Zo.
  const std::vector<std::pair<std::string, std::string>> refused_texts = {
      {"organizationName", std::string(121, 'a')}, {"organizationName", "A\u0007B"}, {"organizationName", "   "},
      {"displayName", std::string(61, 'a')},       {"displayName", std::string("Zo\0\xc3\xa9", 5)},     {"displayName", "L\u009bé"},
      {"email", std::string(250, 'a') + "@b.fr"},  {"email", "a\u0007@b.fr"},         {"email", "x'); DROP TABLE users;--"},
      {"code", "12345"},                           {"code", "1234567"},             {"code", "12a456"},
      {"code", std::string(21, 'A')},              {"code", ""},                    {"message", "\u0001\u0002"},
      {"kind", "souci"},                           {"platform", "Linux; DROP"},    {"displayName", std::string(40000, 'x')},
      // Bidirectional overrides and isolates, which make a name read otherwise.
      {"organizationName", "Plomberie \u202Eluap\u202C"}, {"displayName", "Léa\u202A"}, {"displayName", "\u202Bx"},
      {"displayName", "Max\u202D"},               {"organizationName", "A\u2066B\u2069"}, {"displayName", "\u2067x\u2068"},
  };
  for (const JsonRoute& route : routes_) {
    for (const auto& [field, text] : refused_texts) {
      // Without this skip the assignment below would add the field to a route that does not know
      // it, and the 400 would come from the unknown key instead of the text.
      if (!route.valid.contains(field)) continue;
      // The two code routes take different forms, so the five code rows are shared out. Pairing
      // skips those of 1 to 20 characters and gets the empty one and the 21 letters; login
      // verification skips the 21 letters and gets 12345, 1234567, 12a456 and the empty one.
      if (field == "code" && route.path == "/auth/pair" && text.size() >= 1 && text.size() <= 20) continue;
      if (field == "code" && route.path == "/auth/login/verify" && text.size() > 20) continue;
      json body = route.valid;
      // The texts must be valid UTF-8, because dump throws on anything else by default. Invalid
      // bytes belong in the malformed bodies, which are sent raw.
      body[field] = text;
      expect_refused(route, body.dump(), field + " = " + text.substr(0, 20));
    }
  }
}

TEST_F(BadInput, OddButValidTextIsKeptVerbatim) {
  // Equality after a trip through storage shows that nothing was escaped, cut or normalised. The
  // emoji is held together by a zero-width joiner, so invisible characters are not refused
  // wholesale as the bidirectional overrides are.
  const std::string organization = "Robert'); DROP TABLE organizations;-- \"%s\" \\ <b>&amp;</b> 👷‍♀️";
  const std::string name = "O'Brien \"Zoë\" -- ; /* */";
  // An assertion that stops the test, because everything below needs this account. The 204 has no
  // body to take a token from, hence the separate sign-in.
  ASSERT_EQ(service_.call("POST", "/auth/signup",
                          json{{"organizationName", organization}, {"displayName", name}, {"email", "o'brien@b.fr"}})
                .status,
            204);
  const std::string token = service_.sign_in("o'brien@b.fr");
  const json me = service_.call("GET", "/me", std::nullopt, token).data();
  EXPECT_EQ(me["organization"]["name"], organization);
  EXPECT_EQ(me["user"]["displayName"], name);

  const std::string field_name = "1 OR 1=1; -- ' \\";
  const json added = service_.call("POST", "/team/field-users", json{{"displayName", field_name}}, token).data();
  const json team = service_.call("GET", "/team", std::nullopt, token).data();
  // Relies on the order of the list: in a new organisation the first member is the owner, and the
  // field user just added comes second.
  EXPECT_EQ(team["members"][1]["displayName"], field_name);
  EXPECT_EQ(added["code"].get<std::string>().size(), 8u);
}

TEST_F(BadInput, PathsAndQueriesWithHostileText) {
  // The ids are already percent-encoded, as they go into a path: a quote with OR, a climb out of
  // the folder, a NUL, a right-to-left override and two bytes that are not UTF-8. Both 404 and 400
  // pass, so a route may reject the form of an id or simply not find it.
  for (const std::string& id : std::vector<std::string>{"'%20OR%20'1'='1", "..%2F..%2Fetc%2Fpasswd", "%00", std::string(5000, 'a'),
                               "%E2%80%AE", "%FF%FE"}) {
    for (const std::string action : {"/disable", "/pairing-code"}) {
      const Answer answer = service_.call("POST", "/team/" + id + action, json::object(), owner_);
      EXPECT_TRUE(answer.status == 404 || answer.status == 400) << id << action << ' ' << answer.status;
    }
    for (const std::string action : {"/archive", "/restore", "/anonymize"}) {
      const Answer answer = service_.call("POST", "/clients/" + id + action, json::object(), owner_);
      EXPECT_TRUE(answer.status == 404 || answer.status == 400) << id << action << ' ' << answer.status;
    }
    const Answer overview = service_.call("GET", "/clients/" + id + "/overview", std::nullopt, owner_);
    EXPECT_TRUE(overview.status == 404 || overview.status == 400) << id << ' ' << overview.status;
    for (const std::string& path : {"/actions/" + id, "/missions/" + id}) {
      const Answer answer = service_.call("GET", path, std::nullopt, owner_);
      EXPECT_TRUE(answer.status == 404 || answer.status == 400) << path << ' ' << answer.status;
    }
    const Answer field_mission = service_.call("GET", "/field/missions/" + id, std::nullopt, field_token_);
    EXPECT_TRUE(field_mission.status == 404 || field_mission.status == 400) << id << ' ' << field_mission.status;
    // The hostile text sits in the path and in both headers at once, so the answer may come from
    // whichever is examined first.
    const Answer report = service_.raw("POST", "/missions/" + id + "/reports", "\xFF\xD8\xFF", "image/jpeg",
                                       field_token_, {{"x-report-id", id}, {"x-captured-at", id}});
    EXPECT_TRUE(report.status == 404 || report.status == 400) << id << ' ' << report.status;
    // Here the mission exists and the report id alone is hostile, so a 404 no longer counts and
    // the answer has to be exactly 400.
    const Answer report_id = service_.raw("POST", "/missions/" + mission_ + "/reports", "\xFF\xD8\xFF",
                                          "image/jpeg", owner_, {{"x-report-id", id}});
    EXPECT_EQ(report_id.status, 400) << id;
    for (const std::string action : {"/approve", "/cancel", "/reject", "/prepare-again"}) {
      // Sixty-four letters a have the form of a SHA-256 in hexadecimal, so approve has no
      // malformed hash to blame and must deal with the id.
      const json body = {{"payloadSha256", std::string(64, 'a')}};
      const Answer answer = service_.call("POST", "/actions/" + id + action, body, owner_);
      EXPECT_TRUE(answer.status == 404 || answer.status == 400) << id << action << ' ' << answer.status;
    }
  }
  // Unlike an id, a strange search text may be perfectly good and find nothing, so 200 is accepted
  // beside 400.
  for (const std::string& query : std::vector<std::string>{"?q=%27%3B%20DROP%20TABLE%20users%3B--", "?q=%00%01%02", "?q=" + std::string(300, 'a'),
                                  "?q=%FF", "?q="}) {
    const Answer answer = service_.call("GET", "/search" + query, std::nullopt, owner_);
    EXPECT_TRUE(answer.status == 200 || answer.status == 400) << query << ' ' << answer.status;
  }
  for (const std::string query : {"?state=%27%3B--", "?state=OPEN&state=CLOSED", "?state=%00", "?state="}) {
    const Answer answer = service_.call("GET", "/missions" + query, std::nullopt, owner_);
    EXPECT_TRUE(answer.status == 200 || answer.status == 400) << query << ' ' << answer.status;
  }
  // The year has 22 digits, more than a 64-bit integer can hold, so a conversion that overflows or
  // throws would show up here as some other status. The last query gives the same parameter twice.
  for (const std::string query : {"?month=%27%3B--", "?year=9999999999999999999999", "?month=2026-01%00",
                                  "?year=2026&year=2027"}) {
    const Answer answer = service_.call("GET", "/exports/accountant.zip" + query, std::nullopt, owner_);
    EXPECT_TRUE(answer.status == 200 || answer.status == 400) << query << ' ' << answer.status;
  }
  // Hostile tokens.
  for (const char* path : {"/me", "/team", "/onboarding", "/search?q=a", "/exports/accountant.zip?year=2026"}) {
    // The token argument stays empty and the header is written by hand, so exactly these
    // characters are sent. Odd characters must not change the answer: a token that matches no
    // session is a 401, whatever it looks like.
    for (const std::string& token : std::vector<std::string>{"' OR '1'='1", std::string(1000, 'a'), "a\tb", "%00"}) {
      EXPECT_EQ(service_.call("GET", path, std::nullopt, "", {{"Authorization", "Bearer " + token}}).status, 401)
          << path;
    }
  }
  // Beyond the header size limit the request itself is refused.
  const Answer huge = service_.call("GET", "/me", std::nullopt, "", {{"Authorization", "Bearer " + std::string(20000, 'a')}});
  // Compare the 1000-character token above, which gets through to the session check and its 401,
  // with these 20000 characters, which stop at the header limit with a 431.
  EXPECT_EQ(huge.status, 431);
  EXPECT_EQ(huge.error(), "EN_TETES_TROP_GROS");
}

TEST_F(BadInput, DevEndpointsRefuseBadInputToo) {
  // Each body has one thing wrong: status missing, status as text, operation as a number, a
  // negative count, a status out of range, an extra key, an unknown operation. No token is sent,
  // so the 400 comes without any sign-in.
  for (const json& body :
       {json{{"operation", "me"}}, json{{"operation", "me"}, {"status", "500"}}, json{{"operation", 1}, {"status", 500}},
        json{{"operation", "me"}, {"status", 500}, {"times", -1}}, json{{"operation", "me"}, {"status", 5000}},
        json{{"operation", "me"}, {"status", 500}, {"extra", 1}}, json{{"operation", "'; DROP"}, {"status", 500}}}) {
    EXPECT_EQ(service_.call("POST", "/dev/fail", body).status, 400) << body.dump();
  }
  EXPECT_EQ(service_.call("POST", "/dev/clock", json{{"advanceSeconds", -5}}).status, 400);
  EXPECT_EQ(service_.call("POST", "/dev/hold", json{{"operation", "nope"}}).status, 400);
}

}  // namespace
}  // namespace ardoxa::testing
