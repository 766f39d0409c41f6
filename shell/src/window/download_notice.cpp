/*
 * Prints the outcome of a download and shows it as a desktop notification over D-Bus. A Notice
 * passes through a chain of asynchronous calls: send asks for the service's capabilities,
 * on_capabilities builds and sends the notification, on_notified files the folder under the
 * returned id, and on_signal uses that id when the user clicks or the notice closes. Heap objects
 * passed as callback data are deleted by the callback that receives them. The folder map has no
 * lock, because these callbacks run in the main loop of the thread that made the calls.
 */
#include "window/download_notice.h"

#include <cstdio>
#include <map>

#include <gio/gio.h>

#include "app/identity.h"

namespace ardoxa {
namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
constexpr char kOpenFolder[] = "open-folder";

struct Notice {
  std::string title;
  std::string body;
  std::string folder;  // empty: no action
};

// Folders of the notifications shown, by notification id, for "Ouvrir le dossier".
std::map<guint32, std::string>& shown_folders() {
  static std::map<guint32, std::string> folders;
  return folders;
}

GDBusConnection* session_bus() {
  // Initialised once, so a failed connection is remembered too: later calls get null and print no
  // second message.
  static GDBusConnection* bus = [] {
    GError* error = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (connection == nullptr) {
      g_printerr("ardoxa: pas de bus de session pour les notifications : %s\n", error->message);
      g_error_free(error);
    }
    return connection;
  }();
  return bus;
}

void on_signal(GDBusConnection* /*bus*/, const gchar* /*sender*/, const gchar* /*path*/,
               const gchar* /*interface*/, const gchar* signal, GVariant* parameters,
               gpointer /*data*/) {
  auto& folders = shown_folders();
  if (g_strcmp0(signal, "ActionInvoked") == 0) {
    guint32 id = 0;
    const gchar* action = nullptr;
    // "&s" borrows the string from `parameters`, so `action` must not be freed.
    g_variant_get(parameters, "(u&s)", &id, &action);
    const auto found = folders.find(id);
    // An id not in the map may belong to another program's notification, as the subscription isn't
    // limited to this program's own.
    if (found == folders.end() || g_strcmp0(action, kOpenFolder) != 0) return;
    GFile* folder = g_file_new_for_path(found->second.c_str());
    gchar* uri = g_file_get_uri(folder);
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
      g_printerr("ardoxa: impossible d'ouvrir %s : %s\n", found->second.c_str(), error->message);
      g_error_free(error);
    }
    g_free(uri);
    g_object_unref(folder);
  } else if (g_strcmp0(signal, "NotificationClosed") == 0) {
    guint32 id = 0;
    guint32 reason = 0;
    g_variant_get(parameters, "(uu)", &id, &reason);
    // Drops the entry so that the map keeps no folders of closed notices; erasing an unknown id
    // does nothing.
    folders.erase(id);
  }
}

void listen_once(GDBusConnection* bus) {
  static bool listening = false;
  if (listening) return;
  listening = true;
  g_dbus_connection_signal_subscribe(bus, kService, kInterface, nullptr, kPath, nullptr,
                                     G_DBUS_SIGNAL_FLAGS_NONE, &on_signal, nullptr, nullptr);
}

void on_notified(GObject* source, GAsyncResult* result, gpointer data) {
  auto* folder = static_cast<std::string*>(data);
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply == nullptr) {
    g_printerr("ardoxa: notification non affichée : %s\n", error->message);
    g_error_free(error);
  } else {
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    if (!folder->empty()) shown_folders()[id] = *folder;
    g_variant_unref(reply);
  }
  delete folder;
}

// Sends the notice once the service's capabilities are known: the body is
// escaped as markup only for a service that reads markup.
void on_capabilities(GObject* source, GAsyncResult* result, gpointer data) {
  auto* notice = static_cast<Notice*>(data);
  auto* bus = G_DBUS_CONNECTION(source);
  // The error is ignored: without a reply the notice is still sent, with its body as plain text.
  GVariant* reply = g_dbus_connection_call_finish(bus, result, nullptr);
  bool markup = false;
  if (reply != nullptr) {
    GVariantIter* capabilities = nullptr;
    const gchar* capability = nullptr;
    g_variant_get(reply, "(as)", &capabilities);
    while (g_variant_iter_next(capabilities, "&s", &capability)) {
      if (g_strcmp0(capability, "body-markup") == 0) markup = true;
    }
    g_variant_iter_free(capabilities);
    g_variant_unref(reply);
  }
  // With markup, "a&b.pdf" is sent as "a&amp;b.pdf"; unescaped, the service could misread the
  // name.
  gchar* body =
      markup ? g_markup_escape_text(notice->body.c_str(), -1) : g_strdup(notice->body.c_str());

  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  if (!notice->folder.empty()) {
    // Actions are pairs: the key that comes back in ActionInvoked, then the label shown to the
    // user.
    g_variant_builder_add(&actions, "s", kOpenFolder);
    g_variant_builder_add(&actions, "s", "Ouvrir le dossier");
  }
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  const std::string desktop_entry(kIdentity.application_id);
  g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                        g_variant_new_string(desktop_entry.c_str()));
  // Subscribed before Notify is sent, so that no click or closing goes unheard.
  listen_once(bus);
  // The 0 asks for a new notification instead of replacing one, and -1 leaves the display time to
  // the service. g_variant_new consumes both builders and copies the strings.
  g_dbus_connection_call(
      bus, kService, kPath, kInterface, "Notify",
      g_variant_new("(susssasa{sv}i)", std::string(kIdentity.product_name).c_str(), 0u,
                    notice->folder.empty() ? "dialog-error" : "folder-download",
                    notice->title.c_str(), body, &actions, &hints, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &on_notified,
      new std::string(notice->folder));
  g_free(body);
  delete notice;
}

void send(Notice notice) {
  GDBusConnection* bus = session_bus();
  if (bus == nullptr) return;
  g_dbus_connection_call(bus, kService, kPath, kInterface, "GetCapabilities", nullptr,
                         G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
                         &on_capabilities, new Notice(std::move(notice)));
}

}  // namespace

void notice_download_saved(const std::string& path) {
  gchar* name = g_path_get_basename(path.c_str());
  gchar* folder = g_path_get_dirname(path.c_str());
  std::printf("Fichier enregistré : %s\n", path.c_str());
  std::fflush(stdout);
  // The Notice copies both strings, so they can be freed right after.
  send({"Fichier enregistré", std::string(name) + "\n" + folder, folder});
  g_free(name);
  g_free(folder);
}

void notice_download_failed(const std::string& name) {
  std::printf("Fichier non enregistré : %s\n", name.c_str());
  std::fflush(stdout);
  send({"Fichier non enregistré", name, ""});
}

}  // namespace ardoxa
