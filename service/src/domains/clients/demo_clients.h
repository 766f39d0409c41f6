// The clients of the demonstration company, around Lyon. Their identifiers
// are left in DemoCompany::ids as "client.<key>" (client.berard, …) for the
// modules seeded after this one.
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::clients {

void seed_demo_clients(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::clients
