/*
 * Runs document_totals on the shared vectors and compares the line totals, the rows by rate and
 * the three sums, or the expected error. Vectors holding a fractional number are skipped whole,
 * since the C++ types take integers only.
 */
#include "ardoxa/rules/amounts/document_totals.h"

#include <gtest/gtest.h>

#include <vector>

#include "vectors.h"

namespace ardoxa::rules::amounts {
namespace {

TEST(DocumentTotals, MatchesTheSharedVectors) {
  for (const auto& v : testing::read_section("document-totals.json", "documentTotals")) {
    std::vector<TotalsLine> lines;
    bool integers = true;
    for (const auto& line : v["lines"]) {
      for (const char* key : {"qtyMilli", "unitPriceCents", "vatBp"}) {
        integers = integers && testing::is_integer(line[key]);
      }
      // Stops before get(), which would convert a fractional number to an integer without
      // complaint.
      if (!integers) break;
      lines.push_back({line["qtyMilli"].get<std::int64_t>(),
                       line["unitPriceCents"].get<std::int64_t>(),
                       line["vatBp"].get<std::int64_t>()});
    }
    if (!integers) continue;
    // Adds the vector's name to the failure messages.
    SCOPED_TRACE(v["name"].get<std::string>());
    testing::expect_outcome<DocumentTotals>(
        v, "expected", [&] { return document_totals(lines, v["chargesVat"].get<bool>()); },
        [](const DocumentTotals& got, const nlohmann::json& want) {
          EXPECT_EQ(got.line_totals_cents,
                    want["lineTotalsCents"].get<std::vector<std::int64_t>>());
          std::vector<VatRow> rows;
          for (const auto& row : want["byRate"]) {
            rows.push_back({row["vatBp"].get<std::int64_t>(), row["baseCents"].get<std::int64_t>(),
                            row["vatCents"].get<std::int64_t>()});
          }
          // The order of the rows counts too: the vectors must list the rates from highest to
          // lowest, as the totals do.
          EXPECT_EQ(got.by_rate, rows);
          EXPECT_EQ(got.total_ht_cents, want["totalHtCents"].get<std::int64_t>());
          EXPECT_EQ(got.total_vat_cents, want["totalVatCents"].get<std::int64_t>());
          EXPECT_EQ(got.total_ttc_cents, want["totalTtcCents"].get<std::int64_t>());
        });
  }
}

}  // namespace
}  // namespace ardoxa::rules::amounts
