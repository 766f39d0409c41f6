// The demonstration company's notice of files due for erasure (the photos of
// a finished chantier and a folder) and its assistant budget at 85 %.
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::home {

void seed_demo_home(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::home
