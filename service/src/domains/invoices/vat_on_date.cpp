/*
 * Works out which VAT categories and rates apply on a date by picking, per category, one row among
 * the organisation's confirmed rates. VatOptionsByDate wraps that lookup and remembers the answer
 * per date, so changes to the rates during its life are not seen for dates already read.
 */
#include "domains/invoices/vat_on_date.h"

#include "domains/company/tax_settings.h"
#include "domains/company/vat_rates.h"

namespace ardoxa::invoices {

company::VatCategoryOptions vat_options_on(Connection& db, const std::string& organization_id,
                                           const std::string& date) {
  const auto taxes = company::confirmed_taxes(db, organization_id);
  if (!taxes || taxes->answers.charges_vat != "YES") return company::vat_categories(db, organization_id);
  // The latest row of each category effective on the date, in the order of the rows.
  std::map<std::string, const company::RateRow*> latest;
  std::vector<std::string> order;
  for (const company::RateRow& row : taxes->rates) {
    // Dates compare as text, which needs the year-month-day form with leading zeros.
    if (row.tax != "TVA" || row.effective_from > date) continue;
    auto [at, added] = latest.try_emplace(row.activity_type, &row);
    if (added) {
      order.push_back(row.activity_type);
    } else if (row.effective_from >= at->second->effective_from) {
      // The test accepts equal dates, so of two rows effective the same day the later one in the
      // list wins.
      at->second = &row;
    }
  }
  company::VatCategoryOptions options{true, true, {}};
  for (const std::string& category : order) {
    options.options.push_back(
        {category, latest.at(category)->rate_bp, std::string(company::vat_option_label(category))});
  }
  return options;
}

VatOptionsByDate::VatOptionsByDate(Connection& db, std::string organization_id)
    : db_(db), organization_id_(std::move(organization_id)) {}

const company::VatCategoryOptions& VatOptionsByDate::on(const std::string& date) {
  auto found = read_.find(date);
  // Map entries stay in place, so a reference returned earlier survives the reading of further
  // dates.
  if (found == read_.end()) found = read_.emplace(date, vat_options_on(db_, organization_id_, date)).first;
  return found->second;
}

}  // namespace ardoxa::invoices
