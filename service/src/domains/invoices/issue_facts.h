// The facts the blockers and warnings of a draft are decided on, read from
// the draft, its figures, its client, its quote and the company.
#pragma once

#include "domains/invoices/invoice_figures.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/issue_blockers.h"
#include "store/database.h"

namespace ardoxa::invoices {

IssueFacts issue_facts(Connection& db, InvoiceReading& reading, const Invoice& invoice,
                       const InvoiceFigures& figures);

}  // namespace ardoxa::invoices
