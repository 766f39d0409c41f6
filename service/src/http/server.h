// The HTTP server: cpp-httplib bound to the loopback interface, every request
// going through one dispatcher (CORS, route, development failures, session,
// handler, errors as JSON).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <httplib.h>

#include "clock/clock.h"
#include "http/identity.h"
#include "http/reply.h"
#include "http/router.h"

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
  // True while every answer should close its connection (see dev/failures.h).
  std::function<bool()> one_answer_per_connection;
};

class HttpServer {
public:
  HttpServer(const Router& router, const Clock& clock, ServerHooks hooks, int threads);
  ~HttpServer();

  // Binds to 127.0.0.1; port 0 picks a free port. Returns the port, or -1.
  int bind(int port);
  // Serves until stop(); returns false when serving failed.
  bool run();
  void stop();
  int port() const { return port_; }

private:
  class Listener;

  void handle(const httplib::Request& request, httplib::Response& response);
  Reply dispatch(const httplib::Request& request, bool& drop);
  Reply preflight(const httplib::Request& request) const;
  void write(Reply reply, const httplib::Request& request, httplib::Response& response) const;
  std::optional<Identity> authenticate(const httplib::Request& request) const;
  void wait_ms(long long ms) const;

  const Router& router_;
  const Clock& clock_;
  ServerHooks hooks_;
  std::unique_ptr<Listener> server_;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
};

// The JSON text of an error answer body.
nlohmann::json error_body(const std::string& code);

}  // namespace ardoxa
