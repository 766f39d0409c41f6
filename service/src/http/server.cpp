/*
 * Answers the requests that the connection loop has read. handle decodes the body, dispatch finds
 * and runs the route, and write turns the Reply into an HttpResponse with the server time and the
 * CORS headers. Failures travel as exceptions up to handle, which makes each a JSON error, so
 * errors and normal answers leave through the same write. Requests that were refused before they
 * were complete go through refusal instead, without touching the router.
 */
#include "http/server.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "ardoxa/rules/validation/unicode_text.h"
#include "clock/iso_time.h"
#include "http/api_error.h"
#include "http/body_decoding.h"
#include "http/cors.h"
#include "http/loopback_host.h"
#include "store/database.h"

namespace ardoxa {

namespace {

Reply error_reply(const ApiError& error) {
  Reply reply = Reply::object(error_body(error.code()), error.status());
  if (error.retry_after_seconds()) {
    reply.headers.emplace_back("Retry-After", std::to_string(*error.retry_after_seconds()));
  }
  return reply;
}

bool token_characters(std::string_view token) {
  // Text that is empty, over 256 bytes or outside these characters never reaches the authenticate
  // hook.
  return !token.empty() && token.size() <= 256 &&
         std::all_of(token.begin(), token.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '+' || c == '/' ||
                  c == '=';
         });
}

}  // namespace

nlohmann::json error_body(const std::string& code) { return nlohmann::json{{"error", code}}; }

HttpServer::HttpServer(const Router& router, const Clock& clock, ServerHooks hooks, int threads,
                       ConnectionLimits limits)
    : router_(router), clock_(clock), hooks_(std::move(hooks)), workers_(static_cast<size_t>(threads)) {
  // The callbacks capture this, so the server must stay at the same address while the loop exists.
  loop_ = std::make_unique<ConnectionLoop>(
      [this](HttpRequest& request) { return handle(request); },
      [this](const Refusal& refused, const HttpRequest& partial) { return refusal(refused, partial); },
      workers_, limits);
}

HttpServer::~HttpServer() {
  stop();
  // Handlers still running refer to the loop: they end before it goes.
  workers_.stop();
}

int HttpServer::bind(int port) {
  port_ = loop_->bind(port);
  return port_;
}

bool HttpServer::run() { return loop_->run(); }

void HttpServer::stop() { loop_->stop(); }

void HttpServer::close_idle_connections(std::uint64_t except_connection) {
  loop_->close_idle_connections(except_connection);
}

HttpResponse HttpServer::handle(HttpRequest& request) {
  Reply reply;
  bool drop = false;
  try {
    // Decoding is inside the try so that whatever it throws is answered like a failure of the
    // route itself.
    decode_body(request, kLargestRequestBody);
    reply = dispatch(request, drop);
  } catch (const ApiError& error) {
    reply = error_reply(error);
  } catch (const StoreError& error) {
    // A full disk rolls the write back whole; the service goes on, and the
    // same request succeeds once there is room again.
    std::cerr << "erreur sur " << request.method << ' ' << request.path << " : " << error.what() << std::endl;
    reply = Reply::object(error_body(error.full() ? "DISQUE_PLEIN" : "ERREUR"), error.full() ? 507 : 500);
  } catch (const std::exception& error) {
    // The details go to the log; the client receives only the general code.
    std::cerr << "erreur sur " << request.method << ' ' << request.path << " : " << error.what() << std::endl;
    reply = Reply::object(error_body("ERREUR"), 500);
  }
  // A dropped request skips write: the response carries nothing but the drop flag.
  if (drop) {
    HttpResponse dropped;
    dropped.drop = true;
    return dropped;
  }
  return write(std::move(reply), request);
}

