// Development-only endpoints under /dev/ (this service only, never the real
// one): health, the mailbox, injected failures, held operations and the
// clock. Documented in docs/devservice.md.
#pragma once

#include <cstdint>
#include <functional>

#include "app/services.h"
#include "dev/failures.h"
#include "http/router.h"

namespace ardoxa {

// Closes the server's idle keep-alive connections other than the one named.
using CloseIdleConnections = std::function<void(std::uint64_t except_connection)>;

void add_dev_routes(Router& router, Services& services, Failures& failures, CloseIdleConnections close_idle);

}  // namespace ardoxa
