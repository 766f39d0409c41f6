// The check of a draft against the e-invoicing platform before issuing
// (einvoiceCheck). Until the platform is connected it checks only what
// issuing checks of the version: 404 for an unknown invoice, 409
// PAS_UN_BROUILLON once issued, FACTURE_CHANGEE when the previewed
// `updatedAt` or `totalTtcCents` is no longer the draft's; then it answers
// no route, no problem, `outsideDirectory` false. The body is the issue
// request (invoice_issue.h).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/invoices/invoice_issue.h"
#include "store/database.h"

namespace ardoxa::invoices {

// `route` (null), `problems` (texts), `outsideDirectory`.
nlohmann::json einvoice_check(Connection& db, const std::string& organization_id,
                              const std::string& invoice_id, const IssuingRequest& request, TimePoint now);

}  // namespace ardoxa::invoices
