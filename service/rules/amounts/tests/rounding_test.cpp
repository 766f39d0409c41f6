/*
 * Checks both rounding functions against the shared vectors, then the arguments that
 * mul_div_half_up refuses.
 */
#include "ardoxa/rules/amounts/rounding.h"

#include <gtest/gtest.h>

#include "vectors.h"

namespace ardoxa::rules::amounts {
namespace {

// Both functions have the same signature, so one helper takes either as a pointer and runs the
// named section on it, comparing results or error messages.
void check_triples(const char* section,
                   std::int64_t (*compute)(std::int64_t, std::int64_t, std::int64_t)) {
  for (const auto& v : testing::read_section("rounding.json", section)) {
    testing::expect_outcome<std::int64_t>(
        v, "result",
        [&] {
          return compute(v["a"].get<std::int64_t>(), v["b"].get<std::int64_t>(),
                         v["c"].get<std::int64_t>());
        },
        [](const std::int64_t& got, const nlohmann::json& want) {
          EXPECT_EQ(got, want.get<std::int64_t>());
        });
  }
}

TEST(MulDivHalfUp, MatchesTheSharedVectors) { check_triples("mulDivHalfUp", mul_div_half_up); }

TEST(RoundedRatio, MatchesTheSharedVectors) { check_triples("roundedRatio", rounded_ratio); }

TEST(MulDivHalfUp, RefusesArgumentsOutsideItsDomain) {
  EXPECT_THROW(mul_div_half_up(-1, 1, 1), std::invalid_argument);
  // A zero divisor throws here, while rounded_ratio returns 0 for it.
  EXPECT_THROW(mul_div_half_up(1, 1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace ardoxa::rules::amounts
