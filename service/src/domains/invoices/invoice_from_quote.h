// Invoicing an accepted quote (invoiceFromQuote) and asking a deposit on it
// (depositFromQuote). Both refuse a quote that is not accepted (409
// DEVIS_PAS_ACCEPTE; 404 for an unknown or another organisation's quote).
//
// - The invoice copies the quote's client, place and lines (an item of kind
//   ARTICLE gives nature BIEN, any other line SERVICE), dated today, with the
//   settings' payment delay. Refused while the quote has an invoice that is a
//   draft or not cancelled by a credit note (DEVIS_DEJA_FACTURE). When issued
//   deposits exist, it is the balance invoice that deducts them.
// - The deposit draft is in mode DEVIS when the quote has a deposit rate,
//   else POURCENTAGE without value; refused once the quote's invoice is
//   issued (SOLDE_DEJA_EMIS).
#pragma once

#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::invoices {

std::string invoice_from_quote(Connection& db, const std::string& organization_id,
                               const std::string& quote_id, TimePoint now);
std::string deposit_from_quote(Connection& db, const std::string& organization_id,
                               const std::string& quote_id, TimePoint now);

// SOLDE_DEJA_EMIS once the quote's invoice is issued and not cancelled.
void refuse_deposit_after_balance(Connection& db, const std::string& organization_id,
                                  const std::string& quote_id);

}  // namespace ardoxa::invoices
