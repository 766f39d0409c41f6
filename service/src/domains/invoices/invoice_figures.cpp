/*
 * Works out the money of an invoice from plain values, without touching the database. One function
 * resolves each line's VAT rate and totals the lines, another subtracts deposits from the works,
 * and two more split a deposit over the quote's rates and add the parts up. Amounts are whole
 * cents and rates are basis points, so 2000 is 20 %. In the deposit functions the rounding is
 * arranged so that the parts add up exactly to the amount asked.
 */
#include "domains/invoices/invoice_figures.h"

#include <algorithm>
#include <map>

#include "ardoxa/rules/amounts/rounding.h"

namespace ardoxa::invoices {

namespace amounts = rules::amounts;

InvoiceFigures line_figures(const std::vector<InvoiceLine>& lines,
                            const company::VatCategoryOptions& options) {
  InvoiceFigures figures;
  figures.charges_vat = options.charges_vat;
  figures.lines = lines;
  bool every_rate = true;
  for (InvoiceLine& line : figures.lines) {
    // A rate already on the line wins over the one its category has today.
    std::optional<long long> rate = line.vat_bp;
    if (!rate) {
      if (const auto option = options.option(line.vat_category)) {
        // An unconfirmed rate is left out, while a category with no option at all raises a
        // separate flag.
        if (options.confirmed) rate = option->rate_bp;
      } else {
        figures.category_unavailable = true;
      }
    }
    if (!rate) every_rate = false;
    line.vat_bp = rate;
  }
  figures.vat_known = options.confirmed && every_rate;
  // When this is true each line has a rate, which is what allows `*line.vat_bp` below. One missing
  // rate turns VAT off for the whole invoice.
  const bool computes_vat = options.charges_vat && figures.vat_known;

  std::vector<amounts::TotalsLine> totals_lines;
  totals_lines.reserve(figures.lines.size());
  std::vector<std::string> natures;
  for (const InvoiceLine& line : figures.lines) {
    totals_lines.push_back({line.qty_milli, line.unit_price_cents, computes_vat ? *line.vat_bp : 0});
    natures.push_back(line.nature);
  }
  const amounts::DocumentTotals totals = amounts::document_totals(totals_lines, computes_vat);
  // The totals come back in the order of the lines, so the index pairs them.
  for (size_t i = 0; i < figures.lines.size(); ++i)
    figures.lines[i].line_total_cents = totals.line_totals_cents[i];
  figures.totals = {totals.by_rate, totals.total_ht_cents, totals.total_vat_cents, totals.total_ttc_cents};
  figures.operation_nature = operation_nature(natures);
  return figures;
}

// Subtracts rate by rate, highest rate first in the result. Works of 1 000,00 + 200,00 VAT at 20 %
// less a deposit of 300,00 + 60,00 leave 700,00 + 140,00, so 840,00 in all.
Totals remaining_after(const Totals& works, const std::vector<Deduction>& deductions) {
  std::map<long long, VatRow, std::greater<>> rows;
  for (const VatRow& row : works.by_rate) rows[row.vat_bp] = row;
  Totals remaining;
  remaining.total_ht_cents = works.total_ht_cents;
  remaining.total_vat_cents = works.total_vat_cents;
  for (const Deduction& deduction : deductions) {
    for (const VatRow& row : deduction.totals.by_rate) {
      // A rate found only in a deposit starts from a zero row here and ends negative.
      VatRow& at = rows[row.vat_bp];
      at.vat_bp = row.vat_bp;
      at.base_cents -= row.base_cents;
      at.vat_cents -= row.vat_cents;
    }
    remaining.total_ht_cents -= deduction.totals.total_ht_cents;
    remaining.total_vat_cents -= deduction.totals.total_vat_cents;
  }
  for (const auto& [rate, row] : rows) {
    // A rate fully covered by deposits disappears. A row stays if either its base or its VAT is
    // not zero.
    if (row.base_cents != 0 || row.vat_cents != 0) remaining.by_rate.push_back(row);
  }
  remaining.total_ttc_cents = remaining.total_ht_cents + remaining.total_vat_cents;
  return remaining;
}

// No lines means no nature. A list without goods counts as services.
std::optional<std::string> operation_nature(const std::vector<std::string>& natures) {
  if (natures.empty()) return std::nullopt;
  const bool goods = std::find(natures.begin(), natures.end(), kGoods) != natures.end();
  const bool services = std::find(natures.begin(), natures.end(), kService) != natures.end();
  if (goods && services) return "BIENS_ET_SERVICES";
  return goods ? "BIENS" : "SERVICES";
}

// Shares the deposit in proportion to each rate's TTC. For 300,00 on a quote of 600,00 at 20 % and
// 440,00 at 10 %, the lower rate gets 126,92 and the higher takes the remaining 173,08. Those
// become 115,38 + 11,54 and 144,23 + 28,85, which add up to 300,00.
std::vector<DepositPart> split_deposit(long long amount_ttc_cents, const std::vector<VatRow>& quote_rows,
                                       bool computes_vat) {
  // Without VAT to compute, the whole amount is one part with no rate.
  if (!computes_vat || quote_rows.empty()) return {{std::nullopt, amount_ttc_cents, 0}};
  std::vector<VatRow> rows = quote_rows;
  std::sort(rows.begin(), rows.end(), [](const VatRow& a, const VatRow& b) { return a.vat_bp > b.vat_bp; });
  long long quote_ttc = 0;
  for (const VatRow& row : rows) quote_ttc += row.base_cents + row.vat_cents;

  std::vector<long long> shares(rows.size(), 0);
  long long given = 0;
  // Starts at 1 because the highest rate, at index 0, receives what is left and absorbs the
  // rounding.
  for (size_t i = 1; i < rows.size(); ++i) {
    const long long row_ttc = rows[i].base_cents + rows[i].vat_cents;
    shares[i] =
        quote_ttc > 0 && row_ttc > 0 ? amounts::mul_div_half_up(amount_ttc_cents, row_ttc, quote_ttc) : 0;
    given += shares[i];
  }
  // Rounding up several small parts may give more than the deposit: the
  // lowest rates give it back first, so that no part is negative.
  for (size_t i = rows.size() - 1; given > amount_ttc_cents && i >= 1; --i) {
    // With 2 cents over four equal rates, each 0.5 rounds up to 1 and three shares give 3. The
    // last one returns its cent, and the first rate is left with 0.
    const long long back = std::min(shares[i], given - amount_ttc_cents);
    shares[i] -= back;
    given -= back;
  }
  shares[0] = amount_ttc_cents - given;

  std::vector<DepositPart> parts;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Only the HT is rounded; the VAT is the difference, so the two always make up the share.
    const long long ht = amounts::mul_div_half_up(shares[i], 10000, 10000 + rows[i].vat_bp);
    parts.push_back({rows[i].vat_bp, ht, shares[i] - ht});
  }
  return parts;
}

Totals deposit_totals(const std::vector<DepositPart>& parts) {
  Totals totals;
  for (const DepositPart& part : parts) {
    // A part without rate counts in the totals but makes no VAT row, and neither does an empty
    // part.
    if (part.vat_bp && (part.ht_cents != 0 || part.vat_cents != 0))
      totals.by_rate.push_back({*part.vat_bp, part.ht_cents, part.vat_cents});
    totals.total_ht_cents += part.ht_cents;
    totals.total_vat_cents += part.vat_cents;
  }
  totals.total_ttc_cents = totals.total_ht_cents + totals.total_vat_cents;
  return totals;
}

}  // namespace ardoxa::invoices
