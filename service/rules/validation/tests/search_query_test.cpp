/*
 * Checks that search input is cleaned and interpreted as shared vectors expect, and that malformed
 * UTF-8 gives no query. Both entry points get the same input and must agree on whether there is a
 * query and on its cleaned text.
 */
#include "ardoxa/rules/validation/search_query.h"

#include <gtest/gtest.h>

#include "vectors.h"

namespace ardoxa::rules {
namespace {

using testing::ReadVectors;

TEST(SearchQuery, SharedVectors) {
  const auto vectors = ReadVectors("search-queries.json");
  for (const auto& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const std::string input = c.at("input").get<std::string>();
    const auto cleaned = CleanSearchQuery(input);
    const auto read = ReadSearchQuery(input);
    if (c.at("query").is_null()) {
      EXPECT_FALSE(cleaned.has_value()) << *cleaned;
      EXPECT_FALSE(read.has_value());
      continue;
    }
    ASSERT_TRUE(cleaned.has_value());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*cleaned, c.at("query").get<std::string>());
    EXPECT_EQ(read->text, *cleaned);
    EXPECT_EQ(read->normalized, c.at("normalized").get<std::string>());
    if (c.at("number").is_null()) {
      EXPECT_FALSE(read->number.has_value()) << *read->number;
    } else {
      // If the number is missing, the fallback makes this a reported mismatch rather than a read
      // of an empty optional. The -1 used for amounts below does the same.
      EXPECT_EQ(read->number.value_or(""), c.at("number").get<std::string>());
    }
    if (c.at("amountCents").is_null()) {
      EXPECT_FALSE(read->amount_cents.has_value()) << *read->amount_cents;
    } else {
      EXPECT_EQ(read->amount_cents.value_or(-1), c.at("amountCents").get<std::int64_t>());
    }
  }
}

TEST(SearchQuery, TextThatIsNotUtf8IsNoQuery) {
  // The first text ends in a lead byte without its continuation; the second begins with the
  // encoded surrogate 0xD800.
  EXPECT_FALSE(CleanSearchQuery("ab\xC3").has_value());
  EXPECT_FALSE(ReadSearchQuery("\xED\xA0\x80z").has_value());
}

}  // namespace
}  // namespace ardoxa::rules
