/*
 * Computes the line totals of a document, its VAT per rate and its overall totals. Lines are
 * priced first, then their rates are checked, then the bases are summed by rate. VAT is rounded
 * once per rate, on the summed base.
 */
#include "ardoxa/rules/amounts/document_totals.h"

#include <functional>
#include <map>

#include "ardoxa/rules/amounts/bounds.h"
#include "ardoxa/rules/amounts/errors.h"
#include "ardoxa/rules/amounts/line_total.h"
#include "ardoxa/rules/amounts/rounding.h"
#include "guards.h"

namespace ardoxa::rules::amounts {

DocumentTotals document_totals(std::span<const TotalsLine> lines, bool charges_vat) {
  DocumentTotals totals;
  totals.line_totals_cents.reserve(lines.size());
  for (const auto& line : lines) {
    totals.line_totals_cents.push_back(line_total_cents(line.qty_milli, line.unit_price_cents));
  }
  // A separate pass, so a bad quantity or price on a later line is reported before a bad rate on
  // an earlier one.
  for (const auto& line : lines) detail::require_rate_bp(line.vat_bp);

  // Line totals are never negative: once a partial sum passes the bound the
  // document is too large whatever follows, and no sum can overflow.
  std::map<std::int64_t, std::int64_t, std::greater<>> bases;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::int64_t line_total = totals.line_totals_cents[i];
    totals.total_ht_cents += line_total;
    if (totals.total_ht_cents > kMaxDocumentTtcCents) throw TotalTooLarge();
    bases[lines[i].vat_bp] += line_total;
  }
  if (charges_vat) {
    for (const auto& [vat_bp, base_cents] : bases) {
      // Two lines of 3 cents at 1000 bp have a base of 6 and a VAT of 0.6, rounded to 1; rounded
      // line by line it would be 0.
      const std::int64_t vat_cents = mul_div_half_up(base_cents, vat_bp, 10'000);
      totals.total_vat_cents += vat_cents;
      totals.by_rate.push_back({vat_bp, base_cents, vat_cents});
    }
  }
  totals.total_ttc_cents = totals.total_ht_cents + totals.total_vat_cents;
  // VAT can push a document past the bound that its total before VAT respected.
  if (totals.total_ttc_cents > kMaxDocumentTtcCents) throw TotalTooLarge();
  return totals;
}

}  // namespace ardoxa::rules::amounts
