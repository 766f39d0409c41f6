// What the demonstration joinery's issued invoices went through: a penalty
// sentence in its settings, invoices paid, partly paid, overpaid and overdue
// (its first reminder waiting for approval), a credit note by lines that
// returned a door to stock, an invoice cancelled by a credit note, a paid
// deposit deducted on an issued balance invoice, and an e-mailed invoice
// (approved, sent when the service starts).
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::invoices {

void seed_demo_followup(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::invoices
