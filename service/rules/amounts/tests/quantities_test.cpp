/*
 * Checks quantity parsing and texts against the shared vectors, and the unit table on its own. A
 * parse vector holds either an error code or the expected thousandths.
 */
#include "ardoxa/rules/amounts/quantities.h"

#include <gtest/gtest.h>

#include "vectors.h"

namespace ardoxa::rules::amounts {
namespace {

Unit unit_of(const nlohmann::json& value) {
  const auto unit = unit_from_code(value.get<std::string>());
  // An unknown unit in the test data stops the test with an exception, so that a typing mistake
  // cannot pass for a result.
  if (!unit) throw std::runtime_error("unknown unit in vectors: " + value.dump());
  return *unit;
}

TEST(ParseQuantity, MatchesTheSharedVectors) {
  for (const auto& v : testing::read_section("quantities.json", "parseQuantity")) {
    const ParsedQuantity parsed = parse_quantity(v["text"].get<std::string>(), unit_of(v["unit"]));
    // The error is compared by its code, the form the vectors hold, not by its enumerator.
    if (v.contains("error")) {
      EXPECT_EQ(quantity_error_code(parsed.error), v["error"]) << v.dump();
    } else {
      EXPECT_EQ(parsed.error, QuantityError::kNone) << v.dump();
      EXPECT_EQ(parsed.qty_milli, v["qtyMilli"].get<std::int64_t>()) << v.dump();
    }
  }
}

TEST(QuantityTexts, MatchTheSharedVectors) {
  for (const auto& v : testing::read_section("quantities.json", "quantityText")) {
    EXPECT_EQ(quantity_text(v["qtyMilli"].get<std::int64_t>()), v["text"]) << v.dump();
  }
  for (const auto& v : testing::read_section("quantities.json", "quantityWithUnit")) {
    EXPECT_EQ(quantity_with_unit(v["qtyMilli"].get<std::int64_t>(), unit_of(v["unit"])), v["text"])
        << v.dump();
  }
}

TEST(Units, CodesRoundTripAndOnlyPieceAndForfaitAreWhole) {
  for (const char* code :
       {"PIECE", "HEURE", "JOUR", "M2", "M3", "METRE", "KG", "LITRE", "FORFAIT"}) {
    const auto unit = unit_from_code(code);
    // ASSERT rather than EXPECT, because the lines below dereference the unit.
    ASSERT_TRUE(unit) << code;
    EXPECT_EQ(unit_code(*unit), code);
    EXPECT_EQ(unit_allows_decimals(*unit), *unit != Unit::kPiece && *unit != Unit::kForfait);
  }
  // Codes are matched in capitals only.
  EXPECT_FALSE(unit_from_code("piece"));
}

}  // namespace
}  // namespace ardoxa::rules::amounts
