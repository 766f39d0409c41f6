// The VAT categories an organisation offers on a given date, with the rates
// in force that day: an invoice is computed at the rates of its works (its
// operation date), today's when it has none. Among the organisation's
// confirmed `TVA` rows, a category's rate on a date is that of its latest row
// effective on or before it; a category with no such row has no rate then.
// Without confirmed rates, or without VAT charged, it is what
// `company::vat_categories` says.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "domains/company/vat_categories.h"
#include "store/database.h"

namespace ardoxa::invoices {

company::VatCategoryOptions vat_options_on(Connection& db, const std::string& organization_id,
                                           const std::string& date);

// The options of several dates, each read once.
class VatOptionsByDate {
public:
  VatOptionsByDate(Connection& db, std::string organization_id);
  const company::VatCategoryOptions& on(const std::string& date);

private:
  Connection& db_;
  std::string organization_id_;
  std::map<std::string, company::VatCategoryOptions> read_;
};

}  // namespace ardoxa::invoices
