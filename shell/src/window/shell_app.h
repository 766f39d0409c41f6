// The running shell: the GTK application, its web context and the window
// `main` with the web view showing the embedded page.
#pragma once

#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app/app_context.h"
#include "assets/asset_server.h"
#include "window/automation.h"

namespace ardoxa {

class ShellApp {
 public:
  explicit ShellApp(const AppContext& context);
  ShellApp(const ShellApp&) = delete;
  ShellApp& operator=(const ShellApp&) = delete;
  ~ShellApp();

  // Runs the GTK event loop until the window closes; returns the exit status.
  // GTK must have been initialised.
  int run();

 private:
  static void on_activate(GtkApplication* application, gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void on_web_process_terminated(WebKitWebView* view,
                                        WebKitWebProcessTerminationReason reason, gpointer self);
  static gboolean on_view_close(WebKitWebView* view, gpointer window);
  static void on_window_destroyed(GtkWidget* window, gpointer self);

  void open_main_window(GtkApplication* application, const WindowSettings& settings);
  WebKitWebContext* create_web_context();
  void fail(const std::string& reason);

  const AppContext& context_;
  AssetServer server_;
  bool automation_;
  WebKitWebContext* web_context_ = nullptr;
  WebKitWebView* view_ = nullptr;
  AutomationTarget automation_target_{&context_.identity, &view_};
  GtkApplication* application_ = nullptr;
  bool window_opened_ = false;
  bool page_loaded_ = false;
  std::string failure_;
};

}  // namespace ardoxa
