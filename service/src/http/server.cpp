#include "http/server.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <iostream>
#include <thread>

#include "clock/iso_time.h"
#include "http/api_error.h"
#include "http/loopback_host.h"
#include "http/connection_drop.h"
#include "http/cors.h"
#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa {

namespace {

constexpr size_t kLargestRequestBody = 32 * 1024 * 1024;
constexpr std::array<std::string_view, 7> kKnownMethods = {"GET",    "HEAD",    "POST", "PUT",
                                                          "DELETE", "OPTIONS", "PATCH"};

Reply error_reply(const ApiError& error) {
  Reply reply = Reply::object(error_body(error.code()), error.status());
  if (error.retry_after_seconds()) {
    reply.headers.emplace_back("Retry-After", std::to_string(*error.retry_after_seconds()));
  }
  return reply;
}

bool token_characters(std::string_view token) {
  return !token.empty() && token.size() <= 256 &&
         std::all_of(token.begin(), token.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '+' ||
                  c == '/' || c == '=';
         });
}

}  // namespace

nlohmann::json error_body(const std::string& code) { return nlohmann::json{{"error", code}}; }

// cpp-httplib's server, with access to its listening socket so that the
// accept backlog can be raised above the library's built-in 5.
class HttpServer::Listener : public httplib::Server {
public:
  void raise_backlog() {
    const auto socket = svr_sock_.load();
    if (socket != INVALID_SOCKET) ::listen(socket, SOMAXCONN);
  }
};

HttpServer::HttpServer(const Router& router, const Clock& clock, ServerHooks hooks, int threads)
    : router_(router), clock_(clock), hooks_(std::move(hooks)), server_(std::make_unique<Listener>()) {
  auto& server = *server_;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  server.set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(10000);
  server.set_payload_max_length(kLargestRequestBody);
  server.set_read_timeout(30);
  server.set_write_timeout(30);

  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  };
  server.Get(".*", handler);
  server.Post(".*", handler);
  server.Put(".*", handler);
  server.Patch(".*", handler);
  server.Delete(".*", handler);
  server.Options(".*", handler);

  // Requests refused by the library itself (bad request line, unknown method,
  // oversized body) still answer JSON with a code.
  server.set_error_handler(httplib::Server::HandlerWithResponse(
      [this](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        std::string code = "ERREUR";
        if (response.status == 400) {
          const bool known = std::find(kKnownMethods.begin(), kKnownMethods.end(), request.method) !=
                             kKnownMethods.end();
          if (known) {
            code = "REQUETE_INVALIDE";
          } else {
            response.status = 404;
            code = "INTROUVABLE";
          }
        } else if (response.status == 404) {
          code = "INTROUVABLE";
        } else if (response.status == 413) {
          code = "TROP_GROS";
        }
        write(Reply::object(error_body(code), response.status), request, response);
        return httplib::Server::HandlerResponse::Handled;
      }));
  server.set_exception_handler(
      [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        write(Reply::object(error_body("ERREUR"), 500), request, response);
      });
}

HttpServer::~HttpServer() { stop(); }

int HttpServer::bind(int port) {
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ > 0) server_->raise_backlog();
  return port_;
}

bool HttpServer::run() { return server_->listen_after_bind(); }

void HttpServer::stop() {
  stopping_ = true;
  server_->stop();
  // Idle keep-alive connections would otherwise hold their worker (and so the
  // shutdown) until their timeout.
  if (port_ > 0) close_idle_connections(port_, -1);
}

void HttpServer::wait_ms(long long ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!stopping_ && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void HttpServer::handle(const httplib::Request& request, httplib::Response& response) {
  Reply reply;
  bool drop = false;
  try {
    reply = dispatch(request, drop);
  } catch (const ApiError& error) {
    reply = error_reply(error);
  } catch (const std::exception& error) {
    std::cerr << "erreur sur " << request.method << ' ' << request.path << " : " << error.what() << std::endl;
    reply = Reply::object(error_body("ERREUR"), 500);
  }
  if (drop && drop_connection(request.local_port, request.remote_port)) {
    response.status = 500;
    return;
  }
  if (drop) reply = Reply::object(error_body("ERREUR"), 500);
  write(std::move(reply), request, response);
}

Reply HttpServer::dispatch(const httplib::Request& request, bool& drop) {
  if (!loopback_host(request.get_header_value("Host"))) throw ApiError(403, "HOTE_REFUSE");
  const std::string method = request.method == "HEAD" ? "GET" : request.method;
  if (method == "OPTIONS") return preflight(request);

  const Router::Match match = router_.match(method, request.path);
  if (!match.route) throw not_found();
  const Route& route = *match.route;

  std::optional<InjectedAnswer> injected;
  if (hooks_.injected_answer) {
    injected = hooks_.injected_answer(route.operation);
    for (size_t i = 0; !injected && i < route.aliases.size(); ++i) injected = hooks_.injected_answer(route.aliases[i]);
  }
  if (injected) {
    if (injected->hold_ms > 0) wait_ms(injected->hold_ms);
    if (injected->status == 0) {
      drop = true;
      return Reply::no_content();
    }
    throw ApiError(injected->status, injected->code, injected->retry_after_seconds);
  }
  if (!route.options.holds_itself && hooks_.hold_point) {
    hooks_.hold_point(route.operation);
    for (const std::string& alias : route.aliases) hooks_.hold_point(alias);
  }

  std::optional<Identity> identity;
  if (route.access != Access::Public) {
    identity = authenticate(request);
    if (!identity) throw invalid_session();
    if (route.access == Access::Owner && !identity->is_owner()) throw owner_only();
  }
  RequestContext context(request, match.params, std::move(identity), route.options.max_body);
  return route.handler(context);
}

Reply HttpServer::preflight(const httplib::Request& request) const {
  Reply reply = Reply::no_content();
  reply.headers = cors::preflight_headers(
      request.get_header_value("Origin"), request.get_header_value("Access-Control-Request-Headers"),
      request.get_header_value("Access-Control-Request-Private-Network") == "true");
  return reply;
}

std::optional<Identity> HttpServer::authenticate(const httplib::Request& request) const {
  const std::string header = request.get_header_value("Authorization");
  if (header.size() < 7) return std::nullopt;
  if (rules::LowerAscii(std::string_view(header).substr(0, 7)) != "bearer ") return std::nullopt;
  std::string token = header.substr(7);
  while (!token.empty() && token.front() == ' ') token.erase(token.begin());
  while (!token.empty() && token.back() == ' ') token.pop_back();
  if (!token_characters(token) || !hooks_.authenticate) return std::nullopt;
  return hooks_.authenticate(token);
}

void HttpServer::write(Reply reply, const httplib::Request& request, httplib::Response& response) const {
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name.c_str(), value);
  if (reply.json) {
    nlohmann::json& body = *reply.json;
    if (body.is_object()) body["serverTime"] = iso_utc(clock_.now());
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json; charset=utf-8");
  } else if (reply.status != 204 && !reply.content_type.empty()) {
    response.set_content(reply.bytes, reply.content_type.c_str());
  }
  if (request.method != "OPTIONS") {
    for (const auto& [name, value] : cors::answer_headers(request.get_header_value("Origin"))) {
      response.set_header(name.c_str(), value);
    }
  }
  if (hooks_.one_answer_per_connection && hooks_.one_answer_per_connection()) {
    response.set_header("Connection", "close");
  }
}

}  // namespace ardoxa
