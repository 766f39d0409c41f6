// The organisation's confirmed tax settings: the answers, the rows exactly as
// confirmed, and when. A new confirmation replaces the previous one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "domains/company/tax_records.h"
#include "store/database.h"

namespace ardoxa::company {

struct ConfirmedTaxes {
  TaxAnswers answers;
  std::vector<RateRow> rates;
  std::string confirmed_at;
};

std::optional<ConfirmedTaxes> confirmed_taxes(Connection& db, const std::string& organization_id);

void save_confirmed_taxes(Connection& db, const std::string& organization_id, const TaxAnswers& answers,
                          const std::vector<RateRow>& rates, TimePoint now);

}  // namespace ardoxa::company
