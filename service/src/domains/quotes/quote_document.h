// A signed quote as it is printed: the sales document (documents/) built from
// the quote, its frozen figures, the company, the client and the quote
// settings, with the same money, quantity, rate and date texts as the screens.
#pragma once

#include <optional>
#include <string>

#include "domains/clients/client_record.h"
#include "domains/company/identity_records.h"
#include "domains/documents/sales_document.h"
#include "domains/quotes/quote_figures.h"
#include "domains/quotes/quote_record.h"
#include "domains/quotes/quote_settings.h"

namespace ardoxa::quotes {

struct PrintedQuoteParts {
  const Quote& quote;  // signed: number, signedAt and validUntil set
  const QuoteFigures& figures;
  const company::CompanyIdentity& company;
  const std::optional<clients::Client>& client;
  const QuoteSettings& settings;
  std::string signing_date;  // "AAAA-MM-JJ" in the company's time zone
  std::optional<std::string> signature_png;
  std::optional<std::string> stamp_png;
};

documents::SalesDocument printed_quote(const PrintedQuoteParts& parts);

// "TVA non applicable, article 293 B du CGI."
inline constexpr const char* kVatExemption = "TVA non applicable, article 293 B du CGI.";

}  // namespace ardoxa::quotes
