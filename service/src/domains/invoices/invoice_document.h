// The printed invoice as a sales document (documents/sales_document.h): the
// lines, the deposits deducted and the totals as the invoice screens print
// them, and once issued its number, its dates and the mentions an invoice
// must carry (the seller, its VAT number and capital, the registration, VAT
// on debits, the approved centre, the exemption sentence without VAT, the
// late-penalty and discount sentences). The same record gives the same bytes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "domains/company/identity_records.h"
#include "domains/documents/sales_document.h"
#include "domains/invoices/invoice_settings.h"

namespace ardoxa::invoices {

// What the invoice prints of its seller.
struct Seller {
  const std::optional<company::CompanyIdentity>& identity;
  const InvoiceSettings& settings;
};

// `record` is the invoice's full record (invoice_view.h).
documents::SalesDocument invoice_document(const nlohmann::json& record, const Seller& seller);

// The PDF of the invoice's full record.
std::string invoice_pdf(const nlohmann::json& record, const Seller& seller);

}  // namespace ardoxa::invoices
