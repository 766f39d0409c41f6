// What the page may use beyond plain web content: the microphone for voice
// notes, and outside https links, which open in the system's browser.
#pragma once

#include <webkit2/webkit2.h>

namespace ardoxa {

void handle_page_permissions(WebKitWebView* view);

}  // namespace ardoxa
