// Quotes on the service: the strict draft record and its refusals, the
// figures against the shared money vectors, versions (repeated creation,
// stale base, abandoned and signed drafts), discarding, the quote settings,
// the search index and the client page, and the wall between organisations.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "domains/company/tax_settings.h"
#include "onboarding_fixtures.h"
#include "seed/demo_company.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// The first is the default identity in creation(); the second serves tests that need another
// draft. Sending one of them twice means the same draft, not a new one.
constexpr const char* kDraftA = "0b5f3c1e-8a2d-4c7e-9f10-3d2a6b7c8e91";
constexpr const char* kDraftB = "5e2c9a14-7b3f-4d8e-a6c1-90f2e3d4b5a6";

// The defaults are 2 metres at 45,00 €, which gives the 9000 cents several tests expect: 2000 ×
// 4500 / 1000. The line is not tied to a catalogue item.
json free_line(long long qty = 2000, long long price = 4500, const std::string& category = "NORMAL") {
  return {{"catalogItemId", nullptr}, {"label", "Pose de plinthes"}, {"unit", "METRE"},
          {"qtyMilli", qty},          {"unitPriceCents", price},     {"vatCategory", category}};
}

// The body of an update, without localDraftId because updates refuse that field. The null base
// must be replaced by the stored editedAt for an update to be accepted.
json draft(json lines = json::array(), const std::string& edited_at = "2026-03-02T09:00:00.000Z") {
  return {{"clientId", nullptr},   {"site", nullptr},        {"note", nullptr},
          {"validityDays", 30},    {"depositBp", nullptr},   {"lines", std::move(lines)},
          {"editedAt", edited_at}, {"baseEditedAt", nullptr}};
}

// A creation is the same record plus the device's own identity for the draft, which lets the
// service recognise a repeated request.
json creation(json lines = json::array(), const std::string& local = kDraftA) {
  json body = draft(std::move(lines));
  body["localDraftId"] = local;
  return body;
}

// The rate is in basis points, so 550 is 5,5 %. The values are given by position.
company::RateRow vat_row(const std::string& category, long long rate_bp) {
  return {"TVA", category, "ALL", rate_bp, "2014-01-01", "2026-12-13", "TVA", "https://www.impots.gouv.fr/"};
}

// The company starts without a signature, identity or confirmed rates. Drafts can be stored in
// that state but not signed, so the tests that need VAT confirm it themselves.
class Quotes : public ::testing::Test {
protected:
  void SetUp() override {
    owner_ = service_.new_owner("owner@quotes.fr", "Menuiserie Devis");
    organization_ = organization_of(service_, owner_);
  }

  // Here and in the helpers below, an empty token stands for the owner.
  Answer post(const json& body, const std::string& token = "") const {
    return service_.call("POST", "/quotes", body, token.empty() ? owner_ : token);
  }
  Answer put(const std::string& id, const json& body, const std::string& token = "") const {
    return service_.call("PUT", "/quotes/" + id, body, token.empty() ? owner_ : token);
  }
  Answer get(const std::string& path, const std::string& token = "") const {
    return service_.call("GET", path, std::nullopt, token.empty() ? owner_ : token);
  }
  json list() const { return get("/quotes").data()["quotes"]; }
  // Falls back to an empty identifier when the answer has none, with the failure already reported
  // through EXPECT.
  std::string created(const json& body) const {
    const Answer answer = post(body);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data().value("id", "");
  }
  std::string add_client(const std::string& name, const std::string& token = "") const {
    return service_.call("POST", "/clients", json{{"name", name}}, token.empty() ? owner_ : token)
        .data()["id"];
  }
  std::string add_item(const std::string& label) const {
    const json item = {{"kind", "PRESTATION"},   {"label", label},         {"reference", nullptr},
                       {"unit", "HEURE"},        {"unitPriceCents", 5500}, {"purchasePriceCents", nullptr},
                       {"vatCategory", "NORMAL"}};
    return service_.call("POST", "/catalog", item, owner_).data()["id"];
  }
  // Writes the answers and rates directly to the database. Tests call it again to change the
  // company's rates in mid-course, and existing drafts follow.
  void confirm(const std::vector<company::RateRow>& rates, const std::string& charges_vat = "YES") {
    company::TaxAnswers answers;
    answers.territory = "FR_METRO";
    answers.charges_vat = charges_vat;
    service_.app().database().write([&](Connection& db) {
      company::save_confirmed_taxes(db, organization_, answers, rates, service_.app().clock().now());
    });
  }
  // Four categories, at 20 %, 10 %, 5,5 % and 2,1 %. None is an overseas one, so a line with such
  // a category stays without a rate.
  void confirm_mainland() {
    confirm({vat_row("NORMAL", 2000), vat_row("INTERMEDIAIRE", 1000), vat_row("REDUIT", 550),
             vat_row("PARTICULIER", 210)});
  }

