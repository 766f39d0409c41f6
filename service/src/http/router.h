// The route table: method, path pattern with {name} segments (or a literal
// prefix then {name}, as in export.{format}), the operation
// name callers know it by, who may call it, and its handler. Domains add
// their routes at start-up; the server asks the router which one a request
// reaches.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/http_request.h"
#include "http/identity.h"
#include "http/json_body.h"
#include "http/reply.h"

namespace ardoxa {

enum class Access {
  Public,   // no token needed
  Session,  // any signed-in user
  Owner,    // the organisation's owner (role ADMIN)
};

// Largest JSON body a route accepts unless it says otherwise.
inline constexpr size_t kDefaultJsonBodyLimit = 64 * 1024;

struct RouteOptions {
  size_t max_body = kDefaultJsonBodyLimit;
  // The handler calls the development hold point itself, at the moment that
  // matters to it, instead of before it runs.
  bool holds_itself = false;
};

class RequestContext {
public:
  RequestContext(const HttpRequest& request, std::map<std::string, std::string> path_params,
                 std::optional<Identity> identity, size_t max_body);

  const HttpRequest& request() const { return request_; }
  const std::string& path_param(const std::string& name) const;
  std::optional<std::string> query(const std::string& name) const;

  // The signed-in caller; only valid on Session and Owner routes.
  const Identity& identity() const;

  // The body as JSON: 415 TYPE_DE_CONTENU when a body, or a content type,
  // is there and the type is not application/json (multipart included); 400
  // over the route's size limit or when it is not a JSON object.
  JsonBody body() const;

  // The body as raw bytes, for the routes that receive a file: 413 TROP_GROS
  // over the route's size limit. The route checks the content type itself.
  const std::string& raw_body() const;

private:
  const HttpRequest& request_;
  std::map<std::string, std::string> path_params_;
  std::optional<Identity> identity_;
  size_t max_body_;
};

using Handler = std::function<Reply(RequestContext&)>;

// One segment of a route pattern, read once when the route is added.
struct PatternSegment {
  std::string literal;               // the whole segment, or what comes before {name}
  std::optional<std::string> param;  // the name of a {name} segment
};

struct Route {
  std::string method;
  std::string pattern;
  std::string operation;
  Access access;
  Handler handler;
  RouteOptions options;
  std::vector<PatternSegment> segments;
  // Other operations travelling on the same method and path.
  std::vector<std::string> aliases;

  bool answers_to(std::string_view name) const;
};

class Router {
public:
  void add(std::string method, std::string pattern, std::string operation, Access access, Handler handler,
           RouteOptions options = {});
  // Makes an operation known before any module serves it: it answers 404.
  // Added to the existing route when one has the same method and path.
  void add_planned(const std::string& method, const std::string& pattern, const std::string& operation);

  struct Match {
    const Route* route = nullptr;
    std::map<std::string, std::string> params;
  };
  // The route for this method and path, preferring literal segments over
  // {name} segments; none when nothing matches.
  Match match(std::string_view method, std::string_view path) const;

  bool has_operation(std::string_view operation) const;
  const std::vector<Route>& routes() const { return routes_; }

private:
  std::vector<Route> routes_;
};

}  // namespace ardoxa
