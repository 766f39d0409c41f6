// The missions of the demonstration company: two today (one at 08:30, whose
// client has an e-mail, with its delay notice awaiting approval; one without
// an hour), one tomorrow, and a finished one whose photos are due for erasure.
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::missions {

void seed_demo_missions(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::missions
