/*
 * Tests the text rules with shared vectors, then with inputs that JSON cases are less suited to
 * show: invalid UTF-8 and the difference between bytes and characters. Vector cases carry their
 * own limits, so the builder functions are exercised only by the last two tests.
 */
#include "ardoxa/rules/validation/text_fields.h"

#include <gtest/gtest.h>

#include "vectors.h"

namespace ardoxa::rules {
namespace {

using testing::OptionalText;
using testing::ReadVectors;

TEST(TextFields, SharedVectors) {
  const auto vectors = ReadVectors("text-fields.json");
  for (const auto& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const auto& kind = c.at("kind");
    const auto name = TextKindNamed(kind.at("name").get<std::string>());
    ASSERT_TRUE(name.has_value());
    const TextRule rule{*name, kind.at("min").get<int>(), kind.at("max").get<int>(),
                        kind.at("multiline").get<bool>()};
    const auto& input = c.at("input");
    const bool ok = c.at("ok").get<bool>();
    // Only the optional kind accepts null, so it has its own path and compares optional values.
    if (*name == TextKind::kOptionalText) {
      ASSERT_TRUE(input.is_null() || input.is_string());
      const auto result = CheckOptionalText(rule, OptionalText(input));
      ASSERT_EQ(result.ok(), ok) << result.message();
      if (ok) {
        EXPECT_EQ(result.value(), OptionalText(c.at("value")));
      } else {
        EXPECT_EQ(result.message(), c.at("message").get<std::string>());
      }
      continue;
    }
    if (!input.is_string()) continue;  // a null or a number is refused by the JSON reading
    const auto result = CheckText(rule, input.get<std::string>());
    ASSERT_EQ(result.ok(), ok) << result.message();
    if (ok) {
      EXPECT_EQ(result.value(), c.at("value").get<std::string>());
    } else {
      EXPECT_EQ(result.message(), c.at("message").get<std::string>());
    }
  }
}

TEST(TextFields, RefusesTextThatIsNotUtf8WithTheCharacterMessage) {
  EXPECT_EQ(CheckText(PlainName(10), "Dupont\xC3").message(), kForbiddenCharacter);
  // The bytes encode a surrogate, which fails at decoding, and a folder label then reports
  // kControlCharacter where the other two kinds report kForbiddenCharacter.
  EXPECT_EQ(CheckText(FolderLabel(10), "\xED\xA0\x80").message(), kControlCharacter);
  EXPECT_EQ(CheckText(TextField(1, 10), "\xC0\xAF").message(), kForbiddenCharacter);
}

// "été" takes 5 bytes in UTF-8 but counts as 3 characters and fits the limit; "étés" has 4 and
// does not.
TEST(TextFields, CountsCharactersNotBytes) {
  EXPECT_TRUE(CheckText(PlainName(3), "été").ok());
  EXPECT_EQ(CheckText(PlainName(3), "étés").message(), "trop long");
}

}  // namespace
}  // namespace ardoxa::rules
