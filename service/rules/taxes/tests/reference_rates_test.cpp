/*
 * Checks the built-in rate table in two ways: row by row against a shared JSON list, and against
 * the code and address rules that rate rows must obey.
 */
#include <gtest/gtest.h>

#include "ardoxa/rules/taxes/reference_rates.h"
#include "ardoxa/rules/taxes/secure_url.h"
#include "vectors.h"

namespace ardoxa::rules::taxes {
namespace {

using nlohmann::json;

ReferenceRateRow RowOf(const json& value) {
  ReferenceRateRow row;
  row.tax = value.at("tax").get<std::string>();
  row.territory = value.at("territory").get<std::string>();
  row.activity_type = value.at("activityType").get<std::string>();
  row.period = value.at("period").get<std::string>();
  // Reading an integer from a JSON null would throw, so a null rate leaves the field as
  // constructed.
  if (!value.at("rateBp").is_null()) row.rate_bp = value.at("rateBp").get<std::int64_t>();
  row.effective_from = value.at("effectiveFrom").get<std::string>();
  row.verified_on = value.at("verifiedOn").get<std::string>();
  row.label = value.at("label").get<std::string>();
  row.source_url = value.at("sourceUrl").get<std::string>();
  return row;
}

TEST(ReferenceRates, HoldsTheSharedRowsInOrder) {
  const json vectors = testing::ReadVectors("reference-rates.json");
  std::vector<ReferenceRateRow> expected;
  for (const json& row : vectors.at("rows")) expected.push_back(RowOf(row));
  // Vector equality depends on order, so a row moved, added or dropped fails even when the rates
  // are right.
  EXPECT_EQ(ReferenceRates(), expected);
}

TEST(ReferenceRates, EveryRowObeysTheRowRules) {
  for (const ReferenceRateRow& row : ReferenceRates()) {
    SCOPED_TRACE(row.label);
    EXPECT_TRUE(RateRowCodeProblems(row.tax, row.activity_type, row.period, row.territory).empty());
    EXPECT_TRUE(IsSecureUrl(row.source_url));
  }
  // MAYOTTE has no row in the table, which exercises the empty result.
  EXPECT_TRUE(ReferenceRatesOf("MAYOTTE").empty());
}

}  // namespace
}  // namespace ardoxa::rules::taxes
