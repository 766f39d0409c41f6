// The printed invoice as a sales document (documents/sales_document.h): the
// lines, the deposits deducted and the totals as the invoice screens print
// them, and once issued its number, its dates and the mentions an invoice
// must carry (the seller, its VAT number and capital, the registration, VAT
// on debits, the approved centre, the exemption sentence without VAT, the
// late-penalty and discount sentences). The same record gives the same bytes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "domains/documents/sales_document.h"
#include "domains/invoices/invoice_reading.h"

namespace ardoxa::invoices {

// `record` is the invoice's full record (invoice_view.h).
documents::SalesDocument invoice_document(const nlohmann::json& record, const InvoiceReading& reading);

// The PDF of the invoice's full record.
std::string invoice_pdf(const nlohmann::json& record, const InvoiceReading& reading);

}  // namespace ardoxa::invoices
