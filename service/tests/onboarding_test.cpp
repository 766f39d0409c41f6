// The onboarding walk: which step comes next for each set of answers and
// steps put off, the state's members, the demo companies, the owners-only
// rule and the isolation of companies.
#include <gtest/gtest.h>

#include "onboarding_fixtures.h"

namespace ardoxa::testing {
namespace {

// One answer or deferral of the walk, sent as the screens send it.
enum class Step {
  kIdentity,
  kTradePack,
  kTaxes,
  // Taxes, memory and signature each have a deferral; identity, trade pack and accountant have
  // none and can only be answered.
  kDeferTaxes,
  kAccountant,
  kMemory,
  kDeferMemory,
  kSignature,
  kDeferSignature
};

// Each case sends its request as the given owner and leaves the reply for the single status check
// at the end. A new Step needs its own case, or nothing is sent for it.
void answer(const TestService& service, const std::string& owner, Step step) {
  Answer reply;
  switch (step) {
    case Step::kIdentity:
      reply = service.call("PUT", "/company/identity", identity(), owner);
      break;
    case Step::kTradePack:
      reply = service.call("PUT", "/company/trade-pack", json{{"tradePack", "CHANTIER"}}, owner);
      break;
    case Step::kTaxes: {
      // Confirming taxes takes two calls: the preview returns the rates for these answers, then
      // the same answers go back together with those rates. Keep both calls on the same answers,
      // so that the rates belong to them.
      const json rates =
          service.call("POST", "/company/tax-settings/preview", company_answers(), owner).data()["rates"];
      reply = service.call("POST", "/company/tax-settings",
                           json{{"answers", company_answers()}, {"rates", rates}}, owner);
      break;
    }
    // A deferral carries no data but still sends an empty object; SmallAnswersRefuseBadInput shows
    // that an extra member is refused.
    case Step::kDeferTaxes:
      reply = service.call("POST", "/onboarding/taxes/later", json::object(), owner);
      break;
    case Step::kAccountant:
      reply = service.call("PUT", "/company/accountant", json{{"hasAccountant", false}}, owner);
      break;
    case Step::kMemory:
      reply = service.call("PUT", "/company/memory", memory(), owner);
      break;
    case Step::kDeferMemory:
      reply = service.call("POST", "/onboarding/memory/later", json::object(), owner);
      break;
    case Step::kSignature:
      reply = service.call("PUT", "/company/signature",
                           json{{"imagePngBase64", kTinyPng}, {"source", "DRAWN"}}, owner);
      break;
    case Step::kDeferSignature:
      reply = service.call("POST", "/onboarding/signature/later", json::object(), owner);
      break;
  }
  // ASSERT needs a function returning void, and it leaves only this helper: after a failure the
  // calling test goes on with its next step.
  ASSERT_EQ(reply.status, 204) << reply.body;
}

// Each case replays its steps for a new owner, then compares the state with the first step neither
// answered nor put off. The order of sending must not matter: with accountant, memory, signature
// and trade pack already in, the answer is still IDENTITY.
TEST(Onboarding, TheNextStepIsTheFirstLeft) {
  struct Case {
    const char* comment;
    std::vector<Step> steps;
    const char* next;  // nullptr: completed
  };
  using enum Step;
  const std::vector<Case> cases = {
      {"nothing yet", {}, "IDENTITY"},
      {"the identity", {kIdentity}, "TRADE_PACK"},
      {"later steps answered first", {kAccountant, kMemory, kSignature, kTradePack}, "IDENTITY"},
      {"identity and trade pack", {kIdentity, kTradePack}, "TAXES"},
      {"taxes put off", {kIdentity, kTradePack, kDeferTaxes}, "ACCOUNTANT"},
      {"taxes confirmed", {kTradePack, kIdentity, kTaxes}, "ACCOUNTANT"},
      {"up to the accountant", {kIdentity, kTradePack, kTaxes, kAccountant}, "MEMORY"},
      {"memory put off", {kIdentity, kTradePack, kTaxes, kAccountant, kDeferMemory}, "SIGNATURE"},
      {"every step answered", {kIdentity, kTradePack, kTaxes, kAccountant, kMemory, kSignature}, nullptr},
      {"every step that may be put off, put off",
       {kIdentity, kTradePack, kDeferTaxes, kAccountant, kDeferMemory, kDeferSignature},
       nullptr},
      {"the accountant may not be put off",
       {kIdentity, kTradePack, kDeferTaxes, kDeferMemory, kDeferSignature},
       "ACCOUNTANT"},
  };
  TestService service;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    // All cases share one service, so the counter gives each its own owner (marche1, marche2 and
    // so on) and no case sees the answers of another.
    const std::string owner = service.new_owner("marche" + std::to_string(++n) + "@b.fr");
    for (const Step step : c.steps) answer(service, owner, step);
    const json state = service.call("GET", "/onboarding", std::nullopt, owner).data();
    EXPECT_EQ(state["completed"], c.next == nullptr);
    // Both branches are wrapped in json to give the conditional one type, and the string is built
    // only when the pointer is not null.
    EXPECT_EQ(state["nextStep"], c.next ? json(c.next) : json(nullptr));
  }
}

// Comparing the whole object makes an added, removed or renamed member fail the test, not just a
// changed value. The server time is taken out first because it differs from run to run.
TEST(Onboarding, StateHasEveryMember) {
  TestService service;
  const std::string owner = service.new_owner("etat@b.fr");
  EXPECT_EQ(without_time(service.call("GET", "/onboarding", std::nullopt, owner).data()), json::parse(R"({
      "completed": false, "nextStep": "IDENTITY", "identity": null, "tradePack": null, "taxes": null,
      "taxesStale": false, "taxesIncomplete": false, "vatPeriod": null, "vatPeriodMissing": false,
      "hasAccountant": null, "memory": null, "memoryImport": true, "signature": null})"));
  // Taxes, accountant and trade pack are sent with no identity recorded; answer() expects 204 for
  // each, so the service must accept steps out of order.
  answer(service, owner, Step::kTaxes);
  answer(service, owner, Step::kAccountant);
  answer(service, owner, Step::kTradePack);
  const json state = service.call("GET", "/onboarding", std::nullopt, owner).data();
  EXPECT_EQ(state["hasAccountant"], false);
  EXPECT_EQ(state["tradePack"], "CHANTIER");
  // The trade pack is readable in two places, and both must show the new value.
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).data()["organization"]["tradePack"], "CHANTIER");
  // A company charging VAT has no VAT declaration rhythm yet.
  EXPECT_EQ(state["vatPeriodMissing"], true);
  // These are the rates answer() took from the preview and sent back.
  EXPECT_EQ(state["taxes"]["rates"].size(), 4u);
}