  TestService service_;
  std::string owner_;
  std::string organization_;
};

TEST_F(Quotes, BadDraftsAreRefusedAndNothingIsStored) {
  const std::string client = add_client("Hélène Bérard");
  // The single quote that exists during the whole table. It is the target of the update cases and
  // the witness for the others.
  const std::string existing = created(creation(json::array({free_line()})));
  const json stored = get("/quotes/" + existing).data();

  // The body is taken by value, so the shared starting record stays intact between cases.
  const auto with = [](json body, const std::string& key, json value) {
    body[key] = std::move(value);
    return body;
  };
  // Uses the second identity on purpose. With the first, an accepted creation would merge into the
  // existing quote and the count of one would not reveal it.
  const auto with_line = [&](const std::string& key, json value) {
    json line = free_line();
    line[key] = std::move(value);
    return creation(json::array({line}), kDraftB);
  };
  // One line more than the 200 allowed.
  json many = json::array();
  for (int i = 0; i < 201; ++i) many.push_back(free_line());
  // 1500 thousandths is a valid length in metres but not a number of pieces. Two fields have to
  // change together, so with_line() is not enough.
  json half = free_line(1500);
  half["unit"] = "PIECE";
  const json half_piece = creation(json::array({half}), kDraftB);
  json long_label = free_line();
  long_label["label"] = std::string(201, 'a');

  // With update set, the body goes by PUT to the existing quote; otherwise it is posted as a new
  // one. The comment names the case in failure messages.
  struct Case {
    const char* comment;
    bool update;
    json body;
    int status;
    const char* code;
  };
  // Numeric and length cases sit just past a limit, such as 301 characters or 10001 basis points.
  // In the total case both lines are at their own maximum and valid; it is their sum of 2 × 10^14
  // cents that is refused.
  const std::vector<Case> cases = {
      {"a figure of the answer", false, with(creation(json::array(), kDraftB), "totalTtcCents", 0), 400,
       "CHAMP_INCONNU"},
      {"a line's figure", false, with_line("lineTotalCents", 9000), 400, "CHAMP_INCONNU"},
      {"localDraftId on an update", true, with(draft(), "localDraftId", kDraftB), 400, "CHAMP_INCONNU"},
      {"no localDraftId", false, draft(), 400, "BROUILLON_LOCAL_INVALIDE"},
      {"a localDraftId that is no UUID", false, creation(json::array(), "brouillon-1"), 400,
       "BROUILLON_LOCAL_INVALIDE"},
      {"no editedAt", false, with(creation(json::array(), kDraftB), "editedAt", nullptr), 400,
       "DATE_EDITION_INVALIDE"},
      {"editedAt not an instant", false, with(creation(json::array(), kDraftB), "editedAt", "hier"), 400,
       "DATE_EDITION_INVALIDE"},
      {"baseEditedAt not an instant", true, with(draft(), "baseEditedAt", "2026-03-02"), 400,
       "DATE_EDITION_INVALIDE"},
      {"a site of 301 characters", false,
       with(creation(json::array(), kDraftB), "site", std::string(301, 'x')), 400, "LIEU_INVALIDE"},
      {"a note of 1001 characters", false,
       with(creation(json::array(), kDraftB), "note", std::string(1001, 'x')), 400, "NOTE_INVALIDE"},
      {"a validity of 0 day", false, with(creation(json::array(), kDraftB), "validityDays", 0), 400,
       "VALIDITE_INVALIDE"},
      {"a validity of 366 days", false, with(creation(json::array(), kDraftB), "validityDays", 366), 400,
       "VALIDITE_INVALIDE"},
      {"a validity as text", false, with(creation(json::array(), kDraftB), "validityDays", "30"), 400,
       "TYPE_INVALIDE"},
      {"a deposit of 0", false, with(creation(json::array(), kDraftB), "depositBp", 0), 400,
       "ACOMPTE_INVALIDE"},
      {"a deposit above 100 %", false, with(creation(json::array(), kDraftB), "depositBp", 10001), 400,
       "ACOMPTE_INVALIDE"},
      {"lines that are no list", false, with(creation(json::array(), kDraftB), "lines", json::object()), 400,
       "LIGNES_INVALIDES"},
      {"201 lines", false, creation(many, kDraftB), 400, "TROP_DE_LIGNES"},
      {"an empty label", false, with_line("label", "   "), 400, "DESIGNATION_INVALIDE"},
      {"a label of 201 characters", false, creation(json::array({long_label}), kDraftB), 400,
       "DESIGNATION_INVALIDE"},
      {"a label on two lines", false, with_line("label", "Porte\nchêne"), 400, "DESIGNATION_INVALIDE"},
      {"an unknown unit", false, with_line("unit", "CARTON"), 400, "UNITE_INCONNUE"},
      {"a quantity of 0", false, with_line("qtyMilli", 0), 400, "QUANTITE_INVALIDE"},
      {"a quantity above a million units", false, with_line("qtyMilli", 1000000001), 400,
       "QUANTITE_INVALIDE"},
      {"half a piece", false, half_piece, 400, "UNITE_ENTIERE"},
      {"a fractional quantity", false, with_line("qtyMilli", 1.5), 400, "TYPE_INVALIDE"},
      {"a negative price", false, with_line("unitPriceCents", -1), 400, "PRIX_INVALIDE"},
      {"a price above 1 000 000 €", false, with_line("unitPriceCents", 100000001), 400, "PRIX_INVALIDE"},
      {"an unknown VAT category", false, with_line("vatCategory", "SUPER"), 400, "CATEGORIE_TVA_INCONNUE"},
      {"a client of nobody", false,
       with(creation(json::array(), kDraftB), "clientId", "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d"), 400,
       "CLIENT_INTROUVABLE"},
      {"a client that is no UUID", false, with(creation(json::array(), kDraftB), "clientId", "Bérard"), 400,
       "CLIENT_INTROUVABLE"},
      {"an item of nobody", false, with_line("catalogItemId", "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d"), 400,
       "ARTICLE_INTROUVABLE"},
      {"a total above 100 000 000 €", false,
       creation(json::array({free_line(1000000000, 100000000), free_line(1000000000, 100000000)}), kDraftB),
       400, "TOTAL_TROP_GRAND"},
      {"not an object", false, json::array(), 400, "JSON_INVALIDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    json body = c.body;
    if (c.update && !body.contains("baseEditedAt")) body["baseEditedAt"] = stored["editedAt"];
    // An update case that gives no base gets the current one, so a stale version cannot be the
    // reason for the refusal. The case that tests a malformed base keeps its own.
    if (c.update && body["baseEditedAt"].is_null()) body["baseEditedAt"] = stored["editedAt"];
    if (c.update && !body.contains("clientId")) body["clientId"] = client;
    const Answer answer = c.update ? put(existing, body) : post(body);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    EXPECT_EQ(answer.error(), c.code);
    // Checked after each case, so a request that was refused but still stored is blamed on the
    // right row.
    EXPECT_EQ(list().size(), 1u);
    EXPECT_EQ(without_time(get("/quotes/" + existing).data()), without_time(stored));
  }
}

TEST_F(Quotes, FiguresFollowTheSharedMoneyVectors) {
  // The expected amounts come from a data file and not from this test, so a change in rounding has
  // to agree with those vectors.
  std::ifstream in(std::string(ARDOXA_TESTDATA_DIR) + "/amounts/document-totals.json");
  const json vectors = json::parse(in).at("documentTotals");
  const std::vector<std::string> categories = {"NORMAL", "INTERMEDIAIRE", "REDUIT", "PARTICULIER"};
  int checked = 0;
  int count = 0;
  for (const json& v : vectors) {
    // Only what a device can send: whole figures within a line's bounds,
    // at most four distinct rates (one per category).
    std::vector<long long> rates;
    bool sendable = v.at("lines").size() <= 200;
    for (const json& line : v.at("lines")) {
      // The type checks come before the bounds and && stops at the first failure, so a fractional
      // or textual value is rejected without being compared.
      sendable = sendable && line["qtyMilli"].is_number_integer() && line["vatBp"].is_number_integer() &&
                 line["unitPriceCents"].is_number_integer() && line["qtyMilli"] >= 1 &&
                 line["qtyMilli"] <= 1000000000 && line["unitPriceCents"] >= 0 &&
                 line["unitPriceCents"] <= 100000000 && line["vatBp"] >= 0 && line["vatBp"] <= 10000;
      if (!sendable) break;
      const long long rate = line["vatBp"];
      // Keeps distinct rates in order of appearance. The position in this list decides which
      // category carries the rate.
      if (std::find(rates.begin(), rates.end(), rate) == rates.end()) rates.push_back(rate);
    }
    // Skipped vectors are not failures: the API would refuse such lines for another reason, or
    // there are not enough categories to carry the rates.
    if (!sendable || rates.size() > categories.size()) continue;
    SCOPED_TRACE(v["name"].get<std::string>());
    std::vector<company::RateRow> rows;
    // Categories serve here as mere carriers. Rates of 2000 then 550 become NORMAL at 20 % and
    // INTERMEDIAIRE at 5,5 %, whatever the usual rate of that category.
    for (size_t i = 0; i < rates.size(); ++i) rows.push_back(vat_row(categories[i], rates[i]));
    confirm(rows, v["chargesVat"] ? "YES" : "NO");
    json lines = json::array();
    for (const json& line : v["lines"]) {
      // Always found, because the loop above collected the rate of each line of a sendable vector.
      const auto at = std::find(rates.begin(), rates.end(), line["vatBp"].get<long long>()) - rates.begin();
      // Without VAT the category has no effect on the amounts, so one value serves for all lines.
      lines.push_back(free_line(line["qtyMilli"], line["unitPriceCents"],
                                v["chargesVat"] ? categories[at] : std::string("NORMAL")));
    }
    // 36 characters and the terminator. The counter gives each vector its own draft, so none
    // updates the one before.
    char local[37];
    std::snprintf(local, sizeof local, "7c1d2e3f-4a5b-4c6d-8e7f-%012d", ++count);
    const Answer answer = post(creation(lines, local));
    // Some vectors describe a refusal, and then the service must answer with the very code they
    // name.
    if (v.contains("error")) {
      EXPECT_EQ(answer.status, 400);
      EXPECT_EQ(answer.error(), v["error"]);
    } else {
      // Fatal, since the comparisons below would read fields that an error answer lacks.
      ASSERT_EQ(answer.status, 200) << answer.body;
      const json quote = answer.data();
      const json& expected = v["expected"];
      json totals = json::array();
      for (const json& line : quote["lines"]) totals.push_back(line["lineTotalCents"]);
      EXPECT_EQ(totals, expected["lineTotalsCents"]);
      EXPECT_EQ(quote["byRate"], expected["byRate"]);
      EXPECT_EQ(quote["totalHtCents"], expected["totalHtCents"]);
      EXPECT_EQ(quote["totalVatCents"], expected["totalVatCents"]);
      EXPECT_EQ(quote["totalTtcCents"], expected["totalTtcCents"]);
      EXPECT_EQ(quote["chargesVat"], v["chargesVat"]);
    }
    ++checked;
  }
  // Guards against a filter or data file that leaves almost nothing to compare, in which case the
  // test would pass without checking anything.
  EXPECT_GE(checked, 10);
}

TEST_F(Quotes, ADraftReadsWithTodaysRatesAndItsBlockers) {
  // Before the rates are confirmed: no line rate, no VAT, and the blockers in order.
  const json empty = post(creation()).data();
  EXPECT_EQ(empty["totalTtcCents"], 0);
  EXPECT_EQ(empty["status"], "BROUILLON");
  EXPECT_EQ(empty["displayState"], "BROUILLON");
  EXPECT_EQ(empty["number"], nullptr);
  // The order is part of the contract: signing answers with the first blocker of this list.
  EXPECT_EQ(empty["signBlockers"],
            json::parse(R"(["SIGNATURE_MANQUANTE", "TAUX_A_CONFIRMER", "SANS_CLIENT", "SANS_LIGNE",
                            "IDENTITE_MANQUANTE"])"));

  // Before VAT the lines are 2 × 45,00 = 90,00 €, 1,5 × 55,00 = 82,50 € and 1 × 10,00 = 10,00 €.
  // The last category has no mainland rate.
  json body = creation(json::array({free_line(2000, 4500, "NORMAL"), free_line(1500, 5500, "INTERMEDIAIRE"),
                                    free_line(1000, 1000, "DOM_1_05")}),
                       kDraftB);
  body["depositBp"] = 3000;
  body["clientId"] = add_client("Élise Garnier");
  const std::string id = created(body);
  json quote = get("/quotes/" + id).data();
  EXPECT_EQ(quote["vatKnown"], false);
  EXPECT_EQ(quote["lines"][0]["vatBp"], nullptr);
  // As long as the VAT is unknown, the total is the plain sum of the lines, 18250 cents.
  EXPECT_EQ(quote["totalTtcCents"], 9000 + 8250 + 1000);

  // Once confirmed, the same draft follows the rates; the overseas category
  // is kept but offered nowhere here.
  confirm_mainland();
  quote = get("/quotes/" + id).data();
  EXPECT_EQ(quote["lines"][0]["vatBp"], 2000);
  EXPECT_EQ(quote["lines"][1]["vatBp"], 1000);
  EXPECT_EQ(quote["lines"][2]["vatBp"], nullptr);
  EXPECT_EQ(quote["lines"][2]["vatCategory"], "DOM_1_05");
  // A single line without a rate is enough to make the VAT of the whole quote unknown.
  EXPECT_EQ(quote["vatKnown"], false);
  // Confirming the rates replaced TAUX_A_CONFIRMER with the narrower TVA_INDISPONIBLE. The client
  // and line blockers are absent because this draft has both.
  EXPECT_EQ(quote["signBlockers"], json::parse(R"(["SIGNATURE_MANQUANTE", "TVA_INDISPONIBLE",
                                                   "IDENTITE_MANQUANTE"])"));

  // Without the overseas line: VAT per rate, rows by decreasing rate, the deposit on the total.
  body["lines"].erase(2);
  // The same body now serves as an update: it names the version it starts from and drops
  // localDraftId, which updates refuse.
  body["baseEditedAt"] = quote["editedAt"];
  body.erase("localDraftId");
  body["editedAt"] = "2026-03-02T10:00:00.000Z";
  quote = put(id, body).data();
  EXPECT_EQ(quote["vatKnown"], true);
  // 20 % of 90,00 is 18,00 and 10 % of 82,50 is 8,25. The total is 172,50 + 26,25 = 198,75 €.
  EXPECT_EQ(quote["byRate"], json::parse(R"([{"vatBp": 2000, "baseCents": 9000, "vatCents": 1800},
                                             {"vatBp": 1000, "baseCents": 8250, "vatCents": 825}])"));
  EXPECT_EQ(quote["totalHtCents"], 17250);
  EXPECT_EQ(quote["totalTtcCents"], 19875);
  EXPECT_EQ(quote["depositCents"], 5963);  // 30 % of 198,75 € = 59,625 rounded half up
  EXPECT_EQ(quote["client"]["name"], "Élise Garnier");

  // A company that does not charge VAT: the figures without VAT.
  confirm({}, "NO");
  quote = get("/quotes/" + id).data();
  EXPECT_EQ(quote["chargesVat"], false);
  EXPECT_EQ(quote["byRate"], json::array());
  // The draft itself was not touched. Only the company's answer changed, and the total falls back
  // to the sum before VAT.
  EXPECT_EQ(quote["totalTtcCents"], 17250);
}

TEST_F(Quotes, VersionsStrictlyIncreaseAndAStaleBaseChangesNothing) {
  const json first = post(creation(json::array({free_line()}))).data();
  const std::string id = first["id"];
  EXPECT_EQ(first["editedAt"], "2026-03-02T09:00:00.000Z");

  // The creation sent again (its answer was lost): the same quote, with the content sent.
  json again = creation(json::array({free_line(3000)}));
  // The device does not know whether its first request arrived, so it posts again with the same
  // localDraftId. The service must update that quote instead of adding one.
  const json repeated = post(again).data();
  EXPECT_EQ(repeated["id"], id);
  EXPECT_EQ(repeated["lines"][0]["qtyMilli"], 3000);
  EXPECT_EQ(repeated["editedAt"], "2026-03-02T09:00:00.001Z");  // not later: just after the stored one
  // Comparing the texts gives the order in time because these timestamps have a fixed width and
  // are all in UTC.
  EXPECT_GT(repeated["updatedAt"].get<std::string>(), first["updatedAt"].get<std::string>());
  EXPECT_EQ(list().size(), 1u);

  // An update from the stored version, with an earlier device time: still later.
  json update = draft(json::array({free_line(4000)}), "2026-03-01T08:00:00.000Z");
  // Starts from the version just stored, which is what makes the update acceptable despite its
  // older device time.
  update["baseEditedAt"] = repeated["editedAt"];
  const json updated = put(id, update).data();
  // The device's clock is a day behind, so its time is not kept. The version becomes the stored
  // one plus a millisecond, from .001 to .002.
  EXPECT_EQ(updated["editedAt"], "2026-03-02T09:00:00.002Z");

  // Another device's edit from the older version: refused, nothing changes.
  json stale = draft(json::array({free_line(9000)}), "2026-03-03T08:00:00.000Z");
  // This base ended in .001 while the stored version is now .002. The later edit time does not
  // help, as the base alone decides.
  stale["baseEditedAt"] = repeated["editedAt"];
  const Answer refused = put(id, stale);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.error(), "VERSION_PLUS_RECENTE");
  EXPECT_EQ(get("/quotes/" + id).data()["lines"][0]["qtyMilli"], 4000);

  // An update without a base (never synchronised) is stale too.
  stale["baseEditedAt"] = nullptr;
  // With no base the service cannot tell what the edit started from, so it refuses instead of
  // overwriting.
  EXPECT_EQ(put(id, stale).error(), "VERSION_PLUS_RECENTE");
  // A quote of nobody.
  EXPECT_EQ(put("9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", update).status, 404);
}

