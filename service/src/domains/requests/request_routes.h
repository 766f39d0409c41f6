// The owner's operations on requests, each as its module's rules say
// (request_handling.h, request_replies.h, request_channels.h).
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa::requests {

void add_request_routes(Router& router, Services& services);

}  // namespace ardoxa::requests
