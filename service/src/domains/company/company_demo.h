// The demonstration company's profile: Menuiserie Démo as found in the
// directory (a SARL in Lyon, activity 43.32A), its trade pack, confirmed
// mainland rates with VAT, an accountant, how it works, and a drawn
// signature (so its stamp exists).
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::company {

void seed_demo_profile(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::company