TEST_F(Quotes, DiscardedDraftsAreRememberedAndSignedOnesNoLongerChange) {
  const json first = post(creation(json::array({free_line()}))).data();
  const std::string id = first["id"];
  EXPECT_EQ(service_.call("POST", "/quotes/" + id + "/discard", json::object(), owner_).status, 204);
  EXPECT_EQ(list().size(), 0u);
  EXPECT_EQ(get("/quotes/" + id).status, 404);
  // For the owner a discarded draft looks as if it had never existed, so a second discard finds
  // nothing.
  EXPECT_EQ(service_.call("POST", "/quotes/" + id + "/discard", json::object(), owner_).status, 404);

  json update = draft(json::array({free_line(4000)}));
  update["baseEditedAt"] = first["editedAt"];
  // The base is right, so this is not a conflict. The 410 tells the device that the draft is gone
  // for good, unlike the 404 for an unknown quote.
  const Answer late = put(id, update);
  EXPECT_EQ(late.status, 410);
  EXPECT_EQ(late.error(), "BROUILLON_ABANDONNE");
  // The repeated creation carries the discarded draft's identity. Without a memory of it, a late
  // retry would bring the draft back.
  const Answer repeated = post(creation());
  EXPECT_EQ(repeated.status, 410);
  EXPECT_EQ(repeated.error(), "BROUILLON_ABANDONNE");
  EXPECT_EQ(list().size(), 0u);

  // A quote that left the draft state (as signing does).
  const json other = post(creation(json::array(), kDraftB)).data();
  // Sets the signed state directly, because this company has neither the signature nor the
  // identity that signing requires.
  service_.app().database().write([&](Connection& db) {
    db.prepare("UPDATE quotes SET status = 'SIGNE', number = 'D-2026-0001' WHERE id = ?")
        .bind_all(other["id"].get<std::string>())
        .run();
  });
  // Points the update at the current version, so the status is what stops it.
  update["baseEditedAt"] = other["editedAt"];
  EXPECT_EQ(put(other["id"], update).error(), "PAS_UN_BROUILLON");
  // The repeated creation finds the signed quote by its localDraftId and must not write over it.
  EXPECT_EQ(post(creation(json::array(), kDraftB)).error(), "PAS_UN_BROUILLON");
  const Answer discard =
      service_.call("POST", "/quotes/" + other["id"].get<std::string>() + "/discard", json::object(), owner_);
  EXPECT_EQ(discard.status, 409);
  EXPECT_EQ(discard.error(), "PAS_UN_BROUILLON");
  EXPECT_EQ(list()[0]["displayState"], "EN_ATTENTE");
  EXPECT_EQ(list()[0]["number"], "D-2026-0001");
}

