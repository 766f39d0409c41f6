#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ardoxa::rules::amounts {

struct TotalsLine {
  std::int64_t qty_milli = 0;
  std::int64_t unit_price_cents = 0;
  /// The rate applied to the line, in basis points.
  std::int64_t vat_bp = 0;
};

/// One `byRate` element: the sum of the line totals at a rate, and its VAT.
struct VatRow {
  std::int64_t vat_bp = 0;
  std::int64_t base_cents = 0;
  std::int64_t vat_cents = 0;
  bool operator==(const VatRow&) const = default;
};

struct DocumentTotals {
  std::vector<std::int64_t> line_totals_cents;
  /// One row per distinct rate, highest rate first; empty without VAT.
  std::vector<VatRow> by_rate;
  std::int64_t total_ht_cents = 0;
  std::int64_t total_vat_cents = 0;
  std::int64_t total_ttc_cents = 0;
};

/// VAT per rate on the sum of that rate's line totals, never line by line.
/// Throws TotalTooLarge above 10 000 000 000 cents including VAT; a bad
/// quantity or price, or a rate outside 0 to 10000 ("taux invalide : ..."),
/// throws std::invalid_argument. Line totals are all computed before rates
/// are checked.
DocumentTotals document_totals(std::span<const TotalsLine> lines, bool charges_vat);

}  // namespace ardoxa::rules::amounts
