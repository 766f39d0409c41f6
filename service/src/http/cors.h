// Cross-origin answers for the application's own origins: the desktop
// shell's page (ardoxa://localhost) and the development and test servers on
// port 1420. Other origins get no CORS header, so browsers keep them out.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ardoxa::cors {

using Headers = std::vector<std::pair<std::string, std::string>>;

bool allowed_origin(std::string_view origin);

// Headers for an ordinary answer to a request from `origin`.
Headers answer_headers(std::string_view origin);

// Headers for a preflight: the answer headers plus the allowed methods and the
// subset of the requested headers that may be sent (authorization,
// content-type and x-...). `private_network` echoes a private-network request.
Headers preflight_headers(std::string_view origin, std::string_view requested_headers,
                          bool private_network);

}  // namespace ardoxa::cors