TEST_F(Quotes, TheListIsMostRecentlyUpdatedFirst) {
  const std::string client = add_client("Boulangerie Lefèvre");
  json first = creation(json::array({free_line()}));
  first["clientId"] = client;
  const std::string a = created(first);
  const std::string b = created(creation(json::array(), kDraftB));
  json list_now = list();
  ASSERT_EQ(list_now.size(), 2u);
  EXPECT_EQ(list_now[0]["id"], b);
  EXPECT_EQ(list_now[1]["clientName"], "Boulangerie Lefèvre");
  // No rates are confirmed here, so the list shows the amount without VAT, 2 × 45,00 €.
  EXPECT_EQ(list_now[1]["totalTtcCents"], 9000);
  EXPECT_EQ(list_now[1]["status"], "BROUILLON");

  json update = draft(json::array({free_line()}));
  update["baseEditedAt"] = get("/quotes/" + a).data()["editedAt"];
  ASSERT_EQ(put(a, update).status, 200);
  // An update brings the older quote to the top, so the order follows the last change and not the
  // creation.
  EXPECT_EQ(list()[0]["id"], a);
  // The update carried a null client. It replaces the whole draft, so the client given at creation
  // is gone.
  EXPECT_EQ(list()[0]["clientName"], nullptr);
}

