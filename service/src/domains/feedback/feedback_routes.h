// Feedback from the application: sendFeedback. Each accepted message is
// stored and mailed to the Ardoxa team with who sent it.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

inline constexpr const char* kFeedbackAddress = "retours@ardoxa.test";

void add_feedback_routes(Router& router, Services& services);

}  // namespace ardoxa
