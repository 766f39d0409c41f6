/*
 * Follows each download of a web context from start to end. on_download_started attaches a
 * DownloadState and connects three handlers: the destination handler reserves an empty file and
 * points WebKit at it, the failure handler removes that file, and the finish handler reports
 * success. The state belongs to the download object and is deleted with it.
 */
#include "window/downloads.h"

#include <string>

#include <glib/gstdio.h>

#include "downloads/download_folder.h"
#include "downloads/download_name.h"
#include "window/download_notice.h"

namespace ardoxa {
namespace {

// What the shell knows of one download, kept on the download object.
struct DownloadState {
  std::string asked;     // the name the page gave
  std::string reserved;  // the file created for it, empty before
  // Set by on_failed so that on_finished reports nothing.
  bool failed = false;
};

constexpr char kStateKey[] = "ardoxa-download";

DownloadState* state_of(WebKitDownload* download) {
  return static_cast<DownloadState*>(g_object_get_data(G_OBJECT(download), kStateKey));
}

void remove_reserved(DownloadState* state) {
  if (!state->reserved.empty()) g_unlink(state->reserved.c_str());
  // Cleared so that a second call can't delete a later file of the same name.
  state->reserved.clear();
}

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer) {
  DownloadState* state = state_of(download);
  // Stored before anything can fail, because on_failed builds its notice from it.
  state->asked = suggested != nullptr ? suggested : "";
  const std::string folder = user_download_folder();
  const std::string path =
      folder.empty()
          ? std::string()
          : reserve_free_name(folder, safe_download_name(state->asked), create_exclusive);
  if (path.empty()) {
    // Cancelling makes WebKit emit "failed", so on_failed tells the user that nothing was saved.
    webkit_download_cancel(download);
    return TRUE;
  }
  state->reserved = path;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  // The reserved file is the shell's own: the download replaces it.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer) {
  DownloadState* state = state_of(download);
  state->failed = true;
  remove_reserved(state);
  g_printerr("ardoxa: téléchargement échoué : %s\n", error != nullptr ? error->message : "");
  // If the download fails before a name was suggested, `asked` is empty and the notice says
  // "fichier".
  notice_download_failed(safe_download_name(state->asked));
}

// Emitted after "failed" too.
void on_finished(WebKitDownload* download, gpointer) {
  DownloadState* state = state_of(download);
  if (state->failed || state->reserved.empty()) return;
  notice_download_saved(state->reserved);
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  // Attached before the handlers are connected, since each of them uses the state without a null
  // check.
  g_object_set_data_full(G_OBJECT(download), kStateKey, new DownloadState(),
                         [](gpointer data) { delete static_cast<DownloadState*>(data); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(&on_decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(&on_failed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(&on_finished), nullptr);
}

}  // namespace

void handle_downloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(&on_download_started), nullptr);
}

}  // namespace ardoxa
