// The service answers only requests addressed to the loopback interface by
// name: a page of another site that points its own host name at 127.0.0.1
// (DNS rebinding) would otherwise read the service as same-origin.
#pragma once

#include <string_view>

namespace ardoxa {

// True for a Host header naming 127.0.0.1, localhost or [::1], with or
// without a port; also true when the header is absent (HTTP/1.0 clients).
bool loopback_host(std::string_view host);

}  // namespace ardoxa
