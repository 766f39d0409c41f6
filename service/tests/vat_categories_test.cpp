// The VAT categories an organisation offers (vatCategories), before and after
// its rates are confirmed, and whether VAT is charged.
#include <gtest/gtest.h>

#include "domains/company/tax_settings.h"
#include "domains/company/vat_categories.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

using company::RateRow;
using company::TaxAnswers;

// Sign-up helpers return only a token, while the direct database calls below need the
// organization's id.
std::string organization_of(const TestService& service, const std::string& token) {
  return service.call("GET", "/me", std::nullopt, token).data()["organization"]["id"];
}

TaxAnswers company_answers(const std::string& territory, const std::string& charges_vat) {
  TaxAnswers answers;
  answers.territory = territory;
  answers.charges_vat = charges_vat;
  return answers;
}

// Rates are whole hundredths of a percent, so 850 means 8.5 %. Only the category and the rate vary
// between the rows of these tests.
RateRow vat_row(const std::string& category, long long rate_bp) {
  return {"TVA", category, "ALL", rate_bp, "2014-01-01", "2026-12-13", "TVA", "https://www.impots.gouv.fr/"};
}

json categories(const TestService& service, const std::string& token) {
  const Answer answer = service.call("GET", "/catalog/vat-categories", std::nullopt, token);
  EXPECT_EQ(answer.status, 200);
  json data = answer.data();
  // The server time changes with each call, so it is removed before the rest is compared as a
  // whole.
  data.erase("serverTime");
  return data;
}

// The complete JSON is compared, and arrays are ordered, so the order of the options is part of
// what is checked.
TEST(VatCategories, FollowTheConfirmedRates) {
  TestService service;
  const std::string owner = service.new_owner("tva@b.fr");
  const std::string organization = organization_of(service, owner);

  // Before any confirmation: the mainland rates, not confirmed, VAT assumed.
  EXPECT_EQ(categories(service, owner), json::parse(R"({"confirmed": false, "chargesVat": true, "options": [
      {"category": "NORMAL", "rateBp": 2000, "label": "Taux normal"},
      {"category": "INTERMEDIAIRE", "rateBp": 1000, "label": "Taux intermédiaire"},
      {"category": "REDUIT", "rateBp": 550, "label": "Taux réduit"},
      {"category": "PARTICULIER", "rateBp": 210, "label": "Taux particulier"}]})"));

  struct Case {
    const char* comment;
    TaxAnswers answers;
    std::vector<RateRow> rates;
    const char* expected;
  };
  // In the second case no rows are given, so the options must come from the territory alone. They
  // differ from the mainland ones above: REDUIT is 210 here and 550 there.
  const std::vector<Case> cases = {
      {"charging VAT: the confirmed rows, at their confirmed rates",
       company_answers("REUNION", "YES"),
       {vat_row("NORMAL", 850), vat_row("DOM_1_05", 105)},
       R"({"confirmed": true, "chargesVat": true, "options": [
           {"category": "NORMAL", "rateBp": 850, "label": "Taux normal"},
           {"category": "DOM_1_05", "rateBp": 105, "label": "Taux super-réduit outre-mer"}]})"},
      {"no VAT charged: still the territory's categories, so that items keep one",
       company_answers("REUNION", "NO"),
       {},
       R"({"confirmed": true, "chargesVat": false, "options": [
           {"category": "NORMAL", "rateBp": 850, "label": "Taux normal"},
           {"category": "REDUIT", "rateBp": 210, "label": "Taux réduit"},
           {"category": "DOM_1_75", "rateBp": 175, "label": "Taux particulier outre-mer"},
           {"category": "DOM_1_05", "rateBp": 105, "label": "Taux super-réduit outre-mer"}]})"},
  };
  // The cases run in order on one organization, so the second save must replace the first: two
  // options become four, and chargesVat turns false.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    // The answers are saved straight into the database, then read back both over HTTP and through
    // the function, which must agree.
    service.app().database().write([&](Connection& db) {
      company::save_confirmed_taxes(db, organization, c.answers, c.rates, service.app().clock().now());
    });
    EXPECT_EQ(categories(service, owner), json::parse(c.expected));
    // Other modules read the same options.
    const auto options = service.app().database().read(
        [&](Connection& db) { return company::vat_categories(db, organization); });
    EXPECT_EQ(company::to_json(options), json::parse(c.expected));
    EXPECT_EQ(options.option("NORMAL")->rate_bp, 850);
    // This category exists in the mainland list checked at the start, so finding it here would
    // mean that the default rates had leaked into the confirmed ones.
    EXPECT_FALSE(options.option("INTERMEDIAIRE").has_value());
  }
}

// A signed-in field user is recognised but not allowed, hence 403; a call without a token is not
// recognised at all, hence 401.
TEST(VatCategories, AreTheOwnersOnly) {
  TestService service;
  const std::string owner = service.new_owner("tva@b.fr");
  const auto [id, field] = service.new_field_user(owner, "Inès");
  EXPECT_EQ(service.call("GET", "/catalog/vat-categories", std::nullopt, field).status, 403);
  EXPECT_EQ(service.call("GET", "/catalog/vat-categories").status, 401);
}

}  // namespace
}  // namespace ardoxa::testing