TEST_F(Quotes, SettingsHaveDefaultsAndAreSavedWhole) {
  // Read before anything was saved, so these values are the service's own defaults. They also
  // serve as the reference after each refusal below.
  const json defaults = without_time(get("/quote-settings").data());
  EXPECT_EQ(defaults, json::parse(R"({"validityDays": 30, "paymentTerms": "Paiement à réception de facture.",
      "depositBp": null, "freeQuote": true, "insurerName": null, "insurancePolicy": null,
      "insuranceArea": null})"));

  // The spaces around the terms and the empty insurance area are there to be normalised when
  // saved.
  const json whole = {
      {"validityDays", 45}, {"paymentTerms", "  Paiement à 30 jours.  "}, {"depositBp", 3000},
      {"freeQuote", false}, {"insurerName", "Mutuelle des Artisans"},     {"insurancePolicy", "RCD-12"},
      {"insuranceArea", ""}};
  const auto with = [&](const std::string& key, json value) {
    json body = whole;
    body[key] = std::move(value);
    return body;
  };
  // Removes the key altogether, which differs from sending null: a missing field is refused, so a
  // partial record cannot silently reset a setting.
  const auto without = [&](const std::string& key) {
    json body = whole;
    body.erase(key);
    return body;
  };
  struct Case {
    const char* comment;
    json body;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"validity 0", with("validityDays", 0), "VALIDITE_INVALIDE"},
      {"validity 366", with("validityDays", 366), "VALIDITE_INVALIDE"},
      {"no validity", without("validityDays"), "CHAMP_MANQUANT"},
      {"no deposit field at all", without("depositBp"), "CHAMP_MANQUANT"},
      {"no insurance area field", without("insuranceArea"), "CHAMP_MANQUANT"},
      {"a deposit above 100 %", with("depositBp", 10001), "ACOMPTE_INVALIDE"},
      {"terms of 301 characters", with("paymentTerms", std::string(301, 'x')), "CONDITIONS_INVALIDES"},
      {"null terms", with("paymentTerms", nullptr), "CONDITIONS_INVALIDES"},
      {"free quote as text", with("freeQuote", "oui"), "TYPE_INVALIDE"},
      {"an insurer of 121 characters", with("insurerName", std::string(121, 'x')), "ASSURANCE_INVALIDE"},
      {"an unknown field", with("iban", "FR76"), "CHAMP_INCONNU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    const Answer answer = service_.call("PUT", "/quote-settings", c.body, owner_);
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.error(), c.code);
    // Each case has one bad field among valid ones, so unchanged defaults show that nothing is
    // saved in part.
    EXPECT_EQ(without_time(get("/quote-settings").data()), defaults);
  }

  ASSERT_EQ(service_.call("PUT", "/quote-settings", whole, owner_).status, 204);
  // The terms come back trimmed and the empty area as null; the other fields are as sent.
  EXPECT_EQ(without_time(get("/quote-settings").data()),
            json::parse(R"({"validityDays": 45, "paymentTerms": "Paiement à 30 jours.", "depositBp": 3000,
                "freeQuote": false, "insurerName": "Mutuelle des Artisans", "insurancePolicy": "RCD-12",
                "insuranceArea": null})"));
}

