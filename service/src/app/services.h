// What the domain modules are given at start-up: the store, the clock, the
// installation's secret (for the HMACs of codes), the development mailbox and
// holds. Each module adds its routes to the router.
#pragma once

#include <string>

#include "clock/clock.h"
#include "dev/mailbox.h"
#include "dev/holds.h"
#include "store/database.h"

namespace ardoxa {

struct Services {
  Database& database;
  Clock& clock;
  Mailbox& mailbox;
  Holds& holds;
  const std::string& code_secret;
};

}  // namespace ardoxa
