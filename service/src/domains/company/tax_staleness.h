// Whether confirmed rows still are what the preview gives today: they go
// stale when a held rate changes or a company of La Réunion enters its next
// overseas period; stored micro answers without a rhythm are incomplete.
#pragma once

#include <string_view>
#include <vector>

#include "domains/company/tax_settings.h"

namespace ardoxa::company {

// The same rows, whatever their order.
bool same_rows(std::vector<RateRow> a, std::vector<RateRow> b);

bool taxes_stale(const ConfirmedTaxes& taxes, std::string_view today, bool is_corsica);
bool taxes_incomplete(const ConfirmedTaxes& taxes);

}  // namespace ardoxa::company