Reply HttpServer::dispatch(const HttpRequest& request, bool& drop) {
  // Checked before anything else in dispatch, so even a preflight sent to a foreign host name is
  // refused.
  if (!loopback_host(request.header("Host"))) throw ApiError(403, "HOTE_REFUSE");
  // HEAD is matched as GET, so routes need no separate entry for it.
  const std::string method = request.method == "HEAD" ? "GET" : request.method;
  // Browsers send preflights without the token, so they are answered for any path before routing
  // and authentication.
  if (method == "OPTIONS") return preflight(request);
  // No route answers part of a resource: asking for a range is refused
  // rather than answered whole or cut.
  if (request.has_header("Range")) throw ApiError(416, "PLAGE_REFUSEE");

  const Router::Match match = router_.match(method, request.path);
  if (!match.route) throw not_found();
  const Route& route = *match.route;

  std::optional<InjectedAnswer> injected;
  if (hooks_.injected_answer) {
    // The route's own operation is asked first, then its aliases in order, until one has an answer
    // to inject.
    injected = hooks_.injected_answer(route.operation);
    for (size_t i = 0; !injected && i < route.aliases.size(); ++i)
      injected = hooks_.injected_answer(route.aliases[i]);
  }
  if (injected) {
    // The wait comes before the outcome, so a dropped connection can be delayed as well as an
    // error.
    if (injected->hold_ms > 0 && hooks_.injected_wait) hooks_.injected_wait(injected->hold_ms);
    // Status 0 asks for no answer at all: drop makes handle discard the reply, and the 204
    // returned here only fills the return value.
    if (injected->status == 0) {
      drop = true;
      return Reply::no_content();
    }
    throw ApiError(injected->status, injected->code, injected->retry_after_seconds);
  }
  // The hold comes before authentication, so the caller's session is looked up after the wait, as
  // it stands then.
  if (!route.options.holds_itself && hooks_.hold_point) {
    hooks_.hold_point(route.operation);
    for (const std::string& alias : route.aliases) hooks_.hold_point(alias);
  }

  std::optional<Identity> identity;
  // On a public route the identity stays empty even when a token was sent, so a handler calling
  // identity() there gets the invalid session error.
  if (route.access != Access::Public) {
    identity = authenticate(request);
    if (!identity) throw invalid_session();
    if (route.access == Access::Owner && !identity->is_owner()) throw owner_only();
  }
  // The context lives for this call only and refers to the request, so a handler must not keep it.
  RequestContext context(request, match.params, std::move(identity), route.options.max_body);
  return route.handler(context);
}

Reply HttpServer::preflight(const HttpRequest& request) const {
  Reply reply = Reply::no_content();
  reply.headers =
      cors::preflight_headers(request.header("Origin"), request.header("Access-Control-Request-Headers"),
                              request.header("Access-Control-Request-Private-Network") == "true");
  return reply;
}

// A missing header, another scheme and a malformed token all give nullopt, so dispatch answers
// them alike.
std::optional<Identity> HttpServer::authenticate(const HttpRequest& request) const {
  const std::string header = request.header("Authorization");
  if (header.size() < 7) return std::nullopt;
  // The scheme and its space take 7 characters and are compared in lower case: "BEARER x" yields
  // the token x.
  if (rules::LowerAscii(std::string_view(header).substr(0, 7)) != "bearer ") return std::nullopt;
  std::string token = header.substr(7);
  while (!token.empty() && token.front() == ' ') token.erase(token.begin());
  while (!token.empty() && token.back() == ' ') token.pop_back();
  // Without an authenticate hook nobody can be signed in, and Session and Owner routes refuse
  // everyone.
  if (!token_characters(token) || !hooks_.authenticate) return std::nullopt;
  return hooks_.authenticate(token);
}

HttpResponse HttpServer::write(Reply reply, const HttpRequest& request) const {
  HttpResponse response;
  response.status = reply.status;
  response.headers = std::move(reply.headers);
  if (reply.json) {
    nlohmann::json& body = *reply.json;
    // Only an object can take a key; on an array this would throw. A serverTime set by the handler
    // is overwritten.
    if (body.is_object()) body["serverTime"] = iso_utc(clock_.now());
    // Invalid UTF-8 is replaced with U+FFFD. The default mode would throw, and handle calls write
    // outside its try.
    response.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  } else if (reply.status != 204 && !reply.content_type.empty()) {
    response.body = std::move(reply.bytes);
    response.headers.emplace_back("Content-Type", reply.content_type);
  }
  response.headers.emplace_back("Accept-Ranges", "none");
  // A preflight gets its own CORS headers in preflight(), so none are added here.
  if (request.method != "OPTIONS") {
    for (auto& header : cors::answer_headers(request.header("Origin")))
      response.headers.push_back(std::move(header));
  }
  if (hooks_.one_answer_per_connection && hooks_.one_answer_per_connection()) response.close = true;
  return response;
}

HttpResponse HttpServer::refusal(const Refusal& refused, const HttpRequest& partial) const {
  Reply reply = Reply::object(error_body(refused.code), refused.status);
  if (refused.status == 503) reply.headers.emplace_back("Retry-After", "1");
  // partial supplies the Origin if the headers were read before the refusal.
  HttpResponse response = write(std::move(reply), partial);
  // Where the next request would begin is unknown after a refusal, so the connection ends with
  // this answer.
  response.close = true;
  return response;
}

}  // namespace ardoxa