TEST_F(Quotes, AreFoundBySearchAndShownOnTheClientPage) {
  // Needed before the search, because the amount looked for includes VAT.
  confirm_mainland();
  const std::string client = add_client("Hélène Bérard");
  json body = creation(json::array({free_line(2000, 61642)}));  // 1 232,84 € HT, 1 479,41 € TTC
  body["clientId"] = client;
  const std::string id = created(body);

  // The comma has to be encoded to travel in the query. The helper belongs to httplib's internal
  // namespace, so an update of the library may move it.
  const json found = get("/search?q=" + httplib::detail::encode_query_param("1479,41")).data()["groups"];
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["key"], "QUOTES");
  EXPECT_EQ(found[0]["items"][0]["id"], id);
  EXPECT_EQ(found[0]["items"][0]["label"], "Brouillon");
  EXPECT_EQ(found[0]["items"][0]["detail"], "Hélène Bérard");
  // 20 % of 1 232,84 is 246,568, rounded to 246,57, which gives 1 479,41 €.
  EXPECT_EQ(found[0]["items"][0]["amountCents"], 147941);
  // The query has neither the capital nor the accent of the name. It finds the client as well as
  // the quote that carries the name, with quotes in second place.
  const json by_name = get("/search?q=berard").data()["groups"];
  ASSERT_EQ(by_name.size(), 2u);
  EXPECT_EQ(by_name[1]["key"], "QUOTES");

  json overview = get("/clients/" + client + "/overview").data();
  json section = overview["sections"][0];
  EXPECT_EQ(section["key"], "QUOTES");
  EXPECT_EQ(section["count"], 1);
  EXPECT_EQ(section["lines"][0]["id"], id);
  // The client page leaves the label null for a draft, which has no number, while the search
  // answers with the word "Brouillon".
  EXPECT_EQ(section["lines"][0]["label"], nullptr);
  EXPECT_EQ(section["lines"][0]["state"], "BROUILLON");
  EXPECT_EQ(section["lines"][0]["amountCents"], 147941);

  ASSERT_EQ(service_.call("POST", "/quotes/" + id + "/discard", json::object(), owner_).status, 204);
  // The client alone is left, so discarding has also taken the quote out of the search index.
  EXPECT_EQ(get("/search?q=berard").data()["groups"].size(), 1u);
  overview = get("/clients/" + client + "/overview").data();
  // The section disappears instead of showing a count of zero, hence a search through the keys and
  // not a look at the first section.
  for (const json& s : overview["sections"]) EXPECT_NE(s["key"], "QUOTES");
}

