// ardoxa-devservice: the local stand-in of the Ardoxa service.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <iostream>
#include <thread>

#include "app/app.h"

int main(int argc, char** argv) {
  const ardoxa::ParsedCommandLine parsed =
      ardoxa::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    std::cout << ardoxa::kUsage;
    return 0;
  }
  if (!parsed.settings) {
    std::cerr << parsed.error << "\n" << ardoxa::kUsage;
    return 2;
  }

  // SIGINT and SIGTERM are taken by one thread, which stops the server; every
  // other thread (started after this) inherits the blocked mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    ardoxa::App::Options options;
    options.settings = *parsed.settings;
    ardoxa::App app(options);
    std::atomic<bool> signalled{false};
    std::thread watcher([&] {
      int received = 0;
      sigwait(&stop_signals, &received);
      signalled = true;
      app.stop();
    });
    const bool served = app.run();
    // When serving ended by itself, wake the watcher so that it finishes.
    if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    std::cout << "Service arrêté." << std::endl;
    return served ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "ardoxa-devservice : " << error.what() << std::endl;
    return 1;
  }
}
