// The standard application actions: Quit (Ctrl+Q) on the application, and
// Undo, Redo, Cut, Copy, Paste and Select All on the window, carried out by
// the web view's editing commands.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace ardoxa {

void add_application_actions(GtkApplication* application);
void add_edit_actions(GtkApplicationWindow* window, WebKitWebView* view);

}  // namespace ardoxa
