// Remote control of the shell by the web view's WebDriver (WebKitWebDriver),
// only when the environment asks for it with ARDOXA_AUTOMATION=1.
#pragma once

#include <webkit2/webkit2.h>

#include "app/identity.h"

namespace ardoxa {

bool automation_requested();

// Allows automation on `context`; each session is given the view that
// `*main_view` points to when it asks for a browsing context.
void enable_automation(WebKitWebContext* context, WebKitWebView* const* main_view,
                       const AppIdentity& identity);

// Under automation only: records, from the start of every page, policy
// violations and uncaught errors in the read-only array
// window.__ARDOXA_PAGE_PROBLEMS__, so that tests can fail on them.
void add_problem_recorder(WebKitUserContentManager* content);

}  // namespace ardoxa
