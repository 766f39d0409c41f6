/*
 * Works out a quote's money figures from its lines and the organisation's VAT options, then lists
 * what still blocks signing. A first pass settles each line's rate; the second feeds quantities,
 * prices and rates to the shared totals rule, with VAT only when it is charged and no rate is
 * missing. The blockers reuse the category flag raised in the first pass, so the figures have to
 * be computed first.
 */
#include "domains/quotes/quote_figures.h"

#include "ardoxa/rules/amounts/share.h"

namespace ardoxa::quotes {

namespace amounts = rules::amounts;

QuoteFigures quote_figures(const QuoteInput& input, const company::VatCategoryOptions& options) {
  QuoteFigures figures;
  figures.charges_vat = options.charges_vat;
  bool every_rate = true;
  for (const QuoteLine& line : input.lines) {
    std::optional<long long> rate;
    // A frozen rate wins before the category is looked up, so such a line never raises
    // category_unavailable.
    if (line.frozen_vat_bp) {
      rate = line.frozen_vat_bp;
    } else if (const auto option = options.option(line.vat_category)) {
      if (options.confirmed) rate = option->rate_bp;
    } else {
      figures.category_unavailable = true;
    }
    if (!rate) every_rate = false;
    // An empty rate is pushed too, which keeps line_vat_bp index for index with input.lines.
    figures.line_vat_bp.push_back(rate);
  }
  figures.vat_known = options.confirmed && every_rate;
  const bool computes_vat = options.charges_vat && figures.vat_known;

  std::vector<amounts::TotalsLine> lines;
  lines.reserve(input.lines.size());
  for (size_t i = 0; i < input.lines.size(); ++i) {
    const QuoteLine& line = input.lines[i];
    // The dereference holds because computes_vat implies that every line has a rate.
    lines.push_back({line.qty_milli, line.unit_price_cents, computes_vat ? *figures.line_vat_bp[i] : 0});
  }
  const amounts::DocumentTotals totals = amounts::document_totals(lines, computes_vat);
  figures.line_totals_cents.assign(totals.line_totals_cents.begin(), totals.line_totals_cents.end());
  figures.by_rate = totals.by_rate;
  figures.total_ht_cents = totals.total_ht_cents;
  figures.total_vat_cents = totals.total_vat_cents;
  figures.total_ttc_cents = totals.total_ttc_cents;
  if (input.deposit_bp)
    figures.deposit_cents = amounts::share_of_total(totals.total_ttc_cents, *input.deposit_bp);
  return figures;
}

std::vector<std::string> sign_blockers(const QuoteInput& input, const QuoteFigures& figures,
                                       const SigningContext& context) {
  std::vector<std::string> blockers;
  if (!context.has_signature) blockers.emplace_back("SIGNATURE_MANQUANTE");
  if (!context.rates_confirmed) blockers.emplace_back("TAUX_A_CONFIRMER");
  // Unconfirmed rates are reported alone, without this second VAT blocker.
  if (context.rates_confirmed && figures.category_unavailable) blockers.emplace_back("TVA_INDISPONIBLE");
  if (!context.has_client) blockers.emplace_back("SANS_CLIENT");
  if (context.has_client && context.client_anonymized) blockers.emplace_back("CLIENT_ANONYMISE");
  if (input.lines.empty()) blockers.emplace_back("SANS_LIGNE");
  if (!context.has_identity) blockers.emplace_back("IDENTITE_MANQUANTE");
  return blockers;
}

}  // namespace ardoxa::quotes
