// The tax step: the preview's rows against the shared vectors, its reasons,
// the confirmation (409 on changed rows, nothing stored on a refusal), the
// stale and incomplete flags, and bad answers.
#include <gtest/gtest.h>

#include <fstream>

#include "clock/iso_time.h"
#include "domains/company/tax_preview.h"
#include "onboarding_fixtures.h"

namespace ardoxa::testing {
namespace {

// Checks the tax step from the pure calculation up to the stored confirmation. Shared JSON vectors
// drive the preview directly, with the date and the Corsica flag passed in. The HTTP tests then
// follow the order a client must keep: ask for a preview, then send back the same answers with the
// rows shown. Rows that no longer match are refused, and rows already confirmed are reported stale
// when time or the held rates move on.
json read_vectors(const std::string& name) {
  std::ifstream in(std::string(ARDOXA_TESTDATA_DIR) + "/taxes/" + name);
  return json::parse(in);
}

// Goes through the service's own reader, so a vector with malformed answers fails here before any
// calculation.
company::TaxAnswers answers_of(const json& value) {
  JsonBody body(value);
  return company::read_tax_answers(body);
}

// The expected rows of a case: micro rows from the shared reference table.
json expected_rows(const json& keys, const std::string& territory) {
  // The vectors name micro rows only by key. Their full content comes from this table, so a rate
  // is written in one place.
  const json reference = read_vectors("reference-rates.json")["rows"];
  json rows = json::array();
  for (const json& key : keys) {
    // VAT keys carry their rate as a fourth element, because they are not looked up in the table.
    // The result has the same four-element form that comparable() gives to VAT rows.
    if (key[0] == "TVA") {
      rows.push_back({key[0], key[1], key[2], key[3]});
      continue;
    }
    bool found = false;
    // Each row is a copy, since the territory is erased from it before comparing: preview rows do
    // not carry that field. The search does not stop at the first match, so a duplicate in the
    // table would add a row and fail the comparison.
    for (json row : reference) {
      if (row["tax"] == key[0] && row["activityType"] == key[1] && row["period"] == key[2] &&
          row["territory"] == territory) {
        row.erase("territory");
        rows.push_back(row);
        found = true;
      }
    }
    // A key absent from the table is reported by name, and the remaining keys are still looked up.
    EXPECT_TRUE(found) << key;
  }
  return rows;
}

// What a preview row is compared on: the whole row for micro rows, the codes
// and rate for VAT rows (their labels and sources are the service's own).
json comparable(const json& rows) {
  json kept = json::array();
  for (const json& row : rows) {
    // Reduces a VAT row to tax, activity, period and rate, in the same order as expected_rows().
    // The source is left out of the comparison, so its https prefix is checked here.
    if (row["tax"] == "TVA") {
      kept.push_back({row["tax"], row["activityType"], row["period"], row["rateBp"]});
      EXPECT_TRUE(row["sourceUrl"].get<std::string>().starts_with("https://"));
    } else {
      kept.push_back(row);
    }
  }
  return kept;
}

TEST(TaxPreview, RowsForEachSharedCase) {
  const json vectors = read_vectors("preview.json");
  // Guards against a vector file that is empty or cut short, with which the loop below would pass
  // without testing much.
  ASSERT_GT(vectors["cases"].size(), 10u);
  for (const json& c : vectors["cases"]) {
    SCOPED_TRACE(c["comment"].get<std::string>());
    // No service or clock is involved: the day comes from the case, so the result does not change
    // with the date of the run.
    const company::TaxPreview preview = company::preview_taxes(
        answers_of(c["answers"]), c["today"].get<std::string>(), c["corsica"].get<bool>());
    json answer = company::to_json(preview);
    const json& expected = c["expected"];
    EXPECT_EQ(answer["status"], expected["status"]);
    EXPECT_EQ(answer["isCorsica"], expected["isCorsica"]);
    // A case expects either a reason or rows, never both. Array comparison also checks the order
    // of the rows.
    if (expected.contains("reason")) {
      EXPECT_EQ(answer["reason"], expected["reason"]);
    } else {
      EXPECT_EQ(comparable(answer["rates"]), expected_rows(expected["rows"], c["answers"]["territory"]));
    }
  }
}

TEST(TaxPreview, AnswersAndRefusesOverHttp) {
  TestService service;
  const std::string owner = service.new_owner("taux@b.fr");
  // Corsica comes from the identity's postal code.
  ASSERT_EQ(service.call("PUT", "/company/identity", identity("20090"), owner).status, 204);
  const Answer ok = service.call("POST", "/company/tax-settings/preview", company_answers(), owner);
  ASSERT_EQ(ok.status, 200);
  EXPECT_EQ(ok.data()["status"], "OK");
  EXPECT_EQ(ok.data()["isCorsica"], true);
  EXPECT_EQ(ok.data()["rates"].size(), 4u);

  // Overseas rates depend on when the activity started, so without that date the preview answers
  // with a reason and no rates. isCorsica stays true for a Réunion territory because it still
  // comes from the identity saved above.
  json reunion = micro_answers();
  reunion["territory"] = "REUNION";
  EXPECT_EQ(
      without_time(service.call("POST", "/company/tax-settings/preview", reunion, owner).data()),
      json::parse(R"({"status": "CANNOT_CONFIRM", "reason": "ACTIVITY_START_REQUIRED", "isCorsica": true})"));

  struct Bad {
    const char* comment;
    json change;
    const char* code;
  };
  // Kept outside the table because the cases there start from a company, for which having no
  // rhythm is normal. The refusal needs micro answers.
  json rhythmless = micro_answers();
  rhythmless["declarationPeriod"] = nullptr;
  for (const Bad& bad : std::vector<Bad>{
           {"an unknown territory", {{"territory", "CORSE"}}, "TERRITOIRE_INVALIDE"},
           {"an unknown VAT answer", {{"chargesVat", "PEUT_ETRE"}}, "REPONSE_TVA_INVALIDE"},
           {"a start of activity before 1900", {{"activityStart", "1899-12-31"}}, "DEBUT_ACTIVITE_INVALIDE"},
           {"a date that does not exist", {{"activityStart", "2023-02-29"}}, "DEBUT_ACTIVITE_INVALIDE"},
           {"an unknown key", {{"siret", "x"}}, "CHAMP_INCONNU"},
           {"a number for a boolean", {{"isMicro", 1}}, "TYPE_INVALIDE"},
           {"a company with a micro activity", {{"microActivity", "VENTE"}}, "REPONSES_MICRO_INCOHERENTES"},
           {"a company with a second activity",
            {{"secondMicroActivity", "VENTE"}},
            "DEUXIEME_ACTIVITE_INCOHERENTE"},
           {"a company with a rhythm", {{"declarationPeriod", "MENSUELLE"}}, "RYTHME_INCOHERENT"},
       }) {
    SCOPED_TRACE(bad.comment);
    // Each case starts from valid company answers. A micro activity or a rhythm, valid in itself,
    // is therefore refused here as contradicting them.
    json answers = company_answers();
    answers.update(bad.change);
    const Answer refused = service.call("POST", "/company/tax-settings/preview", answers, owner);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.error(), bad.code);
  }
  // A micro-enterprise without rhythm is refused at the preview.
  EXPECT_EQ(service.call("POST", "/company/tax-settings/preview", rhythmless, owner).error(),
            "RYTHME_INCOHERENT");
}

// The body of a confirmation: the answers go along with the rows, so the service can work out the
// rows again and compare.
json confirmation(const json& answers, const json& rates) { return {{"answers", answers}, {"rates", rates}}; }

TEST(TaxConfirmation, KeepsTheRowsShownAndRefusesChangedOnes) {
  TestService service;
  const std::string owner = service.new_owner("taux@b.fr");
  const json answers = micro_answers();
  const json rates = service.call("POST", "/company/tax-settings/preview", answers, owner).data()["rates"];
  // Stops here if the count is wrong, since the variants below index rows 0 and 1.
  ASSERT_EQ(rates.size(), 2u);

  const auto stored = [&] { return service.call("GET", "/onboarding", std::nullopt, owner).data()["taxes"]; };
  json changed = rates;
  // Still a well-formed row, so it gets as far as the comparison and answers 409. The malformed
  // variants below answer 400 instead: the client sent something wrong, rather than something out
  // of date.
  changed[0]["rateBp"] = 2200;
  json missing = json::array({rates[0]});
  json bad_row = rates;
  bad_row[1]["sourceUrl"] = "http://www.urssaf.fr/";
  json overseas = rates;
  // The answers are for the mainland, so an overseas period contradicts them. That is a 400, not a
  // changed rate.
  overseas[0]["period"] = "DOM_P1";
  json other_tax = rates;
  other_tax[1]["activityType"] = "VENTE";
  json too_many = json::array();
  // 51 rows, one over the limit. Each is a valid row, so only the count is at fault.
  for (int i = 0; i < 51; ++i) too_many.push_back(rates[0]);
  json unknown_answer = confirmation(answers, rates);
  unknown_answer["note"] = "x";
  json vat_unknown = company_answers("UNKNOWN");
  struct Refusal {
    const char* comment;
    json body;
    int status;
    const char* code;
  };
  // Refusals come before any successful confirmation, so that the stored taxes must still be null
  // after each one.
  for (const Refusal& refusal : std::vector<Refusal>{
           {"a rate that changed", confirmation(answers, changed), 409, "TAUX_CHANGES"},
           {"a row left out", confirmation(answers, missing), 409, "TAUX_CHANGES"},
           {"a source that is not https", confirmation(answers, bad_row), 400, "LIGNE_DE_TAUX_INVALIDE"},
           {"an overseas period on the mainland", confirmation(answers, overseas), 400, "PERIODE_OUTRE_MER"},
           {"an activity of another tax", confirmation(answers, other_tax), 400,
            "CODE_ACTIVITE_INCOMPATIBLE"},
           {"more than 50 rows", confirmation(answers, too_many), 400, "TROP_DE_TAUX"},
           {"an unknown key", unknown_answer, 400, "CHAMP_INCONNU"},
           {"answers that cannot be confirmed", confirmation(vat_unknown, json::array()), 400,
            "TVA_A_PRECISER"},
           {"no rows at all", json{{"answers", answers}}, 400, "CHAMP_MANQUANT"},
       }) {
    SCOPED_TRACE(refusal.comment);
    const Answer answer = service.call("POST", "/company/tax-settings", refusal.body, owner);
    EXPECT_EQ(answer.status, refusal.status);
    EXPECT_EQ(answer.error(), refusal.code);
    EXPECT_TRUE(stored().is_null());
  }

  // The rows shown, in another order, are the same rows; they are kept as sent.
  const json reversed = json::array({rates[1], rates[0]});
  ASSERT_EQ(service.call("POST", "/company/tax-settings", confirmation(answers, reversed), owner).status,
            204);
  const json taxes = stored();
  EXPECT_EQ(taxes["answers"], answers);
  // Kept in the order sent, although the comparison with the current rows ignores order.
  EXPECT_EQ(taxes["rates"], reversed);
  EXPECT_TRUE(taxes["confirmedAt"].get<std::string>().ends_with("Z"));
  // The catalogue takes its VAT setting from the confirmed answers: no VAT for this
  // micro-enterprise, then VAT once the company answers replace them below.
  const json vat = service.call("GET", "/catalog/vat-categories", std::nullopt, owner).data();
  EXPECT_EQ(vat["confirmed"], true);
  EXPECT_EQ(vat["chargesVat"], false);

  // A new confirmation replaces the earlier one.
  const json company = company_answers();
  const json company_rates =
      service.call("POST", "/company/tax-settings/preview", company, owner).data()["rates"];
  ASSERT_EQ(service.call("POST", "/company/tax-settings", confirmation(company, company_rates), owner).status,
            204);
  EXPECT_EQ(stored()["answers"], company);
  EXPECT_EQ(service.call("GET", "/catalog/vat-categories", std::nullopt, owner).data()["chargesVat"], true);
}

TEST(TaxConfirmation, GoesStaleWhenTheHeldRowsChange) {
  TestService service;
  const std::string owner = service.new_owner("taux@b.fr");
  // Needed only for the direct database update at the end of the test.
  const std::string organization = organization_of(service, owner);
  const auto state = [&] { return service.call("GET", "/onboarding", std::nullopt, owner).data(); };

  // A company of La Réunion that started 729 days ago: first period today,
  // second period in a few days.
  json answers = micro_answers();
  answers["territory"] = "REUNION";
  // Uses the service's clock, not the system's, because /dev/clock moves that one later.
  const TimePoint now = service.app().clock().now();
  // The first ten characters of the ISO time are the date, YYYY-MM-DD. Two years are 730 or 731
  // days, so day 729 is still in the first period whether or not a leap day falls between.
  answers["activityStart"] = iso_utc(now - std::chrono::hours(24 * 729)).substr(0, 10);
  const json rates = service.call("POST", "/company/tax-settings/preview", answers, owner).data()["rates"];
  ASSERT_EQ(rates[0]["period"], "DOM_P1");
  ASSERT_EQ(service.call("POST", "/company/tax-settings", confirmation(answers, rates), owner).status, 204);
  EXPECT_FALSE(state()["taxesStale"].get<bool>());
  // Three days later it is day 732, past the two years in either case. Nothing is saved in
  // between: staleness is worked out when the state is read.
  service.call("POST", "/dev/clock", json{{"advanceSeconds", 3 * 24 * 3600}});
  EXPECT_TRUE(state()["taxesStale"].get<bool>());
  // Confirming the new period's rows makes them current again.
  const json next = service.call("POST", "/company/tax-settings/preview", answers, owner).data()["rates"];
  EXPECT_EQ(next[0]["period"], "DOM_P2");
  ASSERT_EQ(service.call("POST", "/company/tax-settings", confirmation(answers, next), owner).status, 204);
  EXPECT_FALSE(state()["taxesStale"].get<bool>());

  // A held rate that changed since the confirmation (an older row kept), and
  // stored micro answers without a rhythm.
  json old_rows = next;
  old_rows[0]["rateBp"] = 1000;
  old_rows[0]["verifiedOn"] = "2025-12-13";
  json rhythmless = answers;
  rhythmless["declarationPeriod"] = nullptr;
  // Written straight to the table because the service would not accept these values: changed rows
  // get a 409, and micro answers without a rhythm are refused.
  service.app().database().write([&](Connection& db) {
    // The values are bound in the order of the question marks: rates, answers, then the
    // organisation.
    db.prepare("UPDATE company_tax_settings SET rates = ?, answers = ? WHERE organization_id = ?")
        .bind_all(old_rows.dump(), rhythmless.dump(), organization)
        .run();
  });
  // The clock has not moved since the last confirmation, so the flag comes from the stored content
  // and not from a new period.
  EXPECT_TRUE(state()["taxesStale"].get<bool>());
  EXPECT_TRUE(state()["taxesIncomplete"].get<bool>());
}

}  // namespace
}  // namespace ardoxa::testing
