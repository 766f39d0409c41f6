// The identity step: the directory fixture's answers and suggestions, the
// per-company limit on lookups, and the identity saved cleaned or refused.
#include <gtest/gtest.h>

#include "onboarding_fixtures.h"

namespace ardoxa::testing {
namespace {

// The query goes into the URL as it is, so a caller has to encode spaces itself. The time is taken
// out of the answer so that results can be compared.
json lookup(const TestService& service, const std::string& token, const std::string& query,
            int expected = 200) {
  const Answer answer = service.call("GET", "/company/lookup?siret=" + query, std::nullopt, token);
  EXPECT_EQ(answer.status, expected) << query << " " << answer.body;
  return without_time(answer.data());
}

// Looks up each number of the fixture for one company, then sends numbers that must be refused
// before any lookup.
TEST(CompanyLookup, AnswersFromTheDirectoryFixture) {
  TestService service;
  const std::string owner = service.new_owner("siret@b.fr");
  // A nullptr stands for a JSON null in the answer. The loop turns it into one, since a json
  // cannot be built from a null text.
  struct Case {
    const char* query;
    const char* status;
    const char* legal_name;  // nullptr: none given
    const char* territory;
    const char* start;
    const char* pack;
  };
  // Nine rows and the masked lookup after them make ten for one company, as many as
  // IsLimitedPerCompany sees pass before a 429. Another row may need another owner.
  for (const Case& c : std::vector<Case>{
           // Typed with spaces (URL-encoded): looked up without them.
           {"842%20315%20760%2000012", "FOUND", "Menuiserie Démo", "FR_METRO", "2015-03-02", "CHANTIER"},
           {"90145283300022", "FOUND", "Réunion Froid Services", "REUNION", "2024-06-15", "INTERVENTION"},
           // La Poste's numbering: the digit sum, not the Luhn check.
           {"35600000048202", "FOUND", "Comptoir Philatélique du Louvre", "FR_METRO", "2011-01-01",
            "COMMANDE"},
           {"88765432100017", "FOUND", "Cabinet Lemoine Conseil", "FR_METRO", "2021-04-12", "DOSSIER"},
           {"78945612300031", "FOUND", "Maçonnerie Santoni", "FR_METRO", "2009-07-01", "CHANTIER"},
           {"81234567800047", "MASKED", nullptr, "FR_METRO", "2020-02-03", "CHANTIER"},
           {"83456789000019", "CLOSED", "Plâtrerie Morel", "FR_METRO", "2012-05-14", "CHANTIER"},
           {"85678912300028", "UNAVAILABLE", nullptr, nullptr, nullptr, nullptr},
           {"73282932000074", "NOT_FOUND", nullptr, nullptr, nullptr, nullptr},
       }) {
    SCOPED_TRACE(c.query);
    const json result = lookup(service, owner, c.query);
    EXPECT_EQ(result["status"], c.status);
    const auto text_or_null = [](const char* text) { return text ? json(text) : json(nullptr); };
    EXPECT_EQ(result["suggestedTerritory"], text_or_null(c.territory));
    EXPECT_EQ(result["suggestedActivityStart"], text_or_null(c.start));
    EXPECT_EQ(result["suggestedTradePack"], text_or_null(c.pack));
    // These two statuses come without an identity. MASKED and CLOSED do have one, and for MASKED
    // only its legalName is null among the members checked here.
    if (std::string(c.status) == "UNAVAILABLE" || std::string(c.status) == "NOT_FOUND") {
      EXPECT_TRUE(result["identity"].is_null());
    } else {
      EXPECT_EQ(result["identity"]["legalName"], text_or_null(c.legal_name));
      EXPECT_EQ(result["identity"]["source"], "SIRENE");
    }
  }
  // The partial identity keeps what is published.
  const json masked = lookup(service, owner, "81234567800047")["identity"];
  EXPECT_TRUE(masked["addressLine1"].is_null());
  EXPECT_EQ(masked["city"], "Toulouse");
  EXPECT_EQ(masked["legalFormCode"], "1000");

  // The first has 13 digits. 84231576000013 has a Luhn sum of 41, where the valid number ending in
  // 12 has 40. 35600000048203 has a digit sum of 31, not a multiple of 5 like the 30 of the number
  // accepted above. The error is the same even after ten lookups, so the form is checked ahead of
  // the limit.
  for (const char* invalid :
       {"8423157600001", "84231576000013", "00000000000000", "35600000048203", "abc", ""}) {
    SCOPED_TRACE(invalid);
    EXPECT_EQ(
        service.call("GET", std::string("/company/lookup?siret=") + invalid, std::nullopt, owner).error(),
        "SIRET_INVALIDE");
  }
  // A missing parameter gets the same error as an empty one.
  EXPECT_EQ(service.call("GET", "/company/lookup", std::nullopt, owner).error(), "SIRET_INVALIDE");
}

// Uses up one company's lookups, reads the wait from the refusal, then shows that the wait is
// enough.
TEST(CompanyLookup, IsLimitedPerCompany) {
  TestService service;
  const std::string owner = service.new_owner("siret@b.fr");
  // Its lookup below runs before the clock moves, while the first company is still held back, so
  // it shows that the count is kept per company.
  const std::string other = service.new_owner("autre@b.fr", "Autre");
  for (int i = 0; i < 10; ++i) lookup(service, owner, "73282932000074");
  const Answer limited = service.call("GET", "/company/lookup?siret=73282932000074", std::nullopt, owner);
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.error(), "TROP_D_ESSAIS");
  // The header is a number of seconds. It must be above zero, or a client that obeys it would
  // retry at once.
  const int wait = std::stoi(limited.header("Retry-After"));
  EXPECT_GT(wait, 0);
  EXPECT_LE(wait, 601);
  // Another company is not held back; the limit passes with time.
  lookup(service, other, "73282932000074");
  // Moves the service's clock by exactly the announced wait, so the test does not sleep and a
  // header that is too short fails on the next lookup.
  service.call("POST", "/dev/clock", json{{"advanceSeconds", wait}});
  lookup(service, owner, "73282932000074");
}

// Saves an identity twice for the same company, first with a SIRET and then by hand, and reads it
// back after each.
TEST(CompanyIdentity, IsStoredCleanedAndReadBack) {
  TestService service;
  const std::string owner = service.new_owner("siret@b.fr");
  ASSERT_EQ(service.call("PUT", "/company/identity", identity(), owner).status, 204);
  // The PUT answers 204 without a body, so the saved values are read from the onboarding state.
  const json saved = service.call("GET", "/onboarding", std::nullopt, owner).data()["identity"];
  // Compared as parsed JSON: the order of members does not count, but an extra or missing one
  // fails.
  EXPECT_EQ(saved, json::parse(R"({"siret": "84231576000012", "legalName": "Menuiserie Démo",
      "addressLine1": "12 rue des Tanneurs", "addressLine2": null, "postalCode": "69007", "city": "Lyon",
      "legalFormCode": "5499", "nafCode": "43.32A", "nafNomenclature": "NAFRev2", "source": "SIRENE"})"));

  // Without SIRET nor activity code, typed by hand.
  json manual = identity();
  manual["siret"] = nullptr;
  // The code and its nomenclature are cleared together, because a code without its nomenclature is
  // refused with ACTIVITE_ET_NOMENCLATURE.
  manual["nafCode"] = nullptr;
  manual["nafNomenclature"] = nullptr;
  manual["addressLine2"] = " Bâtiment B ";
  manual["source"] = "MANUAL";
  ASSERT_EQ(service.call("PUT", "/company/identity", manual, owner).status, 204);
  const json again = service.call("GET", "/onboarding", std::nullopt, owner).data()["identity"];
  // The first save had a SIRET, so the null shows that the second replaced it and did not keep the
  // old value.
  EXPECT_TRUE(again["siret"].is_null());
  EXPECT_EQ(again["addressLine2"], "Bâtiment B");
  EXPECT_EQ(again["source"], "MANUAL");
}

// Changes one member of a valid identity at a time, so each error code can only come from that
// member. Nothing may be saved by the end.
TEST(CompanyIdentity, RefusesBadFieldsAndStoresNothing) {
  TestService service;
  const std::string owner = service.new_owner("siret@b.fr");
  struct Bad {
    json change;
    const char* code;
  };
  // The second row holds a valid number, but 31 spaces in front make it 45 characters long and it
  // is refused all the same. A null in addressLine1 counts as a missing field, although
  // addressLine2 may be null.
  for (const Bad& bad : std::vector<Bad>{
           {{{"siret", "84231576000013"}}, "SIRET_INVALIDE"},
           {{{"siret", std::string(31, ' ') + "84231576000012"}}, "SIRET_INVALIDE"},
           {{{"legalName", "   "}}, "NOM_INVALIDE"},
           {{{"legalName", std::string(201, 'a')}}, "NOM_INVALIDE"},
           {{{"legalName", "Menuiserie\u0007"}}, "NOM_INVALIDE"},
           {{{"addressLine1", nullptr}}, "CHAMP_MANQUANT"},
           {{{"addressLine2", std::string(201, 'b')}}, "COMPLEMENT_INVALIDE"},
           {{{"addressLine2", "B\u007f"}}, "COMPLEMENT_INVALIDE"},
           {{{"postalCode", "6900"}}, "CODE_POSTAL_INVALIDE"},
           {{{"city", std::string(101, 'c')}}, "VILLE_INVALIDE"},
           {{{"legalFormCode", "SARL"}}, "FORME_JURIDIQUE_INVALIDE"},
           {{{"nafCode", "4332"}}, "CODE_ACTIVITE_INVALIDE"},
           {{{"nafNomenclature", "NAF1993"}}, "NOMENCLATURE_INVALIDE"},
           {{{"nafNomenclature", nullptr}}, "ACTIVITE_ET_NOMENCLATURE"},
           {{{"source", "INSEE"}}, "SOURCE_INVALIDE"},
           {{{"capital", 1000}}, "CHAMP_INCONNU"},
           {{{"postalCode", 69007}}, "TYPE_INVALIDE"},
       }) {
    SCOPED_TRACE(bad.change.dump());
    // A fresh copy for each case, so that one change does not carry over to the next.
    json body = identity();
    // Overwrites the members given and adds those that are new, which is how "capital" arrives as
    // an unknown field. A null stays in the body as a null and does not remove the member.
    body.update(bad.change);
    const Answer answer = service.call("PUT", "/company/identity", body, owner);
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.error(), bad.code);
  }
  // Checked once after all the cases: no valid identity was ever sent, so a single wrong save
  // would show here. The stamp must not exist either.
  EXPECT_TRUE(service.call("GET", "/onboarding", std::nullopt, owner).data()["identity"].is_null());
  EXPECT_EQ(service.call("GET", "/company/stamp", std::nullopt, owner).status, 404);
}

}  // namespace
}  // namespace ardoxa::testing
