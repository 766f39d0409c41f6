// How the company works: saveMemory, and proposeMemory (the stand-in reading
// of an old invoice), with its development control /dev/invoice-reading.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_memory_routes(Router& router, Services& services);

}  // namespace ardoxa
