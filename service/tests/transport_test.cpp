// What every route shares: CORS, errors as JSON, serverTime, size and type
// limits, persistence across restarts, and the development endpoints.
#include <gtest/gtest.h>

#include <future>

#include "http/loopback_host.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Sends no token, because browsers send preflight requests without credentials.
Answer preflight(const TestService& service, const std::string& origin, const std::string& headers) {
  return service.call("OPTIONS", "/me", std::nullopt, "",
                      {{"Origin", origin}, {"Access-Control-Request-Method", "POST"},
                       {"Access-Control-Request-Headers", headers}});
}

TEST(Transport, PreflightsAnswerTheApplicationOrigins) {
  TestService service;
  for (const std::string origin : {"ardoxa://localhost", "http://127.0.0.1:1420", "http://localhost:1420"}) {
    const Answer answer = preflight(service, origin, "authorization, content-type, x-report-id, x-captured-at");
    EXPECT_EQ(answer.status, 204) << origin;
    // The origin itself must be echoed, since a wildcard or another accepted origin would fail
    // this comparison.
    EXPECT_EQ(answer.header("Access-Control-Allow-Origin"), origin);
    EXPECT_EQ(answer.header("Access-Control-Allow-Headers"), "authorization, content-type, x-report-id, x-captured-at");
    EXPECT_NE(answer.header("Access-Control-Allow-Methods").find("PUT"), std::string::npos);
  }
  // header() gives an empty string for a header that is absent, so these checks mean that the
  // permission was not granted. The status is not checked.
  const Answer foreign = preflight(service, "https://evil.example", "authorization");
  EXPECT_EQ(foreign.header("Access-Control-Allow-Origin"), "");
  // The origin is an accepted one here; it is the requested header that is not on the list, so no
  // header is allowed.
  EXPECT_EQ(preflight(service, "ardoxa://localhost", "cookie").header("Access-Control-Allow-Headers"), "");
}

// An error needs the CORS headers as much as a success does: without them the browser hides the
// 401 from the application. Retry-After must be exposed by name, because scripts cannot read it
// across origins otherwise.
TEST(Transport, AnswersCarryCorsAndExposeRetryAfter) {
  TestService service;
  const Answer answer = service.call("GET", "/me", std::nullopt, "", {{"Origin", "ardoxa://localhost"}});
  EXPECT_EQ(answer.status, 401);
  EXPECT_EQ(answer.header("Access-Control-Allow-Origin"), "ardoxa://localhost");
  EXPECT_NE(answer.header("Access-Control-Expose-Headers").find("retry-after"), std::string::npos);
  // The port is part of an origin: localhost is accepted on 1420 but not on 3000.
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, "", {{"Origin", "http://localhost:3000"}})
                .header("Access-Control-Allow-Origin"),
            "");
}

// A known path with the wrong method, such as DELETE /me, answers 404 and not 405. A trailing
// slash makes a different path, so /me/ is unknown too.
TEST(Transport, UnknownPathsAndMethodsAnswerJson404) {
  TestService service;
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"GET", "/nope"}, {"GET", "/"}, {"DELETE", "/me"}, {"PUT", "/auth/signup"}, {"GET", "/me/"},
           {"GET", "/team/x/y/z"}}) {
    const Answer answer = service.call(method, path);
    EXPECT_EQ(answer.status, 404) << method << ' ' << path;
    EXPECT_EQ(answer.error(), "INTROUVABLE") << method << ' ' << path;
    EXPECT_NE(answer.header("Content-Type").find("application/json"), std::string::npos);
  }
  // A method the HTTP library does not even know.
  httplib::Client client("127.0.0.1", service.port());
  // The request is built by hand because TestService::call would send an unlisted method as PATCH.
  httplib::Request request;
  request.method = "BREW";
  request.path = "/me";
  const auto result = client.send(request);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
  EXPECT_NE(result->body.find("INTROUVABLE"), std::string::npos);
}

// The host rule is first checked as a plain function, then through the running service. The port
// and the letter case do not matter and an empty host passes, but a name that merely starts with a
// loopback name is refused, and so are unclosed brackets or text straight after them.
TEST(Transport, OnlyLoopbackHostNamesAreAnswered) {
  for (const auto& [host, expected] : std::vector<std::pair<std::string, bool>>{
           {"127.0.0.1:3000", true}, {"localhost:3000", true}, {"LOCALHOST", true}, {"[::1]:3000", true},
           {"", true}, {"evil.example:3000", false}, {"127.0.0.1.evil.example", false},
           {"localhost.evil.example:3000", false}, {"[::1", false}, {"[::1]x", false}, {"10.0.0.1:3000", false}}) {
    EXPECT_EQ(loopback_host(host), expected) << host;
  }
  TestService service;
  const Answer rebound = service.call("GET", "/dev/mailbox", std::nullopt, "", {{"Host", "evil.example:3000"}});
  EXPECT_EQ(rebound.status, 403);
  EXPECT_EQ(rebound.error(), "HOTE_REFUSE");
  EXPECT_EQ(service.call("GET", "/dev/mailbox", std::nullopt, "", {{"Host", "localhost"}}).status, 200);
}

