// Where invoices show outside their own screens: the search index (found by
// their number, their amount including VAT and their client's name), the
// client page (the INVOICES section, the figures, what each client owes, the
// refusal to anonymise a client with invoices to settle), and the quote
// record (its invoice and deposits, and the refusal to cancel it).
#pragma once

#include <string>

#include "domains/clients/client_page_seam.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_record.h"
#include "domains/quotes/quote_invoices_seam.h"
#include "store/database.h"

namespace ardoxa::invoices {

// Puts the invoice's entry in the search index (within the caller's transaction).
void index_invoice(Connection& db, InvoiceReading& reading, const Invoice& invoice);
void unindex_invoice(Connection& db, const std::string& invoice_id);

clients::ClientPageSeam client_page_seam();
quotes::QuoteInvoicesSeam quote_invoices_seam();

}  // namespace ardoxa::invoices
