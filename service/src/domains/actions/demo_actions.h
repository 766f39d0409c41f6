// The prepared actions of the demonstration company: an e-mail prepared three
// days before seeding (its age shows on the home) and one whose send was
// refused, to be prepared again.
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::actions {

void seed_demo_actions(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::actions
