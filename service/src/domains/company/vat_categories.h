// The VAT categories an organisation offers on its catalogue items and sale
// lines, with their current rates: what `vatCategories` answers, for the
// modules that check a category or compute VAT.
//
// - Rates confirmed and VAT charged: the categories of the confirmed `TVA`
//   rows, at their confirmed rates; `confirmed` and `charges_vat` true.
// - Rates confirmed, VAT not charged: the categories of the territory, so
//   that items keep a category, with `charges_vat` false (no VAT computed).
// - Rates not confirmed yet: the mainland categories, `confirmed` false and
//   `charges_vat` true (a new quote assumes VAT is charged).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace ardoxa::company {

struct VatCategoryOption {
  std::string category;
  std::int64_t rate_bp = 0;
  std::string label;
};

struct VatCategoryOptions {
  bool confirmed = false;
  bool charges_vat = true;
  std::vector<VatCategoryOption> options;

  // The option of a category, if the organisation offers it.
  std::optional<VatCategoryOption> option(std::string_view category) const;
};

VatCategoryOptions vat_categories(Connection& db, const std::string& organization_id);

// {"confirmed", "chargesVat", "options": [{"category", "rateBp", "label"}]}
nlohmann::json to_json(const VatCategoryOptions& options);

}  // namespace ardoxa::company
