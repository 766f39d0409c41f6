#include "window/shell_marker.h"

#include <string>

namespace ardoxa {

void add_shell_marker(WebKitUserContentManager* content, std::string_view version) {
  // The version is a build setting made of digits and dots; it is written as
  // a JSON string all the same.
  gchar* quoted = g_strescape(std::string(version).c_str(), nullptr);
  const std::string source =
      "Object.defineProperty(window, '__ARDOXA_SHELL__', {"
      "value: Object.freeze({platform: 'linux', version: \"" +
      std::string(quoted) + "\"}), writable: false, enumerable: false, configurable: false});";
  g_free(quoted);
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

void set_shell_user_agent(WebKitSettings* settings, std::string_view version) {
  webkit_settings_set_user_agent_with_application_details(settings, "ArdoxaShell",
                                                          std::string(version).c_str());
}

}  // namespace ardoxa
