/*
 * Works out the categories to offer from the stored confirmation, with three outcomes: none
 * stored, VAT not charged, VAT charged. The first two take the rates held in code for a territory;
 * the last takes the confirmed rows, so a later change to the held rates does not alter it.
 */
#include "domains/company/vat_categories.h"

#include "domains/company/tax_settings.h"
#include "domains/company/vat_rates.h"

namespace ardoxa::company {
namespace {

constexpr std::string_view kMainland = "FR_METRO";

std::vector<VatCategoryOption> territory_options(std::string_view territory) {
  std::vector<VatCategoryOption> options;
  for (const VatRate& rate : vat_rates_of(territory)) {
    options.push_back({std::string(rate.category), rate.rate_bp, std::string(rate.option_label)});
  }
  return options;
}

}  // namespace

std::optional<VatCategoryOption> VatCategoryOptions::option(std::string_view category) const {
  for (const VatCategoryOption& candidate : options) {
    if (candidate.category == category) return candidate;
  }
  return std::nullopt;
}

VatCategoryOptions vat_categories(Connection& db, const std::string& organization_id) {
  const auto taxes = confirmed_taxes(db, organization_id);
  if (!taxes) return {false, true, territory_options(kMainland)};
  // Any answer other than "YES" takes this path, not just a plain no.
  if (taxes->answers.charges_vat != "YES") return {true, false, territory_options(taxes->answers.territory)};
  VatCategoryOptions result{true, true, {}};
  for (const RateRow& row : taxes->rates) {
    // Confirmed rows cover other taxes too. In a TVA row, activity_type holds the VAT category, as
    // rate_row_of writes it.
    if (row.tax != "TVA") continue;
    result.options.push_back(
        {row.activity_type, row.rate_bp, std::string(vat_option_label(row.activity_type))});
  }
  return result;
}

nlohmann::json to_json(const VatCategoryOptions& options) {
  nlohmann::json list = nlohmann::json::array();
  for (const VatCategoryOption& option : options.options) {
    list.push_back({{"category", option.category}, {"rateBp", option.rate_bp}, {"label", option.label}});
  }
  return {{"confirmed", options.confirmed}, {"chargesVat", options.charges_vat}, {"options", list}};
}

}  // namespace ardoxa::company
