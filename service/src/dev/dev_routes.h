// Development-only endpoints under /dev/ (this service only, never the real
// one): health, the mailbox, injected failures, held operations and the
// clock. Documented in docs/devservice.md.
#pragma once

#include "app/services.h"
#include "dev/failures.h"
#include "http/router.h"

namespace ardoxa {

void add_dev_routes(Router& router, Services& services, Failures& failures);

}  // namespace ardoxa
