/*
 * Runs the preview again on the stored answers and compares its rows with the stored ones,
 * ignoring order but counting repeats.
 */
#include "domains/company/tax_staleness.h"

#include <algorithm>
#include <tuple>

#include "domains/company/tax_preview.h"

namespace ardoxa::company {
namespace {

bool before(const RateRow& a, const RateRow& b) {
  // Comparing all eight fields means only identical rows tie, so equal lists sort into the same
  // sequence.
  return std::tie(a.tax, a.activity_type, a.period, a.rate_bp, a.effective_from, a.verified_on, a.label,
                  a.source_url) < std::tie(b.tax, b.activity_type, b.period, b.rate_bp, b.effective_from,
                                           b.verified_on, b.label, b.source_url);
}

}  // namespace

bool same_rows(std::vector<RateRow> a, std::vector<RateRow> b) {
  std::sort(a.begin(), a.end(), before);
  std::sort(b.begin(), b.end(), before);
  return a == b;
}

bool taxes_stale(const ConfirmedTaxes& taxes, std::string_view today, bool is_corsica) {
  const TaxPreview preview = preview_taxes(taxes.answers, today, is_corsica);
  // A preview that now gives a reason instead of rows also counts as stale.
  return preview.reason.has_value() || !same_rows(preview.rates, taxes.rates);
}

bool taxes_incomplete(const ConfirmedTaxes& taxes) {
  return taxes.answers.is_micro && !taxes.answers.declaration_period;
}

}  // namespace ardoxa::company
