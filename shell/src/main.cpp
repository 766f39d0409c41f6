// Ardoxa desktop shell: one window with the system web view showing the web
// user interface, served from assets embedded in this executable.

#include <cstdio>
#include <memory>
#include <string>

#include <gtk/gtk.h>

#include "app/app_context.h"
#include "app/context_thread.h"
#include "assets/embedded_assets.h"
#include "window/shell_app.h"

namespace {

constexpr int kContextFailureStatus = 101;

}  // namespace

int main(int argc, char** argv) {
  // The context is large: it is built on a worker thread with a big stack
  // while this thread, which must run the event loop, waits.
  ardoxa::AppContextResult built;
  const std::string thread_error = ardoxa::run_on_worker([&built] {
    built = ardoxa::build_app_context(ardoxa::embedded::assets(), ardoxa::embedded::policy());
  });
  if (!thread_error.empty()) built.error = "worker thread: " + thread_error;
  if (!built.context) {
    std::fprintf(stderr, "ardoxa: impossible de construire le contexte de l'application : %s\n",
                 built.error.c_str());
    return kContextFailureStatus;
  }

  const std::string product(built.context->identity.product_name);
  g_set_prgname("ardoxa");
  g_set_application_name(product.c_str());
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = g_getenv("DISPLAY");
    const char* wayland = g_getenv("WAYLAND_DISPLAY");
    std::string where = "DISPLAY et WAYLAND_DISPLAY vides";
    if (display != nullptr && *display != 0) {
      where = std::string("DISPLAY=") + display;
    } else if (wayland != nullptr && *wayland != 0) {
      where = std::string("WAYLAND_DISPLAY=") + wayland;
    }
    std::fprintf(stderr,
                 "Impossible de démarrer l'application Ardoxa : aucun affichage graphique "
                 "accessible (%s)\n",
                 where.c_str());
    return 1;
  }
  gdk_set_program_class(product.c_str());

  ardoxa::ShellApp shell(*built.context);
  return shell.run();
}
