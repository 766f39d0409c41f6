// Ending connections without an answer, for the development service's
// "no answer" failures. cpp-httplib gives handlers no access to their socket,
// so the socket is found among the process's descriptors by its two ports.
#pragma once

#include <chrono>

namespace ardoxa {

// Shuts down the connection between the service's `local_port` and the
// client's `remote_port`, so that the client receives no answer at all.
bool drop_connection(int local_port, int remote_port);

// Makes every other idle keep-alive connection to `local_port` close, so that
// the clients' next requests arrive on new connections. The server's workers
// close them a moment later; `wait_up_to` (when above zero) waits for that, so
// that no client reuses one of them in the meantime.
void close_idle_connections(int local_port, int except_remote_port,
                            std::chrono::milliseconds wait_up_to = std::chrono::milliseconds(0));

}  // namespace ardoxa
