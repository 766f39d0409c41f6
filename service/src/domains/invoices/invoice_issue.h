// Issuing a draft (issueInvoice): the service issues only the version the
// owner previewed, in one write transaction.
//
// Refusals, nothing issued and no number used: 404 for an unknown invoice;
// 409 PAS_UN_BROUILLON once issued; FACTURE_CHANGEE when the `updatedAt` or
// the recomputed `totalTtcCents` differs from the previewed one; the first
// blocker's code; DEVIS_PAS_ACCEPTE (a deposit whose quote is no longer
// accepted), SOLDE_DEJA_EMIS (a deposit once the balance is issued),
// DEVIS_DEJA_FACTURE (a second invoice of a quote); STOCK_HORS_BORNES.
//
// Issuing takes the next "F-" number of the year of the issue date (in the
// organisation's time zone), sets `issuedOn` today and `dueOn` after the
// payment delay, freezes the client, the lines with their rates and totals,
// the figures and the deductions, takes articles out of stock, and moves the
// balance drafts of a deposit's quote (their deductions changed).
#pragma once

#include <string>

#include "clock/clock.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::invoices {

// The previewed version: `updatedAt` (an instant: VERSION_INVALIDE) and
// `totalTtcCents` (0 to 10^10: TOTAL_INVALIDE).
struct IssuingRequest {
  std::string updated_at;
  long long total_ttc_cents = 0;
};

IssuingRequest read_issuing_request(JsonBody& body);

void issue_invoice(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                   const IssuingRequest& request, TimePoint now);

}  // namespace ardoxa::invoices