TEST(Transport, JsonAnswersCarryServerTimeInUtc) {
  TestService service;
  // Covers a success and an error, since /me without a token answers 401.
  for (const Answer& answer : {service.call("GET", "/dev/health"), service.call("GET", "/me")}) {
    const std::string time = answer.data()["serverTime"];
    // 24 characters is the length of a time such as 2026-01-01T00:00:00.000Z: ten for the date,
    // the T, twelve for the time with milliseconds, and the Z.
    EXPECT_EQ(time.size(), 24u);
    EXPECT_EQ(time.back(), 'Z');
  }
}

TEST(Transport, BodiesMustBeJsonOfReasonableSize) {
  TestService service;
  const Answer text = service.raw("POST", "/auth/login/request", "email=a@b.fr", "text/plain");
  EXPECT_EQ(text.status, 415);
  EXPECT_EQ(text.error(), "TYPE_DE_CONTENU");
  // The 200,000 letters are valid JSON of the right type, so only the size can cause the refusal,
  // which is a 400 and not a 413.
  const Answer big = service.raw("POST", "/auth/login/request",
                                 json{{"email", std::string(200000, 'a') + "@b.fr"}}.dump(), "application/json");
  EXPECT_EQ(big.status, 400);
  EXPECT_EQ(big.error(), "CORPS_TROP_GROS");
  // Parameters after the media type are accepted. The answer is 204 although this test never
  // signed that address up.
  EXPECT_EQ(service.raw("POST", "/auth/login/request", R"({"email":"a@b.fr"})", "application/json; charset=utf-8")
                .status,
            204);
}

TEST(Transport, RestartKeepsEverything) {
  TestService service;
  const std::string owner = service.new_owner("keep@b.fr", "Garde Tout");
  const auto [id, field_token] = service.new_field_user(owner, "Inès");
  service.call("POST", "/feedback",
               json{{"kind", "SOUCI"}, {"message", "Un souci"}, {"screen", "accueil"}, {"appVersion", "0.1.1"},
                    {"platform", "Linux"}},
               owner);
  // The App is destroyed and a new one opens the same directory, so whatever the checks below find
  // must have been stored on disk. Both tokens were issued before the restart and must still be
  // valid.
  service.restart();
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).data()["organization"]["name"], "Garde Tout");
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, field_token).status, 200);
  EXPECT_EQ(service.call("GET", "/team", std::nullopt, owner).data()["members"].size(), 2u);
  auto connection = service.app().database().connection();
  auto row = connection->prepare("SELECT COUNT(*) FROM feedback");
  // step() moves to the single result row, which has to happen before integer(0) can read the
  // count.
  row.step();
  EXPECT_EQ(row.integer(0), 1);
  auto version = connection->prepare("SELECT COUNT(*) FROM module_migrations");
  version.step();
  // A lower bound, so that adding a migration does not break this test.
  EXPECT_GE(version.integer(0), 3);
}

TEST(DevEndpoints, MailboxListsNewestFirst) {
  TestService service;
  service.new_owner("first@b.fr");
  service.new_owner("second@b.fr");
  const json mailbox = service.call("GET", "/dev/mailbox").data();
  // Each sign-up mails one code and verifying it mails nothing more, hence two messages for two
  // owners.
  ASSERT_EQ(mailbox["messages"].size(), 2u);
  const json& newest = mailbox["messages"][0];
  EXPECT_EQ(newest["to"], "second@b.fr");
  EXPECT_EQ(newest["kind"], "CODE_CONNEXION");
  EXPECT_EQ(newest["code"].get<std::string>().size(), 6u);
  // The separate code field must agree with the text a person would read in the message.
  EXPECT_NE(newest["text"].get<std::string>().find(newest["code"].get<std::string>()), std::string::npos);
  EXPECT_TRUE(newest["sentAt"].is_string());
  EXPECT_TRUE(newest["id"].is_string());
}

