// What tells the page it runs inside the desktop shell: the read-only global
// __ARDOXA_SHELL__ = { platform: "linux", version } defined before any page
// script, and " ArdoxaShell/<version>" at the end of the user agent.
#pragma once

#include <string_view>

#include <webkit2/webkit2.h>

namespace ardoxa {

void add_shell_marker(WebKitUserContentManager* content, std::string_view version);
void set_shell_user_agent(WebKitSettings* settings, std::string_view version);

}  // namespace ardoxa
