// The routes of invoices and of the invoice settings.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_invoice_routes(Router& router, Services& services);

}  // namespace ardoxa
