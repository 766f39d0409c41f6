/*
 * Checks line_total_cents against the shared vectors, results and errors alike.
 */
#include "ardoxa/rules/amounts/line_total.h"

#include <gtest/gtest.h>

#include "vectors.h"

namespace ardoxa::rules::amounts {
namespace {

TEST(LineTotal, MatchesTheSharedVectors) {
  for (const auto& v : testing::read_section("line-totals.json", "lineTotal")) {
    // Fractional quantities or prices cannot be passed as int64_t, so those vectors are left out.
    if (!testing::is_integer(v["qtyMilli"]) || !testing::is_integer(v["unitPriceCents"])) continue;
    testing::expect_outcome<std::int64_t>(
        v, "lineTotalCents",
        [&] {
          return line_total_cents(v["qtyMilli"].get<std::int64_t>(),
                                  v["unitPriceCents"].get<std::int64_t>());
        },
        [](const std::int64_t& got, const nlohmann::json& want) {
          EXPECT_EQ(got, want.get<std::int64_t>());
        });
  }
}

}  // namespace
}  // namespace ardoxa::rules::amounts
