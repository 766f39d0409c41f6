/*
 * Checks the money texts and the parser against the shared vectors, then checks that the parser
 * reads back what the writers produce. Failures print the whole vector.
 */
#include "ardoxa/rules/amounts/money.h"

#include <gtest/gtest.h>

#include "vectors.h"

namespace ardoxa::rules::amounts {
namespace {

using testing::optional_integer;
using testing::read_section;

TEST(MoneyText, MatchesTheSharedVectors) {
  for (const auto& v : testing::read_section("money-text.json", "moneyText")) {
    EXPECT_EQ(money_text(v["cents"].get<std::int64_t>()), v["text"]) << v.dump();
  }
  for (const auto& v : testing::read_section("money-text.json", "wholeEuroTextOfCents")) {
    EXPECT_EQ(whole_euro_text_of_cents(v["cents"].get<std::int64_t>()), v["text"]) << v.dump();
  }
  for (const auto& v : testing::read_section("money-text.json", "wholeEuroText")) {
    EXPECT_EQ(whole_euro_text(v["euros"].get<std::int64_t>()), v["text"]) << v.dump();
  }
  for (const auto& v : testing::read_section("money-text.json", "moneyInputText")) {
    EXPECT_EQ(money_input_text(optional_integer(v["cents"])), v["text"]) << v.dump();
  }
}

TEST(ParseMoney, MatchesTheSharedVectors) {
  for (const auto& v : read_section("money-parse.json", "parseMoney")) {
    EXPECT_EQ(parse_money(v["text"].get<std::string>()), optional_integer(v["cents"])) << v.dump();
  }
}

TEST(ParseMoney, ReadsBackTheTextsItWrites) {
  // The steps 0, 3, 24, 171, 1200 and on mix cents below ten, whole euros and grouped thousands up
  // to the largest amount that parses.
  for (std::int64_t cents = 0; cents <= kMaxParsedCents; cents = cents * 7 + 3) {
    EXPECT_EQ(parse_money(money_input_text(cents)), cents);
    const std::string text = money_text(cents);
    // The suffix is cut by its length in bytes, as the euro sign takes several in UTF-8. The
    // grouping spaces stay, and the parser has to drop them.
    EXPECT_EQ(parse_money(text.substr(0, text.size() - std::string(" €").size())), cents);
  }
}

TEST(ParseMoney, RefusesMalformedUtf8) {
  // A cut sequence must make the text invalid, not be dropped to leave 12.
  EXPECT_EQ(parse_money("12\xC2"), std::nullopt);
  EXPECT_EQ(parse_money("\xE2\x80"), std::nullopt);
  EXPECT_EQ(parse_money("1\xFF"), std::nullopt);
}

}  // namespace
}  // namespace ardoxa::rules::amounts
