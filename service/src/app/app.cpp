/*
 * Assembles the service and controls its start and stop. The constructor checks the data file,
 * migrates the database, registers routes, creates the server, binds the port, seeds on request
 * and starts background work, in that order. After that, run hands control to the server and stop
 * takes things down again.
 */
#include "app/app.h"

#include <stdexcept>

#include "crypto/installation_secret.h"
#include "dev/dev_routes.h"
#include "domains/domain_module.h"
#include "domains/session/sessions.h"
#include "http/operation_table.h"
#include "seed/demo_seed.h"
#include "store/integrity.h"
#include "store/migrations.h"

namespace ardoxa {

namespace {

// The data file, once its directory is ready and, when it exists already,
// once it has passed the integrity check.
DataFile checked_data_file(const std::string& data_dir) {
  DataFile file = prepare_data_directory(data_dir, kDatabaseFileName);
  if (!file.is_new) check_integrity(file.path);
  return file;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever this list says: options_
// must come before data_file_, and data_file_ before database_. If the body throws, the destructor
// does not run, so stop is not called.
App::App(Options options)
    : options_(std::move(options)),
      data_file_(checked_data_file(options_.settings.data_dir)),
      code_secret_(installation_secret(options_.settings.data_dir)),
      database_(data_file_.path, data_file_.is_new),
      mailbox_(clock_, *options_.out),
      services_{database_, clock_, mailbox_, holds_, code_secret_} {
  const std::vector<DomainModule>& modules = domain_modules();
  std::vector<ModuleSchema> schemas;
  // Stores a pointer to the module's own migrations, which is why the loop takes a reference and
  // not a copy.
  for (const DomainModule& module : modules) schemas.push_back({module.name, &module.migrations});
  migrate(database_, schemas);

  for (const DomainModule& module : modules) module.add_routes(router_, services_);
  // The server is created further down, so the callback looks it up when called and does nothing
  // while there is none.
  add_dev_routes(router_, services_, failures_, [this](std::uint64_t except_connection) {
    if (server_) server_->close_idle_connections(except_connection);
  });
  for (const PlannedRoute& planned : operation_table()) {
    router_.add_planned(planned.method, planned.pattern, planned.operation);
  }

  ServerHooks hooks;
  hooks.authenticate = [this](const std::string& token) {
    const TimePoint now = clock_.now();
    auto connection = database_.connection();
    return sessions::authenticate(*connection, token, now);
  };
  hooks.injected_answer = [this](const std::string& operation) { return failures_.take(operation); };
  hooks.hold_point = [this](const std::string& operation) { holds_.wait(operation); };
  hooks.injected_wait = [this](long long ms) { holds_.pause(std::chrono::milliseconds(ms)); };
  hooks.one_answer_per_connection = [this] { return failures_.drop_armed(); };
  server_ = std::make_unique<HttpServer>(router_, clock_, std::move(hooks), options_.threads, options_.connections);

  if (server_->bind(options_.settings.port) < 0) {
    throw std::runtime_error("impossible d'écouter sur 127.0.0.1:" + std::to_string(options_.settings.port));
  }
  *options_.out << "Ardoxa (service de développement) sur http://127.0.0.1:" << server_->port()
                << " ; données : " << database_.path() << std::endl;
  // Seeding waits until the port is bound, so a failed bind adds no demo data, and it is finished
  // before background work starts.
  if (options_.settings.seed == "demo") seed_demo(services_, modules, *options_.out);
  for (const DomainModule& module : modules) {
    if (module.start_background) background_.push_back(module.start_background(services_));
  }
}

// Calls stop even if it was called before, so each step in it has to bear being repeated.
App::~App() { stop(); }

bool App::run() { return server_->run(); }

void App::stop() {
  {
    // The background work stops first, so that nothing is carried out while
    // the service goes away.
    std::lock_guard lock(background_mutex_);
    background_.clear();
  }
  // Requests held by the hold_point hook are let go before the server is told to stop.
  holds_.release_all();
  server_->stop();
}

}  // namespace ardoxa
