// The HTTP server: our own connection loop (http/connection_loop.h) on the
// loopback interface, and one dispatcher for every request (compressed body,
// CORS, range, route, development failures and holds, session, handler,
// errors as JSON).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "http/connection_loop.h"
#include "http/identity.h"
#include "http/reply.h"
#include "http/router.h"
#include "http/worker_pool.h"

namespace ardoxa {

// A failure the development service was told to produce instead of an answer.
struct InjectedAnswer {
  int status = 500;  // 0: no answer at all, the connection is dropped
  std::string code = "ERREUR";
  std::optional<long long> retry_after_seconds;
  long long hold_ms = 0;  // wait this long first
};

struct ServerHooks {
  std::function<std::optional<Identity>(const std::string& token)> authenticate;
  std::function<std::optional<InjectedAnswer>(const std::string& operation)> injected_answer;
  std::function<void(const std::string& operation)> hold_point;
  // Waits `ms` before an injected failure answers.
  std::function<void(long long ms)> injected_wait;
  // True while every answer should close its connection (see dev/failures.h).
  std::function<bool()> one_answer_per_connection;
};

class HttpServer {
public:
  // `threads`: the most worker threads that run handlers at once.
  HttpServer(const Router& router, const Clock& clock, ServerHooks hooks, int threads,
             ConnectionLimits limits = {});
  ~HttpServer();

  // Binds to 127.0.0.1; port 0 picks a free port. Returns the port, or -1.
  int bind(int port);
  // Serves until stop(); returns false when serving failed.
  bool run();
  void stop();
  int port() const { return port_; }

  // Closes the idle keep-alive connections other than the one named.
  void close_idle_connections(std::uint64_t except_connection);

private:
  HttpResponse handle(HttpRequest& request);
  Reply dispatch(const HttpRequest& request, bool& drop);
  Reply preflight(const HttpRequest& request) const;
  HttpResponse write(Reply reply, const HttpRequest& request) const;
  HttpResponse refusal(const Refusal& refusal, const HttpRequest& partial) const;
  std::optional<Identity> authenticate(const HttpRequest& request) const;

  const Router& router_;
  const Clock& clock_;
  ServerHooks hooks_;
  WorkerPool workers_;
  std::unique_ptr<ConnectionLoop> loop_;
  int port_ = -1;
};

// The JSON text of an error answer body.
nlohmann::json error_body(const std::string& code);

}  // namespace ardoxa
