/*
 * Runs the GTK application from start to exit status. run() starts the loop, whose "activate"
 * signal builds the web context and then opens the configured windows, each with a web view that
 * loads the embedded page. The callbacks are static functions that get the ShellApp, or the
 * window, back through their user-data pointer. They report to run() through window_opened_,
 * page_loaded_ and failure_, which it reads once the loop has ended.
 */
#include "window/shell_app.h"

#include <cstdio>

#include "app/profile_dirs.h"
#include "assets/request_path.h"
#include "window/asset_scheme.h"
#include "window/automation.h"
#include "window/downloads.h"
#include "window/edit_actions.h"
#include "window/page_language.h"
#include "window/page_permissions.h"
#include "window/shell_marker.h"

namespace ardoxa {

// Keeps a reference to the context, not a copy, so the AppContext must outlive this object.
ShellApp::ShellApp(const AppContext& context)
    : context_(context),
      server_(context.assets, context.policy),
      automation_(automation_requested()) {}

// The pointer is still null if "activate" never ran. The body of a destructor runs before the
// members are destroyed, so server_, which the asset scheme was registered with, still exists when
// this reference is dropped.
ShellApp::~ShellApp() {
  if (web_context_ != nullptr) g_object_unref(web_context_);
}

int ShellApp::run() {
  const std::string id(context_.identity.application_id);
  // Several windows of the shell may run side by side (each its own process).
  application_ = gtk_application_new(id.c_str(), G_APPLICATION_NON_UNIQUE);
  g_signal_connect(application_, "activate", G_CALLBACK(&ShellApp::on_activate), this);
  // The shell takes no command-line arguments of its own: GTK has taken its
  // options already, and anything a launcher adds is ignored.
  int status = g_application_run(G_APPLICATION(application_), 0, nullptr);
  // The null pointer tells fail() that there is no loop left to quit.
  g_object_unref(application_);
  application_ = nullptr;
  // A loop that ended before "activate" ran has recorded no reason, so one is built from the
  // status. A recorded failure gives 1 even when GTK itself returned 0, as it can after
  // g_application_quit.
  if (failure_.empty() && !window_opened_) {
    failure_ = "la fenêtre n'a pas pu être créée (statut " + std::to_string(status) + ")";
  }
  if (!failure_.empty()) {
    std::fprintf(stderr, "Impossible de démarrer l'application Ardoxa : %s\n", failure_.c_str());
    return 1;
  }
  return status;
}

// The first reason is the one kept and shown; a later call still asks the loop to quit.
void ShellApp::fail(const std::string& reason) {
  if (failure_.empty()) failure_ = reason;
  if (application_ != nullptr) g_application_quit(G_APPLICATION(application_));
}

WebKitWebContext* ShellApp::create_web_context() {
  const char* override_dir = g_getenv("ARDOXA_PROFILE_DIR");
  const ProfileDirs dirs = profile_dirs(override_dir != nullptr ? override_dir : "",
                                        g_get_user_data_dir(), g_get_user_cache_dir());
  // The context holds its own reference to the data manager, so the local one is released right
  // after the context is made. The scheme, languages and download handling are set up here, before
  // a view exists to load a page.
  WebKitWebsiteDataManager* data =
      webkit_website_data_manager_new("base-data-directory", dirs.data.c_str(),
                                      "base-cache-directory", dirs.cache.c_str(), nullptr);
  WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  register_asset_scheme(web_context, server_);
  ask_for_french(web_context);
  handle_downloads(web_context);
  if (automation_) enable_automation(web_context, automation_target_);
  return web_context;
}

void ShellApp::on_activate(GtkApplication* application, gpointer self) {
  auto* shell = static_cast<ShellApp*>(self);
  if (shell->window_opened_) return;  // one window for the life of the process
  // Set before the windows are built, so that a repeated "activate" returns at the check above.
  shell->window_opened_ = true;
  add_application_actions(application);
  shell->web_context_ = shell->create_web_context();
  for (const WindowSettings& settings : shell->context_.windows) {
    shell->open_main_window(application, settings);
  }
}

void ShellApp::open_main_window(GtkApplication* application, const WindowSettings& settings) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  add_shell_marker(content, context_.identity.version);
  if (automation_) add_problem_recorder(content);
  WebKitSettings* web_settings = webkit_settings_new();
  set_shell_user_agent(web_settings, context_.identity.version);

  // The context and the content manager can be given to a view only at construction, hence
  // g_object_new with properties. The view then holds its own references and the local ones can
  // go.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_,
                                       "user-content-manager", content, "settings", web_settings,
                                       "is-controlled-by-automation", automation_ ? TRUE : FALSE,
                                       nullptr));
  g_object_unref(content);
  g_object_unref(web_settings);
  handle_page_permissions(view_);

  GtkWidget* window = gtk_application_window_new(application);
  const std::string title(settings.title);
  const std::string label(settings.label);
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());
  gtk_window_set_role(GTK_WINDOW(window), label.c_str());
  gtk_widget_set_name(window, label.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
  gtk_window_set_resizable(GTK_WINDOW(window), settings.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window), settings.decorated);
  // Only the minimum size is flagged as valid, so GTK ignores the zeros in the other fields.
  GdkGeometry hints{};
  hints.min_width = settings.min_width;
  hints.min_height = settings.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  if (settings.maximized) gtk_window_maximize(GTK_WINDOW(window));
  if (settings.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window));
  add_edit_actions(GTK_APPLICATION_WINDOW(window), view_);

  // The container takes over the view's floating reference: the window owns the view and view_
  // merely points at it. The signals are connected before the load starts, so that no load event
  // is missed.
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view_));
  g_signal_connect(view_, "load-changed", G_CALLBACK(&ShellApp::on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated",
                   G_CALLBACK(&ShellApp::on_web_process_terminated), this);
  g_signal_connect(view_, "close", G_CALLBACK(&ShellApp::on_view_close), window);
  g_signal_connect(window, "destroy", G_CALLBACK(&ShellApp::on_window_destroyed), this);

  std::string uri(kPageUri);
  // The main page is loaded at the bare page address; another page has its name appended.
  if (settings.page != kPageKey) uri += settings.page;
  webkit_web_view_load_uri(view_, uri.c_str());
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void ShellApp::on_load_changed(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer self) {
  if (event == WEBKIT_LOAD_FINISHED) static_cast<ShellApp*>(self)->page_loaded_ = true;
}

void ShellApp::on_web_process_terminated(WebKitWebView* /*view*/,
                                         WebKitWebProcessTerminationReason reason, gpointer self) {
  auto* shell = static_cast<ShellApp*>(self);
  const char* why = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                        ? "le processus web a dépassé sa limite de mémoire"
                        : "le processus web s'est arrêté";
  // Before a first finished load this ends the loop and run() returns 1. Afterwards the window
  // stays open and the reason is just printed, since page_loaded_ is not reset.
  if (!shell->page_loaded_) {
    // The page never showed: the web view cannot start.
    shell->fail(why);
    return;
  }
  std::fprintf(stderr, "ardoxa: %s\n", why);
}

gboolean ShellApp::on_view_close(WebKitWebView* /*view*/, gpointer window) {
  gtk_widget_destroy(GTK_WIDGET(window));
  return TRUE;
}

// The view goes away with its window. automation_target_ holds the address of view_, so it sees
// the null too.
void ShellApp::on_window_destroyed(GtkWidget* /*window*/, gpointer self) {
  static_cast<ShellApp*>(self)->view_ = nullptr;
}

}  // namespace ardoxa
