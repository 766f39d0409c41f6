// What the domain modules are given at start-up: the store, the clock and
// the development mailbox. Each module adds its routes to the router.
#pragma once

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
};

}  // namespace ardoxa
