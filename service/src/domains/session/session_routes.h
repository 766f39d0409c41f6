// Sign-up, sign-in by e-mailed code, pairing of field devices, sign-out and
// the profile: signup, requestCode, verifyCode, pair, logout, me.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_session_routes(Router& router, Services& services);

}  // namespace ardoxa
