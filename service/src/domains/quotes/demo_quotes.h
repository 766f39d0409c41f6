// The demonstration joinery's quotes: its quote settings (a 30 % deposit,
// "Devis gratuit", an insurance) and a handful of drafts on its clients,
// with lines from its catalogue and free lines.
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::quotes {

void seed_demo_quotes(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::quotes
