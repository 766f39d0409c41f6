// A quote's invoices as every module tells them (quote_invoices_seam.h).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "domains/quotes/quote_invoices_seam.h"
#include "store/database.h"

namespace ardoxa::quotes {

QuoteInvoices invoices_of_quote(Connection& db, const std::string& organization_id,
                                const std::string& quote_id);

// FACTURE_EXISTE while the quote has an invoice or an active deposit.
std::optional<std::string> cancel_refusal(Connection& db, const std::string& organization_id,
                                          const std::string& quote_id);

// The record's `invoice` ({id, number} or null) and `deposits` ([{id, number, totalTtcCents, state}]).
nlohmann::json invoice_json(const QuoteInvoices& invoices);
nlohmann::json deposits_json(const QuoteInvoices& invoices);

}  // namespace ardoxa::quotes
