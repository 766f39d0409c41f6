#pragma once

#include <string_view>
#include <vector>

#include "ardoxa/rules/taxes/rate_rows.h"

namespace ardoxa::rules::taxes {

inline constexpr std::string_view kReferenceEffectiveFrom = "2026-01-01";
inline constexpr std::string_view kReferenceVerifiedOn = "2026-12-13";

// Every reference row of micro-enterprise contributions, in basis points:
// the mainland and La Réunion (by overseas period), then for each of the two
// territories the training contribution and the income-tax option.
const std::vector<ReferenceRateRow>& ReferenceRates();

// The reference rows of a territory, in the order of the table.
std::vector<ReferenceRateRow> ReferenceRatesOf(std::string_view territory);

}  // namespace ardoxa::rules::taxes
