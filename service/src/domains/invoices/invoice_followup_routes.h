// The routes of an invoice after issuing: payments, credit notes and
// corrections, e-mail, reminders, the starting number and the e-invoicing
// check. Every route is the owner's; another organisation's invoice is 404.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_invoice_followup_routes(Router& router, Services& services);

}  // namespace ardoxa
