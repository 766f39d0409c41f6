// The requests of the demonstration company, made through the same code as
// real arrivals and dated over the last days: one of each kind the inbox
// shows, with an active request link and an inbound address.
#pragma once

#include "app/services.h"
#include "seed/demo_company.h"
#include "store/database.h"

namespace ardoxa::requests {

void seed_demo_requests(Connection& db, Services& services, DemoCompany& demo);

}  // namespace ardoxa::requests
