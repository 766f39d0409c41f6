// A company ready to invoice for the invoice tests: its identity, its
// confirmed mainland rates, its invoice settings (VAT number, capital), a
// complete client, catalogue items, and accepted quotes to invoice.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domains/company/tax_settings.h"
#include "onboarding_fixtures.h"
#include "test_service.h"

namespace ardoxa::testing {

// Quantities are in thousandths and prices in cents: the defaults 2000 and 4500 mean 2 units at
// 45.00 €, 90.00 € before VAT. The tests' 10800 totals rest on these defaults together with the 20
// % NORMAL rate.
inline json invoice_line(long long qty = 2000, long long price = 4500, const std::string& category = "NORMAL",
                         const std::string& nature = "SERVICE") {
  return {{"catalogItemId", nullptr}, {"label", "Pose de plinthes"}, {"unit", "METRE"},
          {"qtyMilli", qty},          {"unitPriceCents", price},     {"vatCategory", category},
          {"nature", nature}};
}

// The defaults give an empty draft: no lines, and JSON null for the client and the operation date.
// Tests use a draft without lines as one that cannot be issued.
inline json invoice_input(json lines = json::array(), const json& client = nullptr,
                          const json& date = nullptr) {
  return {{"clientId", client},    {"site", nullptr},       {"operationDate", date}, {"purchaseOrder", nullptr},
          {"paymentDays", 30},     {"note", nullptr},       {"lines", std::move(lines)}};
}

inline json deposit_input(const std::string& mode, const json& value, const json& date = nullptr) {
  return {{"mode", mode}, {"value", value}, {"operationDate", date}, {"paymentDays", 30}, {"note", nullptr}};
}

// The rate is in basis points, a hundredth of a percent: 2000 is 20 % and 550 is 5.5 %.
inline company::RateRow vat_rate_row(const std::string& category, long long rate_bp,
                                     const std::string& from = "2014-01-01") {
  return {"TVA", category, "ALL", rate_bp, from, "2026-12-13", "TVA", "https://www.impots.gouv.fr/"};
}

// Complete body for PUT /invoice-settings. shareCapitalCents is in cents, so 800000 is 8 000.00 €.
inline json invoice_settings_body() {
  return {{"paymentDays", 30},
          {"latePenaltyText", "Pénalités de retard : trois fois le taux d'intérêt légal"},
          {"discountText", "néant"},
          {"vatNumber", "FR58842315760"},
          {"vatNumberConfirmed", true},
          {"shareCapitalCents", 800000},
          {"registration", "RCS Lyon 842 315 760"},
          {"vatOnDebits", false},
          {"approvedCenter", false}};
}

// Base fixture: each test gets its own service, owner, organisation and client. The helpers go
// through the HTTP routes as the owner, except confirm() and the signing in accepted_quote(),
// which write to the database directly.
class InvoiceCompany : public ::testing::Test {
protected:
  // The order matters: the owner's token comes first because the later calls send it, and the
  // organisation id must be known before the rates are saved under it. A failed ASSERT here ends
  // the set-up, and googletest then skips the test body.
  void SetUp() override {
    owner_ = service_.new_owner("owner@factures.fr", "Menuiserie Facture");
    organization_ = organization_of(service_, owner_);
    ASSERT_EQ(service_.call("PUT", "/company/identity", identity(), owner_).status, 204);
    confirm_mainland();
    ASSERT_EQ(service_.call("PUT", "/invoice-settings", invoice_settings_body(), owner_).status, 204);
    client_ = add_client("Hélène Bérard");
  }

  // An empty token stands for the owner's. A call without any token therefore has to go through
  // service_.call directly.
  Answer call(const std::string& method, const std::string& path, const std::optional<json>& body = std::nullopt,
              const std::string& token = "") const {
    return service_.call(method, path, body, token.empty() ? owner_ : token);
  }
  // Keeps only the data of the answer; a test that needs the status uses call() instead.
  json get(const std::string& path) const { return call("GET", path).data(); }
  json invoice(const std::string& id) const { return get("/invoices/" + id); }
  json list() const { return get("/invoices")["invoices"]; }

