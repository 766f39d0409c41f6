#include "window/edit_actions.h"

#include <array>

namespace ardoxa {
namespace {

struct EditAction {
  const char* name;
  const char* command;
};

constexpr std::array<EditAction, 6> kEditActions{{
    {"undo", WEBKIT_EDITING_COMMAND_UNDO},
    {"redo", WEBKIT_EDITING_COMMAND_REDO},
    {"cut", WEBKIT_EDITING_COMMAND_CUT},
    {"copy", WEBKIT_EDITING_COMMAND_COPY},
    {"paste", WEBKIT_EDITING_COMMAND_PASTE},
    {"select-all", WEBKIT_EDITING_COMMAND_SELECT_ALL},
}};

void quit(GSimpleAction* /*action*/, GVariant* /*parameter*/, gpointer application) {
  // Closing the windows lets the web view end its pages normally; the
  // application ends with its last window.
  GList* windows = gtk_application_get_windows(GTK_APPLICATION(application));
  for (GList* item = g_list_copy(windows); item != nullptr; item = g_list_delete_link(item, item)) {
    gtk_window_close(GTK_WINDOW(item->data));
  }
}

void run_editing_command(GSimpleAction* action, GVariant* /*parameter*/, gpointer view) {
  const char* name = g_action_get_name(G_ACTION(action));
  for (const EditAction& edit : kEditActions) {
    if (g_strcmp0(edit.name, name) == 0) {
      webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(view), edit.command);
      return;
    }
  }
}

}  // namespace

void add_application_actions(GtkApplication* application) {
  GSimpleAction* action = g_simple_action_new("quit", nullptr);
  g_signal_connect(action, "activate", G_CALLBACK(&quit), application);
  g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action));
  g_object_unref(action);
  const char* quit_keys[] = {"<Primary>q", nullptr};
  gtk_application_set_accels_for_action(application, "app.quit", quit_keys);
}

void add_edit_actions(GtkApplicationWindow* window, WebKitWebView* view) {
  // No accelerators here: the web view already binds the usual keys itself,
  // and window-level accelerators would take those keys from the page.
  for (const EditAction& edit : kEditActions) {
    GSimpleAction* action = g_simple_action_new(edit.name, nullptr);
    g_signal_connect(action, "activate", G_CALLBACK(&run_editing_command), view);
    g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action));
    g_object_unref(action);
  }
}

}  // namespace ardoxa
