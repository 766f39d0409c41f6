// The rows that apply to a set of tax answers, or why none can be shown.
//
// Reasons, in this order: VAT_UNKNOWN (the VAT answer is "Je ne sais pas"),
// NO_RATES_FOR_TERRITORY (a territory whose rates are not held),
// ACTIVITY_START_REQUIRED (a micro-enterprise in La Réunion without its start
// of activity). Otherwise the rows: the social contributions of each activity
// (in La Réunion, the row of the overseas period the start of activity gives),
// the training contribution of the category, the income-tax option of each
// activity when chosen, and the territory's VAT rates when VAT is charged.
//
// Overseas periods: the first two years of activity (until the second
// anniversary of the start) are the first period, the third year the second,
// and from the fourth year on the third.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "domains/company/tax_records.h"

namespace ardoxa::company {

struct TaxPreview {
  // Empty when the rows can be confirmed.
  std::optional<std::string> reason;
  std::vector<RateRow> rates;
  bool is_corsica = false;
};

// `today` is "AAAA-MM-JJ".
TaxPreview preview_taxes(const TaxAnswers& answers, std::string_view today, bool is_corsica);

// DOM_P1, DOM_P2 or DOM_P3 for an activity started on `start`, seen on `today`.
std::string overseas_period(std::string_view start, std::string_view today);

// {"status": "OK", "rates", "isCorsica"} or {"status": "CANNOT_CONFIRM", "reason", "isCorsica"}.
nlohmann::json to_json(const TaxPreview& preview);

}  // namespace ardoxa::company
