// The binding figures of a quote, computed by the service from its lines
// with the shared money rules: each line's rate and total, the VAT rows, the
// three totals and the deposit; then what stands in the way of signing.
//
// A line's rate is the organisation's confirmed rate for its category, or
// none when the rates are not confirmed or the category is not offered in
// its territory. VAT is computed only when the organisation charges it and
// every line has a rate; otherwise the figures are without VAT.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ardoxa/rules/amounts/document_totals.h"
#include "domains/company/vat_categories.h"
#include "domains/quotes/quote_record.h"

namespace ardoxa::quotes {

struct QuoteFigures {
  std::vector<std::optional<long long>> line_vat_bp;
  std::vector<long long> line_totals_cents;
  std::vector<rules::amounts::VatRow> by_rate;
  long long total_ht_cents = 0;
  long long total_vat_cents = 0;
  long long total_ttc_cents = 0;
  std::optional<long long> deposit_cents;
  bool charges_vat = true;
  bool vat_known = false;
  // A line whose category the organisation is not offered.
  bool category_unavailable = false;
};

// Throws rules::amounts::TotalTooLarge above 10 000 000 000 cents including VAT.
QuoteFigures quote_figures(const QuoteInput& input, const company::VatCategoryOptions& options);

// What the organisation and the quote still lack before signing, in this
// order: SIGNATURE_MANQUANTE, TAUX_A_CONFIRMER, TVA_INDISPONIBLE,
// SANS_CLIENT, CLIENT_ANONYMISE, SANS_LIGNE, IDENTITE_MANQUANTE.
struct SigningContext {
  bool has_signature = false;
  bool rates_confirmed = false;
  bool has_identity = false;
  bool has_client = false;
  bool client_anonymized = false;
};

std::vector<std::string> sign_blockers(const QuoteInput& input, const QuoteFigures& figures,
                                       const SigningContext& context);

}  // namespace ardoxa::quotes