TEST_F(Quotes, StayWithinTheirCompanyAndTheirOwner) {
  const std::string item = add_item("Main-d'œuvre");
  json line = free_line();
  // Ties the draft to this company's item, so that the same line sent by the other company can be
  // tested further down.
  line["catalogItemId"] = item;
  const std::string id = created(creation(json::array({line})));
  const json stored = get("/quotes/" + id).data();

  const std::string other = service_.new_owner("autre@quotes.fr", "Plomberie Autre");
  EXPECT_EQ(get("/quotes/" + id, other).status, 404);
  EXPECT_EQ(get("/quotes", other).data()["quotes"], json::array());
  json update = draft();
  // The right base is given, so the 404 comes from the company check and not from the version.
  update["baseEditedAt"] = stored["editedAt"];
  EXPECT_EQ(put(id, update, other).status, 404);
  EXPECT_EQ(service_.call("POST", "/quotes/" + id + "/discard", json::object(), other).status, 404);
  // The same device draft identity in another company is another quote.
  EXPECT_NE(post(creation(), other).data()["id"], id);
  // Their items and clients are not this one's.
  EXPECT_EQ(post(creation(json::array({line}), kDraftB), other).error(), "ARTICLE_INTROUVABLE");
  // Uses the second identity, as the other company has just used the first for a draft of its own.
  json with_client = creation(json::array(), kDraftB);
  with_client["clientId"] = add_client("Client d'ici");
  EXPECT_EQ(post(with_client, other).error(), "CLIENT_INTROUVABLE");
  // After all the attempts by the other company, the original must read as before.
  EXPECT_EQ(without_time(get("/quotes/" + id).data()), without_time(stored));

  // A field user belongs to the same company, so the refusal is about the role and is a 403
  // instead of a 404.
  const auto [field_id, field] = service_.new_field_user(owner_, "Karim");
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"GET", "/quotes"}, {"GET", "/quotes/" + id}, {"GET", "/quote-settings"}}) {
    const Answer answer = service_.call(method, path, std::nullopt, field);
    EXPECT_EQ(answer.status, 403) << path;
    EXPECT_EQ(answer.error(), "RESERVE_AU_RESPONSABLE");
  }
  EXPECT_EQ(post(creation(json::array(), kDraftB), field).status, 403);
  EXPECT_EQ(put(id, update, field).status, 403);
  // For an owner an empty object would be a 400 for missing fields. The 403 shows that the role is
  // checked before the content.
  EXPECT_EQ(service_.call("PUT", "/quote-settings", json::object(), field).status, 403);
}

