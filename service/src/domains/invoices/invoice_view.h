// What the service answers about invoices: the full record (`invoice`, and
// the answers of the operations that create or issue one) and the summaries
// of the list. Every figure comes from invoice_reading.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_record.h"
#include "store/database.h"

namespace ardoxa::invoices {

nlohmann::json invoice_json(Connection& db, InvoiceReading& reading, const Invoice& invoice);
nlohmann::json summary_json(Connection& db, InvoiceReading& reading, const Invoice& invoice);

// The client's name as lists show it (as issued, for an issued invoice), or none.
std::optional<std::string> client_name(Connection& db, const Invoice& invoice);

// The blockers of a draft now, in their order (none for an issued invoice).
std::vector<std::string> blockers_of(Connection& db, InvoiceReading& reading, const Invoice& invoice,
                                     const InvoiceFigures& figures);

// A balance invoice: an invoice of a quote from which deposits are deducted.
bool is_balance(const Invoice& invoice, const InvoiceFigures& figures);

}  // namespace ardoxa::invoices
