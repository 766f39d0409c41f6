/*
 * Checks that text helpers work on characters, not bytes: "Démo" counts as 4 although UTF-8 stores
 * it in 5 bytes.
 */
#include <gtest/gtest.h>

#include "domains/session/input_rules.h"
#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa {
namespace {

TEST(Utf8, CountsTrimsAndCutsByCharacter) {
  EXPECT_EQ(char_count("Démo"), 4u);
  EXPECT_EQ(trim("\u00a0 Démo\t\u3000"), "Démo");
  EXPECT_EQ(cut_chars("éàü", 2), "éà");
  EXPECT_TRUE(has_control_character("a\u0085b"));
  EXPECT_FALSE(has_control_character("a b"));
}

}  // namespace
}  // namespace ardoxa