TEST(DevEndpoints, InjectedFailuresAnswerThenStop) {
  TestService service;
  const std::string owner = service.new_owner("f@b.fr");
  ASSERT_EQ(service.call("POST", "/dev/fail",
                         json{{"operation", "me"}, {"status", 429}, {"code", "TROP"}, {"times", 2}, {"retryAfter", 30}})
                .status,
            204);
  // The failure was armed for two calls, so both get the chosen status, code and Retry-After, and
  // the third call below is served normally again.
  for (int i = 0; i < 2; ++i) {
    const Answer failed = service.call("GET", "/me", std::nullopt, owner);
    EXPECT_EQ(failed.status, 429);
    EXPECT_EQ(failed.error(), "TROP");
    EXPECT_EQ(failed.header("Retry-After"), "30");
  }
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).status, 200);

  // Failures for different operations are armed side by side. Only one of the five for team is
  // used before the DELETE, so the 200 answers that follow prove that it clears what was left of
  // both.
  service.call("POST", "/dev/fail", json{{"operation", "team"}, {"status", 500}, {"code", "ERREUR"}, {"times", 5}});
  service.call("POST", "/dev/fail", json{{"operation", "me"}, {"status", 409}, {"code", "CONFLIT"}});
  EXPECT_EQ(service.call("GET", "/team", std::nullopt, owner).status, 500);
  EXPECT_EQ(service.call("DELETE", "/dev/fail").status, 204);
  EXPECT_EQ(service.call("GET", "/team", std::nullopt, owner).status, 200);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).status, 200);

  // Three requests refused with 400: two operation names that cannot be armed, and a status of
  // 200, which is not a failure.
  EXPECT_EQ(service.call("POST", "/dev/fail", json{{"operation", "inconnue"}, {"status", 500}}).status, 400);
  EXPECT_EQ(service.call("POST", "/dev/fail", json{{"operation", "devFailClear"}, {"status", 500}}).status, 400);
  EXPECT_EQ(service.call("POST", "/dev/fail", json{{"operation", "me"}, {"status", 200}}).status, 400);
}

TEST(DevEndpoints, EveryOperationOfTheClientCanBeMadeToFail) {
  TestService service;
  // Not served yet: 404 like any unknown path, but it can fail on demand.
  EXPECT_EQ(service.call("GET", "/bank/available").error(), "INTROUVABLE");
  // Without a times field the failure applies once: the first call gets 503 and the second gets
  // the usual 404 again.
  const json failure = {{"operation", "bankAvailable"}, {"status", 503}, {"code", "INDISPONIBLE"}};
  ASSERT_EQ(service.call("POST", "/dev/fail", failure).status, 204);
  EXPECT_EQ(service.call("GET", "/bank/available").status, 503);
  EXPECT_EQ(service.call("GET", "/bank/available").status, 404);
  // Two operations on one route, and a route with a typed file name.
  ASSERT_EQ(service.call("POST", "/dev/fail", json{{"operation", "saveDeposit"}, {"status", 409}}).status, 204);
  // The operation is matched by method and path pattern, with abc standing for any invoice id. No
  // token is sent, and the injected answer still comes.
  EXPECT_EQ(service.raw("PUT", "/invoices/abc", "{}", "application/json").status, 409);
  ASSERT_EQ(service.call("POST", "/dev/fail", json{{"operation", "ledgerExport"}, {"status", 500}}).status, 204);
  // The query string does not prevent the match with the route.
  EXPECT_EQ(service.call("GET", "/micro/receipts/export.csv?year=2026").status, 500);
  EXPECT_EQ(service.call("GET", "/micro/receipts/export.csv?year=2026").status, 404);
}

TEST(DevEndpoints, StatusZeroGivesNoAnswerAtAll) {
  TestService service;
  const std::string owner = service.new_owner("z@b.fr");
  // A kept-alive connection opened before the failure was armed.
  httplib::Client keeper("127.0.0.1", service.port());
  keeper.set_keep_alive(true);
  // This request really opens the connection, which must exist before the failure is armed.
  ASSERT_TRUE(keeper.Get("/dev/health"));

  ASSERT_EQ(service.call("POST", "/dev/fail", json{{"operation", "me"}, {"status", 0}}).status, 204);
  const Answer dropped = service.call("GET", "/me", std::nullopt, owner);
  // Status 0 is what call() returns when the client got no response at all. The one armed failure
  // is then used up, so the next call succeeds.
  EXPECT_EQ(dropped.status, 0);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).status, 200);
  // The kept-alive connection was closed meanwhile; the client reconnects.
  EXPECT_TRUE(keeper.Get("/dev/health"));
}

TEST(DevEndpoints, HeldOperationsWaitForRelease) {
  TestService service;
  const std::string owner = service.new_owner("h@b.fr");
  ASSERT_EQ(service.call("POST", "/dev/hold", json{{"operation", "me"}}).status, 204);
  // The call blocks until the release, so it needs a thread of its own while this one goes on to
  // inspect and release the hold.
  auto pending = std::async(std::launch::async, [&] { return service.call("GET", "/me", std::nullopt, owner); });
  // Waits until the service reports the call as held. Without this, the timeout check below could
  // pass only because the request had not arrived yet.
  for (int i = 0; i < 500; ++i) {
    const json holds = service.call("GET", "/dev/hold").data()["holds"];
    if (!holds.empty() && holds[0]["waiting"] == 1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  EXPECT_EQ(service.call("POST", "/dev/release", json{{"operation", "me"}}).status, 204);
  EXPECT_EQ(pending.get().status, 200);
}

}  // namespace
}  // namespace ardoxa::testing

