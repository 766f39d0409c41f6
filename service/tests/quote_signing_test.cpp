// Signed quotes on the service: signing exactly the previewed version, the
// yearly numbers, frozen quotes, the client's answer and the stock it
// reserves, the PDF made once at signing, and sending it by e-mail through
// an approved action.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "clock/iso_time.h"
#include "crypto/digest.h"
#include "domains/company/tax_settings.h"
#include "onboarding_fixtures.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Rates are in basis points, so 2000 means 20 % and 1000 means 10 %. The row is filled by
// position, so a change in the order of RateRow's fields would move these values without a name to
// warn about it.
company::RateRow vat_row(const std::string& category, long long rate_bp) {
  return {"TVA", category, "ALL", rate_bp, "2014-01-01", "2026-12-13", "TVA", "https://www.impots.gouv.fr/"};
}

// Turns PDF bytes into text by way of a temporary file and the pdftotext command, which must be on
// the PATH. When the command cannot run the result is empty, so a check that some text is absent
// only means something next to one that finds text.
std::string pdf_text(const std::string& pdf) {
  // The name comes from a hash of the content, so two different documents in the same run normally
  // get two files.
  const auto file = std::filesystem::temp_directory_path() /
                    ("ardoxa-quote-" + std::to_string(std::hash<std::string>{}(pdf)) + ".pdf");
  // The stream is a temporary that closes at the end of this statement. The bytes are therefore on
  // disk before pdftotext opens the file.
  std::ofstream(file, std::ios::binary) << pdf;
  // The trailing dash sends the text to standard output, which the pipe reads. The deleter is
  // pclose because a popen stream must not be closed with fclose, and unique_ptr skips it when
  // popen returned null.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext '" + file.string() + "' -").c_str(), "r"),
                                             pclose);
  std::string text;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  // The buffer is not null-terminated, so exactly the number of bytes read is appended. The loop
  // ends when fread returns 0.
  while (pipe && (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    text.append(buffer.data(), read);
  // pclose waits for pdftotext to exit, so the file is removed only once nothing reads it.
  pipe.reset();
  std::filesystem::remove(file);
  return text;
}

// GoogleTest builds a new fixture, and so a new service, for each test. That is why the tests can
// expect numbering to start at 0001.
class SignedQuotes : public ::testing::Test {
protected:
  // Fills in what signing requires of the company: identity, signature and confirmed rates, plus a
  // client for the drafts. A failed ASSERT here keeps the test body from running on a
  // half-prepared company.
  void SetUp() override {
    owner_ = service_.new_owner("owner@signature.fr", "Menuiserie Signée");
    organization_ = organization_of(service_, owner_);
    ASSERT_EQ(call("PUT", "/company/identity", identity()).status, 204);
    ASSERT_EQ(
        call("PUT", "/company/signature", json{{"source", "DRAWN"}, {"imagePngBase64", kTinyPng}}).status,
        204);
    confirm("YES");
    client_ = call("POST", "/clients",
                   json{{"name", "Élodie Bérard"},
                        {"email", "elodie@exemple.fr"},
                        {"addressLine1", "8 allée des Tilleuls"},
                        {"postalCode", "69100"},
                        {"city", "Villeurbanne"}})
                  .data()["id"];
  }

  // An empty token means the owner. Calls that need another user, or none, go to service_.call
  // directly.
  Answer call(const std::string& method, const std::string& path,
              const std::optional<json>& body = std::nullopt, const std::string& token = "") const {
    return service_.call(method, path, body, token.empty() ? owner_ : token);
  }

  // Stores the tax answers straight through the domain function instead of the HTTP API. Just two
  // categories get a rate, which is what lets a REDUIT line stand for a category without one.
  void confirm(const std::string& charges_vat) {
    company::TaxAnswers answers;
    answers.territory = "FR_METRO";
    answers.charges_vat = charges_vat;
    const std::vector<company::RateRow> rates = {vat_row("NORMAL", 2000), vat_row("INTERMEDIAIRE", 1000)};
    service_.app().database().write([&](Connection& db) {
      company::save_confirmed_taxes(db, organization_, answers, rates, service_.app().clock().now());
    });
  }

  // Quantities are in thousandths and prices in cents: 2000 with 28900 is 2 pieces at 289,00 €, or
  // 578,00 € before VAT. The item defaults to null, a line with no catalogue entry and so no
  // stock.
  json line(const std::string& label, long long qty, long long price, const std::string& category = "NORMAL",
            const json& item = nullptr) const {
    return {{"catalogItemId", item}, {"label", label},          {"unit", "PIECE"},
            {"qtyMilli", qty},       {"unitPriceCents", price}, {"vatCategory", category}};
  }

  // A draft with a client, two rates and a 30 % deposit.
  json new_draft(json lines = nullptr, bool with_client = true) {
    // Null asks for the default lines, while an empty array is kept and gives a draft without
    // lines. The blocker test relies on that difference.
    if (lines.is_null()) {
      lines = json::array(
          {line("Robinet thermostatique", 2000, 28900), line("Pose", 1000, 15000, "INTERMEDIAIRE")});
    }
    // The site holds a line break on purpose, and the PDF test looks for both halves. editedAt
    // follows the service clock, so it stays plausible after advance().
    const json body = {{"clientId", with_client ? json(client_) : json(nullptr)},
                       {"site", "Cuisine\nrez-de-chaussée"},
                       {"note", "Accès par la cour."},
                       {"validityDays", 30},
                       {"depositBp", 3000},
                       {"lines", lines},
                       {"editedAt", iso_utc(service_.app().clock().now())},
                       {"baseEditedAt", nullptr},
                       {"localDraftId", new_local_id()}};
    // EXPECT is used because ASSERT returns without a value and cannot appear in a function that
    // returns json.
    const Answer answer = call("POST", "/quotes", body);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data();
  }

  // Distinct identifiers matter: a creation that repeats a localDraftId is taken as the same draft
  // sent again. The fixed 24 characters plus 12 padded digits make 36, which fits the buffer with
  // its terminator.
  std::string new_local_id() {
    char id[40];
    std::snprintf(id, sizeof id, "0b5f3c1e-8a2d-4c7e-9f10-%012d", ++drafts_);
    return id;
  }

  // Sends back the version and total the caller was shown. The service compares both with the
  // stored draft, so passing an outdated json here is how a test would provoke DEVIS_CHANGE.
  Answer sign(const json& quote) const {
    return call("POST", "/quotes/" + quote["id"].get<std::string>() + "/sign",
                json{{"updatedAt", quote["updatedAt"]}, {"totalTtcCents", quote["totalTtcCents"]}});
  }

  // Uses up one number of the yearly sequence at each call, which tests that check numbers must
  // count.
  json signed_quote() {
    const Answer answer = sign(new_draft());
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data();
  }

  // The move is the last part of the path: accept, refuse, correct or cancel. The caller checks
  // the answer, as refusals are expected in places.
  Answer move(const json& quote, const std::string& what) const {
    return call("POST", "/quotes/" + quote["id"].get<std::string>() + "/" + what, json::object());
  }

  // Moves the service clock, not real time, so work the service does in the background still needs
  // a real wait afterwards. A failed ASSERT leaves this function only; the calling test goes on.
  void advance(long long seconds) const {
    ASSERT_EQ(service_.call("POST", "/dev/clock", json{{"advanceSeconds", seconds}}).status, 200);
  }

  // This is the UTC year, whereas numbers follow the year in Paris. The two agree except during
  // the last UTC hour of 31 December.
  std::string year() { return iso_utc(service_.app().clock().now()).substr(0, 4); }

  TestService service_;
  std::string owner_;
  std::string organization_;
  std::string client_;
  // Changed without a lock by new_local_id(), so drafts must be created from one thread.
  int drafts_ = 0;
};

TEST_F(SignedQuotes, SigningGivesTheNumberDatesFrozenFiguresAndThePdf) {
  const json draft = new_draft();
  const Answer answer = sign(draft);
  ASSERT_EQ(answer.status, 200) << answer.body;
  const json quote = answer.data();
  EXPECT_EQ(quote["status"], "SIGNE");
  EXPECT_EQ(quote["displayState"], "EN_ATTENTE");
  EXPECT_EQ(quote["number"], "D-" + year() + "-0001");
  EXPECT_EQ(quote["hasPdf"], true);
  EXPECT_EQ(quote["signBlockers"], json::array());
  EXPECT_EQ(quote["totalTtcCents"], draft["totalTtcCents"]);
  // The rate is now stored with the line as 20 %, where a draft looks it up among the confirmed
  // rates at each reading.
  EXPECT_EQ(quote["lines"][0]["vatBp"], 2000);
  ASSERT_TRUE(quote["validUntil"].is_string());
  ASSERT_TRUE(quote["signedAt"].is_string());

  // Frozen: a new rate leaves its figures as signed.
  confirm("NO");
  const json read = call("GET", "/quotes/" + quote["id"].get<std::string>()).data();
  // A draft would now read 728,00 €, the sum without VAT. The signed quote stays at 858,60 €.
  EXPECT_EQ(read["totalTtcCents"], quote["totalTtcCents"]);
  EXPECT_EQ(read["chargesVat"], true);

  // The search finds it by its number.
  const json found = call("GET", "/search?q=" + quote["number"].get<std::string>()).data();
  // Fatal, because indexing an empty array in a const json is undefined behaviour.
  ASSERT_FALSE(found["groups"].empty()) << found.dump();
  EXPECT_EQ(found["groups"][0]["items"][0]["id"], quote["id"]);
}

TEST_F(SignedQuotes, ARefusedSigningSignsNothingAndUsesNoNumber) {
  // What the preview showed: another version, or another total.
  struct Case {
    const char* name;
    // Each case spoils a single part of the preview and keeps the other correct, which shows that
    // either mismatch is enough. total_delta is in cents, so a difference of one cent already
    // counts.
    bool other_version;
    long long total_delta;
  };
  for (const Case& c :
       std::vector<Case>{{"edited since the preview", true, 0}, {"another total", false, 1}}) {
    const json draft = new_draft();
    const Answer answer =
        call("POST", "/quotes/" + draft["id"].get<std::string>() + "/sign",
             json{{"updatedAt", c.other_version ? json("2020-01-01T00:00:00.000Z") : draft["updatedAt"]},
                  {"totalTtcCents", draft["totalTtcCents"].get<long long>() + c.total_delta}});
    EXPECT_EQ(answer.status, 409) << c.name;
    EXPECT_EQ(answer.error(), "DEVIS_CHANGE") << c.name;
    // The draft must still be a draft: a refusal that had changed the status would leave a signed
    // quote nobody confirmed.
    EXPECT_EQ(call("GET", "/quotes/" + draft["id"].get<std::string>()).data()["status"], "BROUILLON")
        << c.name;
  }

  // Each blocker, in turn: 409 with its code.
  const json without_client = new_draft(nullptr, false);
  EXPECT_EQ(sign(without_client).error(), "SANS_CLIENT");
  // An explicit empty array, since null would bring in the default lines.
  const json without_lines = new_draft(json::array());
  EXPECT_EQ(sign(without_lines).error(), "SANS_LIGNE");
  // REDUIT is a known category, so the draft is accepted, but confirm() gave it no rate and
  // signing stops there.
  const json unknown_rate = new_draft(json::array({line("Tapis", 1000, 100, "REDUIT")}));
  EXPECT_EQ(sign(unknown_rate).error(), "TVA_INDISPONIBLE");

  // A separate service whose company has no signature, identity, confirmed rates, client or lines.
  // Several blockers apply at once, so the answer shows which one comes first.
  TestService bare;
  const std::string other = bare.new_owner("bare@signature.fr", "Sans Rien");
  const json body = {{"clientId", nullptr},
                     {"site", nullptr},
                     {"note", nullptr},
                     {"validityDays", 30},
                     {"depositBp", nullptr},
                     {"lines", json::array()},
                     {"editedAt", "2026-03-02T09:00:00.000Z"},
                     {"baseEditedAt", nullptr},
                     {"localDraftId", "5e2c9a14-7b3f-4d8e-a6c1-90f2e3d4b5a6"}};
  const json bare_draft = bare.call("POST", "/quotes", body, other).data();
  // A draft without lines totals 0, so version and total both match the preview and the refusal
  // can only come from a blocker.
  const Answer first = bare.call("POST", "/quotes/" + bare_draft["id"].get<std::string>() + "/sign",
                                 json{{"updatedAt", bare_draft["updatedAt"]}, {"totalTtcCents", 0}}, other);
  EXPECT_EQ(first.error(), "SIGNATURE_MANQUANTE") << "the first blocker of the service's order";

  // Five signings were refused on this service before this one, two for the preview and three for
  // blockers. A number taken before the checks would show here as 0002 or higher.
  EXPECT_EQ(signed_quote()["number"], "D-" + year() + "-0001") << "no refusal used a number";
}

TEST_F(SignedQuotes, ASignedQuoteIsFrozen) {
  const json quote = signed_quote();
  const std::string id = quote["id"];
  // The version and total sent are those of the signed quote itself, so its status is the reason
  // for the refusal.
  EXPECT_EQ(sign(quote).error(), "PAS_UN_BROUILLON");
  // The base matches the stored version and the edit time is far ahead. No version conflict can
  // hide the status check.
  json edit = {{"clientId", client_},
               {"site", nullptr},
               {"note", nullptr},
               {"validityDays", 30},
               {"depositBp", nullptr},
               {"lines", json::array()},
               {"editedAt", "2030-01-01T00:00:00.000Z"},
               {"baseEditedAt", quote["editedAt"]}};
  EXPECT_EQ(call("PUT", "/quotes/" + id, edit).error(), "PAS_UN_BROUILLON");
  EXPECT_EQ(call("POST", "/quotes/" + id + "/discard", json::object()).error(), "PAS_UN_BROUILLON");
}

TEST_F(SignedQuotes, SimultaneousSigningsGetConsecutiveNumbers) {
  std::vector<json> drafts;
  // All drafts are made before the threads start, because new_local_id() is not synchronised. The
  // threads then call sign(), which is const.
  for (int i = 0; i < 8; ++i) drafts.push_back(new_draft());
  // Sized in advance so that each thread writes its own element and the vector never reallocates
  // under them.
  std::vector<std::string> numbers(drafts.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < drafts.size(); ++i) {
    // The index is captured by value because the loop changes it while threads run. An answer
    // without a number gives an empty string, which then fails the comparison of sets.
    threads.emplace_back([&, i] { numbers[i] = sign(drafts[i]).data().value("number", ""); });
  }
  for (std::thread& thread : threads) thread.join();
  // Which thread gets which number is left open, so sets are compared. A number given twice would
  // shrink the set, and a skipped one would bring in a value past 0008.
  const std::set<std::string> distinct(numbers.begin(), numbers.end());
  std::set<std::string> expected;
  // The three literal zeros suit a single digit, so this holds for at most nine drafts.
  for (int i = 1; i <= 8; ++i) expected.insert("D-" + year() + "-000" + std::to_string(i));
  EXPECT_EQ(distinct, expected);
}

TEST_F(SignedQuotes, TheYearOfTheNumberIsTheSigningYearInParis) {
  // 22:59:30 UTC on 31 December is 23:59:30 in Paris; two minutes later, the new year.
  const TimePoint now = service_.app().clock().now();
  // Kept before the clock moves, as year() would follow it.
  const std::string this_year = year();
  const auto eve = parse_iso_utc(this_year + "-12-31T22:59:30.000Z");
  ASSERT_TRUE(eve && *eve > now) << "the service clock is before the end of its year";
  // The cast drops the fraction of a second, so the clock lands at or just before 22:59:30 UTC.
  // About thirty seconds remain before midnight in Paris for the signing below.
  advance(std::chrono::duration_cast<std::chrono::seconds>(*eve - now).count());
  EXPECT_EQ(signed_quote()["number"], "D-" + this_year + "-0001");
  // It is now about 23:01:30 UTC, still the old year in UTC but 00:01:30 in Paris. A number built
  // on the UTC year would fail the next check.
  advance(120);
  const std::string next = std::to_string(std::stoi(this_year) + 1);
  // The sequence restarts at 0001 with the new year, and the second signing shows that it then
  // continues.
  EXPECT_EQ(signed_quote()["number"], "D-" + next + "-0001");
  EXPECT_EQ(signed_quote()["number"], "D-" + next + "-0002");
}

TEST_F(SignedQuotes, EachStatusAllowsOnlyItsMoves) {
  // Builds a new quote in the wanted status through the API's own moves, so one case cannot affect
  // the next.
  const auto in_state = [&](const std::string& status) {
    if (status == "BROUILLON") return new_draft();
    json quote = signed_quote();
    // A cancelled quote has to be accepted first, because cancelling is allowed from ACCEPTE
    // alone.
    if (status == "ACCEPTE" || status == "ANNULE") {
      EXPECT_EQ(move(quote, "accept").status, 200);
    }
    if (status == "ANNULE") {
      EXPECT_EQ(move(quote, "cancel").status, 200);
    }
    if (status == "REFUSE") {
      EXPECT_EQ(move(quote, "refuse").status, 200);
    }
    if (status == "REMPLACE") {
      EXPECT_EQ(move(quote, "correct").status, 200);
    }
    // Read again, since the local copy still holds the status from the signing.
    return call("GET", "/quotes/" + quote["id"].get<std::string>()).data();
  };
  // One row per status, one column per move. An empty string means the move succeeds; otherwise it
  // is the expected error code.
  struct Case {
    const char* status;
    const char* accept;
    const char* refuse;
    const char* correct;
    const char* cancel;
  };
  const char* ok = "";
  const char* no = "STATUT_INCOMPATIBLE";
  // Accepting an accepted quote counts as success: the repeated request is answered without doing
  // the work again.
  const std::vector<Case> cases = {
      {"BROUILLON", no, no, no, no}, {"SIGNE", ok, ok, ok, no},    {"ACCEPTE", ok, no, no, ok},
      {"REFUSE", no, no, no, no},    {"REMPLACE", no, no, no, no}, {"ANNULE", no, no, no, no},
  };
  for (const Case& c : cases) {
    for (const auto& [what, expected] : std::vector<std::pair<std::string, const char*>>{
             {"accept", c.accept}, {"refuse", c.refuse}, {"correct", c.correct}, {"cancel", c.cancel}}) {
      const json quote = in_state(c.status);
      // Fatal, because the move below says nothing if the starting status was not reached.
      ASSERT_EQ(quote["status"], c.status);
      const Answer answer = move(quote, what);
      if (*expected == '\0') {
        EXPECT_EQ(answer.status, 200) << c.status << " " << what << " " << answer.body;
      } else {
        EXPECT_EQ(answer.error(), expected) << c.status << " " << what;
        EXPECT_EQ(call("GET", "/quotes/" + quote["id"].get<std::string>()).data()["status"], c.status);
      }
    }
  }
}

TEST_F(SignedQuotes, AcceptingReservesStockOnceAndCancellingGivesItBack) {
  const json item = call("POST", "/catalog",
                         json{{"kind", "ARTICLE"},
                              {"label", "Mitigeur évier"},
                              {"reference", nullptr},
                              {"unit", "PIECE"},
                              {"unitPriceCents", 8900},
                              {"purchasePriceCents", nullptr},
                              {"vatCategory", "NORMAL"}})
                        .data();
  const std::string item_id = item["id"];
  // The reception takes its quantity as text in whole units, so "3" here is 3000 in the
  // thousandths used by lines and stock.
  ASSERT_EQ(
      call("POST", "/catalog/" + item_id + "/reception", json{{"quantity", "3"}, {"note", nullptr}}).status,
      200);
  // The item's identifier on the line is what ties the quote to stock. It asks for 5 pieces while
  // 3 are on hand.
  const json draft = new_draft(json::array({line("Mitigeur évier", 5000, 8900, "NORMAL", item_id)}));
  const json quote = sign(draft).data();
  const json accepted = move(quote, "accept").data();
  EXPECT_EQ(accepted["alreadyAccepted"], false);
  EXPECT_EQ(accepted["reserved"],
            json::parse(R"([{"label": "Mitigeur évier", "unit": "PIECE", "qtyMilli": 5000}])"));
  // All 5 pieces are reserved even though stock is short, and the shortage is reported apart: 5000
  // − 3000 = 2000 thousandths to order.
  EXPECT_EQ(accepted["toOrder"],
            json::parse(R"([{"label": "Mitigeur évier", "unit": "PIECE", "missingMilli": 2000}])"));
  EXPECT_EQ(accepted["folderId"], nullptr);
  // Fetches the catalogue anew at each call, so the same check works after accepting, repeating
  // and cancelling.
  const auto reserved = [&] {
    return call("GET", "/catalog").data()["items"][0]["stock"]["reservedMilli"].get<long long>();
  };
  EXPECT_EQ(reserved(), 5000);

  // A repeated acceptance, such as a retry after a lost answer, succeeds but reports nothing
  // reserved.
  const json again = move(quote, "accept").data();
  EXPECT_EQ(again["alreadyAccepted"], true);
  EXPECT_EQ(again["reserved"], json::array());
  EXPECT_EQ(reserved(), 5000) << "nothing more reserved";

  const json cancelled = move(quote, "cancel").data();
  EXPECT_EQ(cancelled["status"], "ANNULE");
  EXPECT_EQ(reserved(), 0);
  const json movements = call("GET", "/catalog/" + item_id + "/movements").data()["movements"];
  // Movements come newest first, so the release precedes the reservation it undoes.
  EXPECT_EQ(movements[0]["kind"], "LIBERATION");
  EXPECT_EQ(movements[1]["kind"], "RESERVATION");
}

TEST_F(SignedQuotes, ACorrectionIsANewDraftWithTheSameContentThatCannotBeDiscarded) {
  const json quote = signed_quote();
  const json copy = move(quote, "correct").data();
  EXPECT_EQ(copy["status"], "BROUILLON");
  EXPECT_EQ(copy["number"], nullptr);
  EXPECT_EQ(copy["localDraftId"], nullptr);
  EXPECT_EQ(copy["lines"].size(), quote["lines"].size());
  EXPECT_EQ(copy["site"], quote["site"]);
  EXPECT_EQ(copy["totalTtcCents"], quote["totalTtcCents"]);
  const json replaced = call("GET", "/quotes/" + quote["id"].get<std::string>()).data();
  EXPECT_EQ(replaced["status"], "REMPLACE");
  // The replaced quote points to its correction, so a reader of the old one can reach the new one.
  EXPECT_EQ(replaced["replacedByQuoteId"], copy["id"]);
  // An ordinary draft can be discarded, but this one is what the replaced quote now refers to.
  EXPECT_EQ(call("POST", "/quotes/" + copy["id"].get<std::string>() + "/discard", json::object()).error(),
            "CORRECTION");
  // The correction takes the next number, while the replaced quote keeps 0001.
  EXPECT_EQ(sign(copy).data()["number"], "D-" + year() + "-0002");
}

TEST_F(SignedQuotes, ThePdfIsTheSignedQuoteWithItsMentionsAndTheSameBytesEachTime) {
  const json quote = signed_quote();
  const std::string path = "/quotes/" + quote["id"].get<std::string>() + "/pdf";
  const Answer served = call("GET", path);
  ASSERT_EQ(served.status, 200);
  EXPECT_EQ(served.header("Content-Type"), "application/pdf");
  // Searching backwards from position 0 can match only there, which makes this a test of the
  // prefix.
  ASSERT_EQ(served.body.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(call("GET", path).body, served.body);
  // Of the amounts below, 728,00 is 578,00 + 150,00, 858,60 adds the 130,60 of VAT, and the
  // deposit of 257,58 is 30 % of 858,60.
  const std::string text = pdf_text(served.body);
  // 2 × 289,00 = 578,00 at 20 % (115,60) and 150,00 at 10 % (15,00).
  for (const std::string& expected :
       {quote["number"].get<std::string>(), std::string("Élodie Bérard"), std::string("Menuiserie Démo"),
        std::string("SIRET 842 315 760 00012"), std::string("12 rue des Tanneurs"), std::string("728,00 €"),
        std::string("858,60 €"), std::string("115,60 €"), std::string("15,00 €"), std::string("TVA 20 %"),
        std::string("Acompte à la commande (30 %)"), std::string("257,58 €"), std::string("Devis gratuit."),
        std::string("Cuisine"), std::string("rez-de-chaussée"), std::string("Accès par la cour."),
        std::string("Le dirigeant"), std::string("Page 1 sur 1")}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  EXPECT_EQ(text.find("293 B"), std::string::npos);

  // A second quote has to be signed, as the first keeps the VAT it was signed with.
  confirm("NO");
  const json without_vat = signed_quote();
  const std::string plain =
      pdf_text(call("GET", "/quotes/" + without_vat["id"].get<std::string>() + "/pdf").body);
  EXPECT_NE(plain.find("TVA non applicable, article 293 B du CGI."), std::string::npos) << plain;
  EXPECT_EQ(plain.find("TVA 20 %"), std::string::npos);

  EXPECT_EQ(call("GET", "/quotes/" + new_draft()["id"].get<std::string>() + "/pdf").status, 404) << "a draft";
}

TEST_F(SignedQuotes, BadEmailRequestsAreRefusedAndNothingIsPrepared) {
  const json quote = signed_quote();
  const std::string path = "/quotes/" + quote["id"].get<std::string>() + "/email";
  const json good = {{"to", "elodie@exemple.fr"},
                     {"subject", "Votre devis"},
                     {"text", "Bonjour"},
                     {"saveEmailOnClient", false}};
  // Each case replaces one field of a valid request, so the code returned belongs to that field.
  struct Case {
    const char* field;
    json value;
    const char* code;
  };
  // The long address has 261 characters. Blank values, control characters and a carriage return
  // are refused, and the subject also refuses a line break.
  const std::vector<Case> cases = {
      {"to", "pas une adresse", "DESTINATAIRE_INVALIDE"},
      {"to", std::string(250, 'a') + "@exemple.fr", "DESTINATAIRE_INVALIDE"},
      {"subject", "   ", "OBJET_INVALIDE"},
      {"subject", "Votre\tdevis", "OBJET_INVALIDE"},
      {"subject", "Votre\ndevis", "OBJET_INVALIDE"},
      {"subject", std::string(201, 'a'), "OBJET_INVALIDE"},
      {"text", " \n ", "TEXTE_INVALIDE"},
      {"text", "Bonjour\r\nMerci", "TEXTE_INVALIDE"},
      {"text", "Bonjour\x07", "TEXTE_INVALIDE"},
  };
  for (const Case& c : cases) {
    json body = good;
    body[c.field] = c.value;
    const Answer answer = call("POST", path, body);
    EXPECT_EQ(answer.status, 400) << c.field << " " << c.value.dump();
    EXPECT_EQ(answer.error(), c.code) << c.field << " " << c.value.dump();
  }
  // A refused request must not leave an action that someone could later approve.
  EXPECT_TRUE(call("GET", "/actions").data()["toApprove"].empty());
  EXPECT_EQ(call("POST", "/quotes/" + new_draft()["id"].get<std::string>() + "/email", good).error(),
            "PAS_ENVOYABLE");
}

TEST_F(SignedQuotes, AnApprovedEmailCarriesTheSignedPdfAndSetsLastEmail) {
  const json quote = signed_quote();
  const std::string id = quote["id"];
  const json draft = call("GET", "/quotes/" + id + "/email-draft").data();
  EXPECT_EQ(draft["to"], "elodie@exemple.fr");
  EXPECT_EQ(draft["toName"], "Élodie Bérard");
  EXPECT_EQ(draft["attachmentName"], "Devis-" + quote["number"].get<std::string>() + ".pdf");
  EXPECT_NE(draft["text"].get<std::string>().find(quote["number"].get<std::string>()), std::string::npos);
  EXPECT_NE(draft["text"].get<std::string>().find("858,60 €"), std::string::npos);

  // Empties the mailbox so that the count of one message below concerns this test alone.
  service_.call("DELETE", "/dev/mailbox");
  // Spaces and capitals are there to show that the address is trimmed and put in lower case, both
  // on the client's record and in the message sent.
  const json request = {{"to", " Elodie.Berard@Exemple.fr "},
                        {"subject", draft["subject"]},
                        {"text", draft["text"]},
                        {"saveEmailOnClient", true}};
  const json prepared = call("POST", "/quotes/" + id + "/email", request).data();
  const json action = call("GET", "/actions/" + prepared["actionId"].get<std::string>()).data();
  EXPECT_EQ(action["kind"], "QUOTE_EMAIL");
  EXPECT_EQ(action["status"], "PENDING_APPROVAL");
  const std::string pdf = call("GET", "/quotes/" + id + "/pdf").body;
  // The action records the digest of the PDF, so what is approved is tied to these exact bytes and
  // not just to the quote's identifier.
  EXPECT_EQ(action["payload"]["pdfSha256"], sha256_hex(pdf)) << "bound to the served bytes";
  EXPECT_EQ(action["payloadSha256"], prepared["payloadSha256"]);
  EXPECT_EQ(call("GET", "/clients/" + client_ + "/overview").data()["client"]["email"],
            "elodie.berard@exemple.fr");

  const std::string approve = "/actions/" + prepared["actionId"].get<std::string>() + "/approve";
  // The approval must name the digest of the content shown to the user. A different one is
  // refused, and the action can still be approved with the right one.
  EXPECT_EQ(call("POST", approve, json{{"payloadSha256", std::string(64, '0')}}).error(), "CONTENU_MODIFIE");
  ASSERT_EQ(call("POST", approve, json{{"payloadSha256", prepared["payloadSha256"]}}).status, 200);
  // While an approved e-mail waits to leave, a second one for the same quote is refused, so the
  // client does not receive it twice.
  EXPECT_EQ(call("POST", "/quotes/" + id + "/email", request).error(), "ENVOI_EN_COURS");

  // An approved e-mail does not leave at once, so the clock has to move first. Sending then runs
  // on its own, hence a poll of up to 50 × 100 ms.
  advance(11);
  json messages;
  for (int i = 0; i < 50; ++i) {
    messages = service_.call("GET", "/dev/mailbox").data()["messages"];
    if (!messages.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["to"], "elodie.berard@exemple.fr");
  ASSERT_EQ(messages[0]["attachments"].size(), 1u);
  const json file = messages[0]["attachments"][0];
  EXPECT_EQ(file["name"], draft["attachmentName"]);
  EXPECT_EQ(file["type"], "application/pdf");
  EXPECT_EQ(file["size"], pdf.size());
  EXPECT_EQ(file["sha256"], sha256_hex(pdf));
  // Polled separately, because the message may reach the mailbox before the quote shows it.
  json read;
  for (int i = 0; i < 50; ++i) {
    read = call("GET", "/quotes/" + id).data();
    if (!read["lastEmail"].is_null()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(read["lastEmail"]["to"], "elodie.berard@exemple.fr");
  // Once the message has gone, cancelling can no longer have an effect and is refused.
  EXPECT_EQ(
      call("POST", "/actions/" + prepared["actionId"].get<std::string>() + "/cancel", json::object()).error(),
      "TROP_TARD");
}

TEST_F(SignedQuotes, AnEmailCancelledBeforeItsTimeSendsNothing) {
  const json quote = signed_quote();
  const std::string id = quote["id"];
  service_.call("DELETE", "/dev/mailbox");
  const json prepared = call("POST", "/quotes/" + id + "/email",
                             json{{"to", "elodie@exemple.fr"},
                                  {"subject", "Devis"},
                                  {"text", "Bonjour"},
                                  {"saveEmailOnClient", false}})
                            .data();
  const std::string action = "/actions/" + prepared["actionId"].get<std::string>();
  ASSERT_EQ(call("POST", action + "/approve", json{{"payloadSha256", prepared["payloadSha256"]}}).status,
            200);
  // Cancelling works after approval as long as the e-mail has not left, and the action can still
  // be rejected afterwards.
  EXPECT_EQ(call("POST", action + "/cancel", json::object()).status, 204);
  EXPECT_EQ(call("POST", action + "/reject", json::object()).status, 204);
  advance(30);
  // Polling cannot prove that nothing happens, so the test waits a fixed real time for the sender
  // to act after the clock has passed the sending time.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_TRUE(service_.call("GET", "/dev/mailbox").data()["messages"].empty());
  EXPECT_EQ(call("GET", "/quotes/" + id).data()["lastEmail"], nullptr);
}

TEST_F(SignedQuotes, APdfChangedAfterTheApprovalIsNeverSent) {
  const json quote = signed_quote();
  const std::string id = quote["id"];
  service_.call("DELETE", "/dev/mailbox");
  const json prepared = call("POST", "/quotes/" + id + "/email",
                             json{{"to", "elodie@exemple.fr"},
                                  {"subject", "Devis"},
                                  {"text", "Bonjour"},
                                  {"saveEmailOnClient", false}})
                            .data();
  const std::string action = "/actions/" + prepared["actionId"].get<std::string>();
  ASSERT_EQ(call("POST", action + "/approve", json{{"payloadSha256", prepared["payloadSha256"]}}).status,
            200);
  // Swaps the stored bytes directly in the database after the approval. They no longer match the
  // digest in the approved payload.
  service_.app().database().write([&](Connection& db) {
    db.prepare("UPDATE quote_pdfs SET bytes = ? WHERE quote_id = ?")
        .bind_blob(1, "%PDF-1.5 autre")
        .bind(2, id)
        .run();
  });
  advance(11);
  json done;
  for (int i = 0; i < 50; ++i) {
    done = call("GET", action).data();
    // Stops at either final status, so a wrong DONE fails at once instead of using up the whole
    // wait.
    if (done["status"] == "FAILED" || done["status"] == "DONE") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(done["status"], "FAILED");
  EXPECT_TRUE(service_.call("GET", "/dev/mailbox").data()["messages"].empty());
  EXPECT_EQ(call("GET", "/quotes/" + id).data()["lastEmail"], nullptr);
}

TEST_F(SignedQuotes, AnotherCompanysQuoteIsNotFoundAndAFieldUserIsRefused) {
  const json quote = signed_quote();
  const std::string id = quote["id"];
  const std::string stranger = service_.new_owner("autre@signature.fr", "Autre Entreprise");
  // Two kinds of outsider: the owner of another company, and a field user of this same company.
  const auto [field_id, field] = service_.new_field_user(owner_, "Sam");
  for (const auto& [method, path] :
       std::vector<std::pair<std::string, std::string>>{{"GET", "/quotes/" + id + "/pdf"},
                                                        {"GET", "/quotes/" + id + "/email-draft"},
                                                        {"POST", "/quotes/" + id + "/accept"},
                                                        {"POST", "/quotes/" + id + "/refuse"},
                                                        {"POST", "/quotes/" + id + "/correct"},
                                                        {"POST", "/quotes/" + id + "/cancel"}}) {
    const std::optional<json> body = method == "POST" ? std::optional<json>(json::object()) : std::nullopt;
    // The other company gets 404, which does not reveal that the quote exists. The colleague gets
    // 403, as what is lacking is the role.
    EXPECT_EQ(service_.call(method, path, body, stranger).status, 404) << path;
    EXPECT_EQ(service_.call(method, path, body, field).status, 403) << path;
  }
  // The list included real moves, so an unchanged status shows that none of them took effect
  // before the refusal.
  EXPECT_EQ(call("GET", "/quotes/" + id).data()["status"], "SIGNE");
}

}  // namespace
}  // namespace ardoxa::testing