TEST(DemoQuotes, TheDemoCompanyHasSettingsAndDrafts) {
  TestService service("demo");
  const std::string owner = service.sign_in(kDemoOwnerEmail);
  const json settings = service.call("GET", "/quote-settings", std::nullopt, owner).data();
  EXPECT_EQ(settings["depositBp"], 3000);
  EXPECT_EQ(settings["freeQuote"], true);
  EXPECT_EQ(settings["insuranceArea"], "France métropolitaine");
  const json quotes = service.call("GET", "/quotes", std::nullopt, owner).data()["quotes"];
  // Fatal, because the checks below depend on this mix: 7 of the 17 are drafts and the other 10
  // carry a number.
  ASSERT_EQ(quotes.size(), 17u)
      << "5 drafts, 6 signed quotes, a correction, the accepted quote of a finished chantier, 2 accepted "
         "quotes to invoice, the invoiced parquet, and the draft prepared from a customer's request";
  // The flags record that a kind of draft was met somewhere in the list, so the test does not
  // depend on the order of the demo data.
  bool long_one = false;
  bool without_client = false;
  bool empty = false;
  std::set<std::string> states;
  std::set<std::string> numbers;
  bool emailed = false;
  for (const json& summary : quotes) {
    // The full quote is fetched for each entry, as the lines, byRate and lastEmail are read from
    // it.
    const json quote =
        service.call("GET", "/quotes/" + summary["id"].get<std::string>(), std::nullopt, owner).data();
    // Quotes past the draft state must have a PDF that is really served. The continue then keeps
    // them away from the draft checks.
    if (quote["status"] != "BROUILLON") {
      states.insert(quote["displayState"].get<std::string>());
      numbers.insert(quote["number"].get<std::string>());
      EXPECT_EQ(quote["hasPdf"], true);
      const Answer pdf =
          service.call("GET", "/quotes/" + summary["id"].get<std::string>() + "/pdf", std::nullopt, owner);
      EXPECT_EQ(pdf.body.rfind("%PDF-", 0), 0u);
      emailed = emailed || !quote["lastEmail"].is_null();
      continue;
    }
    // The long draft must also mix two rates and ask for a deposit, so that the demo shows a full
    // breakdown.
    if (quote["lines"].size() >= 12) {
      long_one = true;
      EXPECT_EQ(quote["byRate"].size(), 2u);
      EXPECT_NE(quote["depositCents"], nullptr);
    }
    without_client = without_client || quote["client"].is_null();
    empty = empty || quote["lines"].empty();
  }
  EXPECT_TRUE(long_one);
  EXPECT_TRUE(without_client);
  EXPECT_TRUE(empty);
  // Display states, not statuses: a signed quote appears as EN_ATTENTE or EXPIRE. Comparing sets
  // requires all six to occur and allows no other.
  EXPECT_EQ(states,
            (std::set<std::string>{"EN_ATTENTE", "EXPIRE", "ACCEPTE", "REFUSE", "REMPLACE", "ANNULE"}));
  // A set drops duplicates, so ten entries mean ten different numbers. It is fatal because the
  // first element is read next.
  ASSERT_EQ(numbers.size(), 10u);
  const std::string first = *numbers.begin();
  // The set is sorted as text, which matches numeric order thanks to the padded digits. Ten
  // distinct numbers running from 0001 to 0010 leave no gap.
  EXPECT_EQ(first.substr(first.size() - 4), "0001");
  EXPECT_EQ(numbers.rbegin()->substr(first.size() - 4), "0010") << "consecutive";
  EXPECT_TRUE(emailed);
}

}  // namespace
}  // namespace ardoxa::testing
