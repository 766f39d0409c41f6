// The demonstration joinery's invoices: its invoice settings (a VAT number
// and its capital, so that drafts can be issued), a draft made from scratch
// with catalogue and free lines, and an invoice already issued.
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::invoices {

void seed_demo_invoices(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::invoices
