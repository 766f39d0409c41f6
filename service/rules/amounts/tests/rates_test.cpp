/*
 * Checks the four rate writers against the shared vectors, one section for each. Every section
 * must hold at least one vector, because read_section throws on an empty one.
 */
#include "ardoxa/rules/amounts/rates.h"

#include <gtest/gtest.h>

#include "vectors.h"

namespace ardoxa::rules::amounts {
namespace {

TEST(RateTexts, MatchTheSharedVectors) {
  for (const auto& v : testing::read_section("rates.json", "rateText")) {
    EXPECT_EQ(rate_text(v["bp"].get<std::int64_t>()), v["text"]) << v.dump();
  }
  for (const auto& v : testing::read_section("rates.json", "shortRateText")) {
    EXPECT_EQ(short_rate_text(v["bp"].get<std::int64_t>()), v["text"]) << v.dump();
  }
  // The input is named value here, not bp, but it is in hundredths all the same.
  for (const auto& v : testing::read_section("rates.json", "percentInputText")) {
    EXPECT_EQ(percent_input_text(v["value"].get<std::int64_t>()), v["text"]) << v.dump();
  }
  for (const auto& v : testing::read_section("rates.json", "wholePercentText")) {
    EXPECT_EQ(whole_percent_text(v["bp"].get<std::int64_t>()), v["text"]) << v.dump();
  }
}

}  // namespace
}  // namespace ardoxa::rules::amounts