TEST(Onboarding, DemoCompaniesOneDoneOneToStart) {
  TestService service("demo");
  const json demo =
      service.call("GET", "/onboarding", std::nullopt, service.sign_in("demo@ardoxa.test")).data();
  EXPECT_EQ(demo["completed"], true);
  EXPECT_TRUE(demo["nextStep"].is_null());
  EXPECT_EQ(demo["identity"]["siret"], "84231576000012");
  EXPECT_EQ(demo["identity"]["legalFormCode"], "5499");
  EXPECT_EQ(demo["identity"]["source"], "SIRENE");
  EXPECT_EQ(demo["tradePack"], "CHANTIER");
  EXPECT_EQ(demo["taxes"]["answers"]["chargesVat"], "YES");
  EXPECT_EQ(demo["taxesStale"], false);
  EXPECT_EQ(demo["hasAccountant"], true);
  EXPECT_EQ(demo["memory"]["offers"].size(), 3u);
  // The outer parentheses keep the macro from splitting the braced value at its commas.
  EXPECT_EQ(demo["memory"]["workHours"], (json{{"start", "08:00"}, {"end", "17:30"}}));
  EXPECT_EQ(demo["signature"]["source"], "DRAWN");

  const std::string demo_token = service.sign_in("demo@ardoxa.test");
  EXPECT_EQ(service.call("GET", "/company/stamp", std::nullopt, demo_token).status, 200);
  EXPECT_EQ(service.call("GET", "/company/signature", std::nullopt, demo_token).status, 200);

  const json fresh =
      service.call("GET", "/onboarding", std::nullopt, service.sign_in("nouveau@ardoxa.test")).data();
  EXPECT_EQ(fresh["completed"], false);
  EXPECT_EQ(fresh["nextStep"], "IDENTITY");
}

