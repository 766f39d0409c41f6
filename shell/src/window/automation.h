// Remote control of the shell by the web view's WebDriver (WebKitWebDriver),
// only when the environment asks for it with ARDOXA_AUTOMATION=1.
#pragma once

#include <webkit2/webkit2.h>

#include "app/identity.h"

namespace ardoxa {

bool automation_requested();

// What automation sessions are given: the application's name and version,
// and the view that `*main_view` points to when they ask for a browsing
// context. Must outlive the web context.
struct AutomationTarget {
  const AppIdentity* identity;
  WebKitWebView* const* main_view;
};

// Allows automation on `context` and connects its sessions to `target`.
void enable_automation(WebKitWebContext* context, const AutomationTarget& target);

// Under automation only: records, from the start of every page, policy
// violations and uncaught errors in the read-only array
// window.__ARDOXA_PAGE_PROBLEMS__, so that tests can fail on them.
void add_problem_recorder(WebKitUserContentManager* content);

}  // namespace ardoxa
