/*
 * Tests company numbers, postal codes, territories, activity codes and legal forms, chiefly with
 * cases from JSON vector files. The tests of checks that return a value or a message share one
 * comparison helper, while the others compare their lookups directly. One test generates its own
 * inputs, to show that no single wrong digit gets through in a sample SIRET.
 */
#include <gtest/gtest.h>

#include "ardoxa/rules/validation/activity_codes.h"
#include "ardoxa/rules/validation/company_identifiers.h"
#include "ardoxa/rules/validation/territories.h"
#include "vectors.h"

namespace ardoxa::rules {
namespace {

using nlohmann::json;
using testing::OptionalText;
using testing::ReadVectors;

// Handles checks that return a plain string and checks that return an optional one. The choice is
// made at compile time, since only the optional form can be compared with what OptionalText
// returns, where a null in the vector means an absent value. The vector needs "value" only when ok
// is true and "message" only when it is false.
template <typename T>
void ExpectOutcome(const Checked<T>& result, const json& c) {
  ASSERT_EQ(result.ok(), c.at("ok").get<bool>()) << result.message();
  if (!result.ok()) {
    EXPECT_EQ(result.message(), c.at("message").get<std::string>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    EXPECT_EQ(result.value(), c.at("value").get<std::string>());
  } else {
    EXPECT_EQ(result.value(), OptionalText(c.at("value")));
  }
}

TEST(Identifiers, SiretVectors) {
  const auto vectors = ReadVectors("siret-siren.json");
  for (const auto& c : vectors.at("siret")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    ExpectOutcome(CheckSiret(c.at("input").get<std::string>()), c);
  }
}

TEST(Identifiers, SirenVectors) {
  const auto vectors = ReadVectors("siret-siren.json");
  for (const auto& c : vectors.at("siren")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    ExpectOutcome(CheckOptionalSiren(OptionalText(c.at("input"))), c);
  }
}

// Tries 14 positions with 9 wrong digits each, 126 numbers in all. A SIRET carries a Luhn
// checksum: the sample sums to 50, a multiple of 10. Doubling a digit and adding the digits of the
// result still maps 0 to 9 onto ten different values, so changing one digit always shifts the sum
// off that multiple.
TEST(Identifiers, SiretCatchesEverySingleDigitTypo) {
  const std::string valid = "73282932000074";
  ASSERT_TRUE(NormalizeSiret(valid).has_value());
  for (std::size_t position = 0; position < valid.size(); ++position) {
    for (int shift = 1; shift <= 9; ++shift) {
      std::string typo = valid;
      // Shifts of 1 to 9 modulo 10 reach every other digit but never the original: 7 shifted by 5
      // gives 12 % 10 = 2.
      typo[position] = static_cast<char>('0' + (valid[position] - '0' + shift) % 10);
      EXPECT_FALSE(NormalizeSiret(typo).has_value()) << typo;
    }
  }
}

TEST(Identifiers, VatNumberVectors) {
  const auto vectors = ReadVectors("vat-numbers.json");
  for (const auto& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    ExpectOutcome(CheckOptionalVatNumber(OptionalText(c.at("input"))), c);
  }
}

TEST(Identifiers, PostalCodeVectors) {
  const auto vectors = ReadVectors("postal-codes.json");
  for (const auto& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const auto postal_code = c.at("postalCode").get<std::string>();
    const auto territory = TerritoryOfPostalCode(postal_code);
    const auto& expected = c.at("territory");
    if (expected.is_null()) {
      // The streamed part is evaluated only when the expectation fails, that is, when a territory
      // is present, so the dereference never meets an empty optional.
      EXPECT_FALSE(territory.has_value()) << TerritoryCode(*territory);
    } else {
      ASSERT_TRUE(territory.has_value());
      EXPECT_EQ(TerritoryCode(*territory), expected.get<std::string>());
    }
    // Corsica is tested apart from the territory, because a code such as 20000 belongs to kFrMetro
    // and is Corsican as well.
    EXPECT_EQ(IsCorsica(postal_code), c.at("corsica").get<bool>());
  }
}

TEST(Identifiers, TerritoriesHaveTheirTimeZones) {
  EXPECT_EQ(TerritoryTimeZone(Territory::kFrMetro), "Europe/Paris");
  EXPECT_EQ(TerritoryTimeZone(Territory::kReunion), "Indian/Reunion");
  EXPECT_EQ(TerritoryTimeZone(Territory::kGuyane), "America/Cayenne");
  EXPECT_EQ(TerritoryNamed("MAYOTTE"), Territory::kMayotte);
  EXPECT_EQ(TerritoryNamed("CORSE"), std::nullopt);
}

TEST(Identifiers, ActivityCodeVectors) {
  const auto vectors = ReadVectors("activity-codes.json");
  for (const auto& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const auto code = c.at("code").get<std::string>();
    EXPECT_EQ(NormalizeActivityCode(code), OptionalText(c.at("normalized")));
    const auto nomenclature = NafNomenclatureNamed(c.at("nomenclature").get<std::string>());
    ASSERT_TRUE(nomenclature.has_value());
    // The lookup receives the code as the vector writes it, not its normalized form, so each
    // spelling in the file is also tried here.
    const auto pack = TradePackOfActivity(*nomenclature, code);
    const auto expected = OptionalText(c.at("tradePack"));
    // Turned into an optional string so that a missing trade pack compares equal to a null in the
    // vector.
    EXPECT_EQ(pack ? std::optional(std::string(TradePackCode(*pack))) : std::nullopt, expected);
  }
}

TEST(Identifiers, LegalFormVectors) {
  const auto vectors = ReadVectors("legal-forms.json");
  for (const auto& c : vectors.at("cases")) {
    EXPECT_EQ(LegalFormLabel(c.at("code").get<std::string>()), c.at("label").get<std::string>());
  }
  EXPECT_TRUE(IsLegalFormCode("5499"));
  EXPECT_FALSE(IsLegalFormCode("549"));
}

}  // namespace
}  // namespace ardoxa::rules
