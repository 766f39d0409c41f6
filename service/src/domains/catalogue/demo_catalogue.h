// The catalogue of the demonstration joinery: articles with their stock and
// services, one of them withdrawn and one offered on the request link.
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::catalogue {

void seed_demo_catalogue(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::catalogue
