/*
 * Checks shares of a total and deposit amounts against the shared vectors, including the errors
 * they expect.
 */
#include <gtest/gtest.h>

#include "ardoxa/rules/amounts/deposit.h"
#include "ardoxa/rules/amounts/share.h"
#include "vectors.h"

namespace ardoxa::rules::amounts {
namespace {

TEST(ShareOfTotal, MatchesTheSharedVectors) {
  for (const auto& v : testing::read_section("shares.json", "shareOfTotal")) {
    // Fractional totals or rates do not fit the int64_t parameters, so those vectors are skipped.
    if (!testing::is_integer(v["totalCents"]) || !testing::is_integer(v["bp"])) continue;
    testing::expect_outcome<std::int64_t>(
        v, "cents",
        [&] {
          return share_of_total(v["totalCents"].get<std::int64_t>(), v["bp"].get<std::int64_t>());
        },
        [](const std::int64_t& got, const nlohmann::json& want) {
          EXPECT_EQ(got, want.get<std::int64_t>());
        });
  }
}

TEST(DepositAmount, MatchesTheSharedVectors) {
  for (const auto& v : testing::read_section("shares.json", "depositAmount")) {
    const auto mode = deposit_mode_from_code(v["mode"].get<std::string>());
    // Ends the test on an unknown mode, since the mode is dereferenced below.
    ASSERT_TRUE(mode) << v.dump();
    // A null depositCents stands for a quote without a deposit.
    const DepositQuoteFigures quote{testing::optional_integer(v["quote"]["depositCents"]),
                                    v["quote"]["totalTtcCents"].get<std::int64_t>()};
    testing::expect_outcome<std::optional<std::int64_t>>(
        v, "cents",
        [&] { return deposit_amount_cents(*mode, testing::optional_integer(v["value"]), quote); },
        [](const std::optional<std::int64_t>& got, const nlohmann::json& want) {
          // A null result means no amount and is not equal to 0, which keeps the two cases of
          // deposit_amount_cents apart.
          EXPECT_EQ(got, testing::optional_integer(want));
        });
  }
}

}  // namespace
}  // namespace ardoxa::rules::amounts