// One owner fills in identity, signature and memory, and the other must see none of it: null
// members in the state, 404 for the stamp and the signature image. Then a field user of the first
// company is refused on every route listed.
TEST(Onboarding, OwnersOnlyAndEachCompanyItsOwn) {
  TestService service;
  const std::string owner = service.new_owner("un@b.fr", "Une");
  const std::string other = service.new_owner("deux@b.fr", "Deux");
  answer(service, owner, Step::kIdentity);
  answer(service, owner, Step::kSignature);
  answer(service, owner, Step::kMemory);
  const json other_state = service.call("GET", "/onboarding", std::nullopt, other).data();
  EXPECT_TRUE(other_state["identity"].is_null());
  EXPECT_TRUE(other_state["memory"].is_null());
  EXPECT_EQ(service.call("GET", "/company/stamp", std::nullopt, other).status, 404);
  EXPECT_EQ(service.call("GET", "/company/signature", std::nullopt, other).status, 404);

  const auto [id, field] = service.new_field_user(owner, "Inès");
  struct Call {
    const char* method;
    const char* path;
    std::optional<json> body;
  };
  // The identity, trade pack, memory and signature bodies are the ones answer() gets 204 for, so a
  // 403 there comes from who is asking and not from the content. A route added for owners belongs
  // in this list.
  for (const Call& call : std::vector<Call>{
           {"GET", "/onboarding", std::nullopt},
           {"GET", "/company/lookup?siret=84231576000012", std::nullopt},
           {"PUT", "/company/identity", identity()},
           {"PUT", "/company/trade-pack", json{{"tradePack", "CHANTIER"}}},
           {"POST", "/company/tax-settings/preview", company_answers()},
           {"POST", "/company/tax-settings", json{{"answers", company_answers()}, {"rates", json::array()}}},
           {"POST", "/onboarding/taxes/later", json::object()},
           {"PUT", "/company/accountant", json{{"hasAccountant", true}}},
           {"PUT", "/company/memory", memory()},
           {"POST", "/onboarding/memory/later", json::object()},
           {"PUT", "/company/signature", json{{"imagePngBase64", kTinyPng}, {"source", "DRAWN"}}},
           {"POST", "/onboarding/signature/later", json::object()},
           {"GET", "/company/signature", std::nullopt},
           {"GET", "/company/stamp", std::nullopt},
           {"GET", "/catalog/vat-categories", std::nullopt},
       }) {
    SCOPED_TRACE(call.path);
    // The same request is sent twice: with a field user's token it is known but not allowed, 403;
    // with no token it is not signed in, 401.
    EXPECT_EQ(service.call(call.method, call.path, call.body, field).status, 403);
    EXPECT_EQ(service.call(call.method, call.path, call.body).status, 401);
  }
  // This route is sent a PDF instead of JSON, so it goes through raw() with its content type and
  // stands outside the table.
  EXPECT_EQ(
      service.raw("POST", "/company/memory/proposal", pdf_showing({"Facture"}), "application/pdf", field)
          .status,
      403);
}

TEST(Onboarding, SmallAnswersRefuseBadInput) {
  TestService service;
  const std::string owner = service.new_owner("petit@b.fr");
  struct Bad {
    const char* method;
    const char* path;
    json body;
    const char* code;
  };
  // A null trade pack gets the same code as an absent member, and an unknown member is refused
  // even beside a valid one. The doubled braces matter: json turns a list of pairs that start with
  // a string into an object, while a single pair alone would become an array.
  for (const Bad& bad : std::vector<Bad>{
           {"PUT", "/company/trade-pack", {{"tradePack", "MISSION"}}, "METIER_INVALIDE"},
           {"PUT", "/company/trade-pack", {{"tradePack", nullptr}}, "CHAMP_MANQUANT"},
           {"PUT", "/company/trade-pack", {{"tradePack", "CHANTIER"}, {"x", 1}}, "CHAMP_INCONNU"},
           {"PUT", "/company/accountant", {{"hasAccountant", "oui"}}, "TYPE_INVALIDE"},
           {"PUT", "/company/accountant", json::object(), "CHAMP_MANQUANT"},
           {"POST", "/onboarding/taxes/later", {{"reason", "plus tard"}}, "CHAMP_INCONNU"},
           {"POST", "/onboarding/memory/later", json::array(), "JSON_INVALIDE"},
           {"POST", "/onboarding/signature/later", {{"at", nullptr}, {"b", 1}}, "CHAMP_INCONNU"},
       }) {
    // Paths repeat in the table, so the body is added to tell the failing case.
    SCOPED_TRACE(std::string(bad.path) + " " + bad.body.dump());
    const Answer reply = service.call(bad.method, bad.path, bad.body, owner);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.error(), bad.code);
  }
  // A refused request must leave nothing behind, not even its valid part: CHANTIER was sent beside
  // the unknown x, and the trade pack is still null.
  const json state = service.call("GET", "/onboarding", std::nullopt, owner).data();
  EXPECT_TRUE(state["tradePack"].is_null());
  EXPECT_TRUE(state["hasAccountant"].is_null());
  EXPECT_EQ(state["nextStep"], "IDENTITY");
  // Deferrals changed nothing either: with identity, pack and accountant
  // answered, the taxes come next.
  answer(service, owner, Step::kIdentity);
  answer(service, owner, Step::kTradePack);
  // Had the refused deferral of the taxes been kept, the next step would be ACCOUNTANT, as in the
  // "taxes put off" case.
  EXPECT_EQ(service.call("GET", "/onboarding", std::nullopt, owner).data()["nextStep"], "TAXES");
}

}  // namespace
}  // namespace ardoxa::testing