namespace ardoxa::testing {
namespace {

TEST(DevEndpoints, TheClockRefusesAnAdvancePastItsRange) {
  TestService service;
  const std::string owner = service.new_owner("horloge@b.fr");
  // Ten years of 365 days, or 315,360,000 seconds.
  const long long decade = 10LL * 365 * 24 * 3600;
  int accepted = 0;
  Answer answer;
  // Steps forward until the service refuses. Forty steps would be about 400 years, so the limit
  // must be met before the loop runs out, and answer keeps that refusal for the checks below.
  for (int i = 0; i < 40; ++i) {
    answer = service.call("POST", "/dev/clock", json{{"advanceSeconds", decade}});
    if (answer.status != 200) break;
    ++accepted;
  }
  EXPECT_EQ(answer.status, 400);
  EXPECT_EQ(answer.error(), "DELAI_INVALIDE");
  EXPECT_GT(accepted, 10);
  // The clock stayed where the last accepted step put it, well before it
  // would wrap around, and everything still works with it.
  const std::string now = service.call("GET", "/dev/clock").data()["now"];
  // Comparing these times as text is correct because the format has a fixed width and runs from
  // year down to millisecond.
  EXPECT_LT(now, "2200-01-01T00:00:00.000Z");
  EXPECT_GT(now, "2100-01-01T00:00:00.000Z");
  // A small step is still accepted, so the refused one did not leave the clock stuck at its limit.
  EXPECT_EQ(service.call("POST", "/dev/clock", json{{"advanceSeconds", 60}}).status, 200);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).status, 401) << "the session expired long ago";
}

}  // namespace
}  // namespace ardoxa::testing

namespace ardoxa::testing {
namespace {

TEST(DevEndpoints, HoldsHoldOnlyTheirOperationAndAlwaysEnd) {
  TestService service;
  const std::string owner = service.new_owner("tenu@b.fr");
  // The count of 100 must stay above the number of calls started below. Otherwise some could pass
  // because the hold was used up and not because too many were waiting.
  ASSERT_EQ(service.call("POST", "/dev/hold", json{{"operation", "me"}, {"times", 100}}).status, 204);
  std::vector<std::future<Answer>> calls;
  for (int i = 0; i < Holds::kMostWaiting + 4; ++i) {
    calls.push_back(std::async(std::launch::async, [&] { return service.call("GET", "/me", std::nullopt, owner); }));
  }
  // The calls beyond the most that may wait at once go on.
  const auto ready = [&] {
    int count = 0;
    // A wait of zero seconds only asks whether the call has finished, without blocking; each
    // finished one adds 1.
    for (auto& call : calls) count += call.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return count;
  };
  // Waits for both conditions, because the four calls may return before the others have all
  // arrived. The service is asked only once four are back, and the loop gives up after 1000 pauses
  // of 10 ms.
  for (int i = 0; i < 1000 && (ready() < 4 || service.call("GET", "/dev/hold").data()["holds"][0]["waiting"] !=
                                                   Holds::kMostWaiting);
       ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ready(), 4);
  EXPECT_EQ(service.call("GET", "/dev/hold").data()["holds"][0]["waiting"], Holds::kMostWaiting);
  // Everything else is answered meanwhile, the release included.
  EXPECT_EQ(service.call("GET", "/team", std::nullopt, owner).status, 200);
  EXPECT_EQ(service.call("GET", "/dev/health").status, 200);
  EXPECT_EQ(service.call("POST", "/dev/release", json{{"operation", "me"}}).status, 204);
  // Held calls end with their normal 200, so a hold delays an answer without changing it.
  for (auto& call : calls) EXPECT_EQ(call.get().status, 200);
}

TEST(DevEndpoints, AHoldEndsByItselfAfterItsLimit) {
  // Uses the class directly, without a service, so that the limit can be 20 ms and the test stays
  // short.
  Holds holds(std::chrono::milliseconds(20));
  holds.hold("me", 1);
  holds.wait("me");  // returns without a release
  // A hold that ran out must also disappear from the list, not just let its caller go.
  EXPECT_TRUE(holds.states().empty());
  // A pause is cut short when everything is released.
  auto paused = std::async(std::launch::async, [&] { holds.pause(std::chrono::minutes(10)); });
  while (paused.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) holds.release_all();
}

}  // namespace
}  // namespace ardoxa::testing
