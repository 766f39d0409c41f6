#include "http/router.h"

#include <algorithm>

#include "http/api_error.h"

namespace ardoxa {

namespace {

std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> segments;
  if (path.empty() || path.front() != '/') return segments;
  size_t start = 1;
  while (true) {
    const size_t slash = path.find('/', start);
    segments.emplace_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                               : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return segments;
}

bool is_param(const std::string& segment) {
  return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

RequestContext::RequestContext(const httplib::Request& request,
                               std::map<std::string, std::string> path_params,
                               std::optional<Identity> identity, size_t max_body)
    : request_(request), path_params_(std::move(path_params)), identity_(std::move(identity)),
      max_body_(max_body) {}

const std::string& RequestContext::path_param(const std::string& name) const {
  return path_params_.at(name);
}

std::optional<std::string> RequestContext::query(const std::string& name) const {
  if (!request_.has_param(name.c_str())) return std::nullopt;
  return request_.get_param_value(name.c_str());
}

const Identity& RequestContext::identity() const {
  if (!identity_) throw invalid_session();
  return *identity_;
}

JsonBody RequestContext::body() const {
  const std::string& text = request_.body;
  if (text.size() > max_body_) throw refused("CORPS_TROP_GROS");
  if (!text.empty()) {
    std::string type = lower(request_.get_header_value("Content-Type"));
    type = type.substr(0, type.find(';'));
    type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
    if (type != "application/json") throw ApiError(415, "TYPE_DE_CONTENU");
  }
  return JsonBody::parse(text);
}

void Router::add(std::string method, std::string pattern, std::string operation, Access access,
                 Handler handler, RouteOptions options) {
  Route route{std::move(method), pattern, std::move(operation), access, std::move(handler), options,
              split_path(pattern)};
  routes_.push_back(std::move(route));
}

Router::Match Router::match(std::string_view method, std::string_view path) const {
  const std::vector<std::string> segments = split_path(path);
  Match best;
  int best_literals = -1;
  for (const Route& route : routes_) {
    if (route.method != method || route.segments.size() != segments.size()) continue;
    std::map<std::string, std::string> params;
    int literals = 0;
    bool matches = true;
    for (size_t i = 0; i < segments.size() && matches; ++i) {
      if (is_param(route.segments[i])) {
        if (segments[i].empty()) matches = false;
        else params[route.segments[i].substr(1, route.segments[i].size() - 2)] = segments[i];
      } else if (route.segments[i] == segments[i]) {
        ++literals;
      } else {
        matches = false;
      }
    }
    if (matches && literals > best_literals) {
      best_literals = literals;
      best.route = &route;
      best.params = std::move(params);
    }
  }
  return best;
}

bool Router::has_operation(std::string_view operation) const {
  return std::any_of(routes_.begin(), routes_.end(),
                     [&](const Route& route) { return route.operation == operation; });
}

}  // namespace ardoxa
