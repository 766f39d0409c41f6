/*
 * Lets WebDriver sessions drive the existing view and records page problems for tests to read.
 * enable_automation connects the context's signal; when a session starts, on_automation_started
 * describes the application and connects hand_main_view, which answers the session's request for a
 * view. The same target pointer passes through both steps.
 */
#include "window/automation.h"

#include <cstdio>
#include <string>

namespace ardoxa {
namespace {

WebKitWebView* hand_main_view(WebKitAutomationSession* /*session*/, gpointer target) {
  // Read at request time through a pointer to the pointer, so the view may be created after
  // enable_automation is called.
  return *static_cast<const AutomationTarget*>(target)->main_view;
}

void on_automation_started(WebKitWebContext* /*context*/, WebKitAutomationSession* session,
                           gpointer target_data) {
  const auto* target = static_cast<const AutomationTarget*>(target_data);
  const std::string name(target->identity->product_name);
  const std::string version(target->identity->version);
  // Parts that sscanf doesn't find stay 0: "1.2" gives 1, 2, 0.
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, name.c_str());
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&hand_main_view), target_data);
}

// defineProperty keeps the property from being reassigned, yet the array itself can still grow.
// Failed resource loads also reach the capturing error listener, and the target test leaves them
// out.
constexpr char kProblemRecorder[] = R"js(
(() => {
  const problems = [];
  Object.defineProperty(window, "__ARDOXA_PAGE_PROBLEMS__", { value: problems });
  document.addEventListener("securitypolicyviolation", (e) => {
    problems.push(`CSP violation: ${e.violatedDirective} ${e.blockedURI}`);
  }, true);
  window.addEventListener("error", (e) => {
    if (e.target === window) problems.push(`page error: ${e.message}`);
  }, true);
  window.addEventListener("unhandledrejection", (e) => {
    problems.push(`unhandled rejection: ${e.reason && e.reason.message || e.reason}`);
  });
})();
)js";

}  // namespace

bool automation_requested() {
  const char* value = g_getenv("ARDOXA_AUTOMATION");
  return value != nullptr && std::string(value) == "1";
}

void enable_automation(WebKitWebContext* context, const AutomationTarget& target) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(&on_automation_started),
                   const_cast<AutomationTarget*>(&target));
}

void add_problem_recorder(WebKitUserContentManager* content) {
  // Injected at document start so that the listeners exist before the page's own scripts run.
  WebKitUserScript* script =
      webkit_user_script_new(kProblemRecorder, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace ardoxa
