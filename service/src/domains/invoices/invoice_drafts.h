// Drafts: an invoice made from scratch (createInvoice), a draft saved again
// (saveInvoice for an invoice, saveDeposit for a deposit: one PUT whose body
// follows the draft's kind), and a draft discarded (discardInvoice). Each runs
// inside the caller's write transaction; a refusal throws before anything is
// written, so the previous version stays as it was.
#pragma once

#include <string>

#include "clock/clock.h"
#include "domains/invoices/invoice_record.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::invoices {

// A new `FACTURE` draft of the input; gives its id. Refuses a client or a
// catalogue item that is not the organisation's (CLIENT_INTROUVABLE,
// ARTICLE_INTROUVABLE), a quote (DEVIS_INTROUVABLE: only invoiceFromQuote links
// one) and a total beyond the limit (TOTAL_TROP_GRAND), all 400.
std::string create_invoice(Connection& db, const std::string& organization_id, const InvoiceInput& input,
                           TimePoint now);

// Saves the body over the draft: an invoice input for a `FACTURE`, a deposit
// input for an `ACOMPTE` (the other shape is 400). 404 for an unknown
// invoice, 409 PAS_UN_BROUILLON once issued, 409 ACOMPTE_NON_PREVU for mode
// DEVIS on a quote without deposit rate.
void save_draft(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                JsonBody& body, TimePoint now);

// Deletes the draft (it had no number): 404 afterwards, gone from the list and
// from its quote. 409 PAS_UN_BROUILLON once issued.
void discard_draft(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                   TimePoint now);

}  // namespace ardoxa::invoices
