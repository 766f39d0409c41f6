// The routes of the home: its data, hiding points, the notices of files due
// for erasure, the assistant's budget, and the development control that sets
// a company's usage of it.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_home_routes(Router& router, Services& services);

}  // namespace ardoxa