  // With complete set to false the client has a name and nothing else, neither address nor kind.
  std::string add_client(const std::string& name, bool complete = true) const {
    json client = {{"name", name}};
    if (complete) {
      client["addressLine1"] = "14 rue Sainte-Hélène";
      client["postalCode"] = "69002";
      client["city"] = "Lyon";
      client["kind"] = "PARTICULIER";
    }
    return call("POST", "/clients", client).data()["id"];
  }
  std::string add_item(const std::string& label, const std::string& kind = "PRESTATION", long long price = 5500,
                       const std::string& unit = "HEURE") const {
    const json item = {{"kind", kind},         {"label", label},           {"reference", nullptr},
                       {"unit", unit},         {"unitPriceCents", price},  {"purchasePriceCents", nullptr},
                       {"vatCategory", "NORMAL"}};
    return call("POST", "/catalog", item).data()["id"];
  }
  // Saves the rates without a route, so the organisation is passed explicitly. The time comes from
  // the service clock, which tests may have moved, not from the machine's.
  void confirm(const std::vector<company::RateRow>& rates, const std::string& charges_vat = "YES") {
    company::TaxAnswers answers;
    answers.territory = "FR_METRO";
    answers.charges_vat = charges_vat;
    service_.app().database().write([&](Connection& db) {
      company::save_confirmed_taxes(db, organization_, answers, rates, service_.app().clock().now());
    });
  }
  // The four rates are 20 %, 10 %, 5.5 % and 2.1 %.
  void confirm_mainland() {
    confirm({vat_rate_row("NORMAL", 2000), vat_rate_row("INTERMEDIAIRE", 1000), vat_rate_row("REDUIT", 550),
             vat_rate_row("PARTICULIER", 210)});
  }

  // A new invoice draft from scratch; its record.
  json created(const json& body) const {
    const Answer answer = call("POST", "/invoices", body);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data();
  }

  // A quote of these lines (quote lines: no nature), signed and accepted by its client.
  std::string accepted_quote(json lines, const json& deposit_bp = nullptr, const std::string& client = "");

  // Issues the draft as previewed now; the answer.
  Answer issue(const std::string& id) const {
    // Reads the draft again just before issuing, so that the updatedAt and total sent are the
    // stored ones even if the test changed the draft after creating it.
    const json draft = invoice(id);
    return call("POST", "/invoices/" + id + "/issue",
                json{{"updatedAt", draft["updatedAt"]}, {"totalTtcCents", draft["totalTtcCents"]}});
  }

  TestService service_;
  std::string owner_;
  std::string organization_;
  std::string client_;
  // Number of quotes made by this test; it keeps their local ids and their numbers distinct.
  int quotes_ = 0;
};

// A quote line (as the quote editor sends it).
inline json quote_line(long long qty, long long price, const std::string& category = "NORMAL",
                       const json& item = nullptr, const std::string& unit = "FORFAIT") {
  // Same units as invoice_line: thousandths for the quantity, cents for the price.
  return {{"catalogItemId", item}, {"label", "Ouvrage"},        {"unit", unit},
          {"qtyMilli", qty},       {"unitPriceCents", price},  {"vatCategory", category}};
}

inline std::string InvoiceCompany::accepted_quote(json lines, const json& deposit_bp, const std::string& client) {
  // 36 characters of UUID and the terminator. The counter fills the last group, so the first quote
  // ends in 000000000001; it is incremented here, before the quote number below reads it.
  char local[37];
  std::snprintf(local, sizeof local, "7c1d2e3f-4a5b-4c6d-8e7f-%012d", ++quotes_);
  const json body = {{"clientId", client.empty() ? client_ : client},
                     {"site", "14 rue Sainte-Hélène, 69002 Lyon"},
                     {"note", nullptr},
                     {"validityDays", 30},
                     {"depositBp", deposit_bp},
                     {"lines", std::move(lines)},
                     {"editedAt", "2026-03-02T09:00:00.000Z"},
                     {"baseEditedAt", nullptr},
                     {"localDraftId", local}};
  const Answer created = call("POST", "/quotes", body);
  EXPECT_EQ(created.status, 200) << created.body;
  const json quote = created.data();
  const std::string id = quote["id"];
  // Signed (number and rates frozen) and accepted by the client.
  char number[16];
  std::snprintf(number, sizeof number, "D-2026-%04d", quotes_);
  service_.app().database().write([&](Connection& db) {
    // The validity date agrees with the body above: 30 days after 2 March is 1 April.
    db.prepare("UPDATE quotes SET status = 'ACCEPTE', number = ?, signed_at = ?, valid_until = ? WHERE id = ?")
        .bind_all(std::string(number), std::string("2026-03-02T10:00:00.000Z"), std::string("2026-04-01"), id)
        .run();
    // Copies the rate shown for each line of the created quote into its stored row, matched by
    // position counted from 0. A line without a rate is bound as SQL NULL rather than 0, which
    // would be a real rate.
    for (size_t i = 0; i < quote["lines"].size(); ++i) {
      const json& rate = quote["lines"][i]["vatBp"];
      db.prepare("UPDATE quote_lines SET vat_bp = ? WHERE quote_id = ? AND position = ?")
          .bind_all(rate.is_null() ? std::optional<long long>() : std::optional<long long>(rate.get<long long>()),
                    id, static_cast<long long>(i))
          .run();
    }
  });
  return id;
}

}  // namespace ardoxa::testing
