// The languages the web view is asked for: French first. They make the
// page's navigator.language, the Accept-Language header, spell-checking and
// the date and number pickers French, whatever the desktop's locale.
#pragma once

#include <webkit2/webkit2.h>

namespace ardoxa {

void ask_for_french(WebKitWebContext* context);

}  // namespace ardoxa
