// The development service put together: the store, the domain modules, the
// development endpoints and the HTTP server.
#pragma once

#include <iostream>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

#include "app/command_line.h"
#include "app/services.h"
#include "dev/failures.h"
#include "domains/domain_module.h"
#include "http/router.h"
#include "http/server.h"
#include "store/data_directory.h"

namespace ardoxa {

inline constexpr const char* kDatabaseFileName = "ardoxa-devservice.sqlite3";

class App {
public:
  struct Options {
    Settings settings;
    // The most requests handled at once (each on its own worker thread).
    int threads = 64;
    // Deadlines and limits of the connections (tests shorten them).
    ConnectionLimits connections;
    std::ostream* out = &std::cout;
  };

  // Opens (or creates) the data, brings its schema up to date, seeds and
  // binds the port; throws when any of it fails (StartRefused, with one
  // French sentence naming the file, when the data cannot be trusted).
  explicit App(Options options);
  ~App();

  int port() const { return server_->port(); }
  // Serves until stop().
  bool run();
  void stop();

  Clock& clock() { return clock_; }
  Mailbox& mailbox() { return mailbox_; }
  Database& database() { return database_; }

private:
  Options options_;
  DataFile data_file_;
  std::string code_secret_;
  Clock clock_;
  Database database_;
  Mailbox mailbox_;
  Holds holds_;
  Failures failures_;
  Services services_;
  Router router_;
  std::unique_ptr<HttpServer> server_;
  std::mutex background_mutex_;
  std::vector<std::unique_ptr<BackgroundWork>> background_;
};

}  // namespace ardoxa
