/*
 * Keeps the routes in the order they were added, finds the one a request reaches, and gives its
 * handler a view of that request. Patterns are cut into segments once, in add; match cuts the path
 * the same way, so the two compare index by index. RequestContext only refers to the request,
 * which must outlive it. A Match points into the route list, so adding a route afterwards can
 * leave it dangling.
 */
#include "http/router.h"

#include <algorithm>

#include "ardoxa/rules/validation/unicode_text.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> segments;
  // No leading slash gives no segments. A trailing slash gives an empty last one, so /a/ has two
  // segments and does not match /a.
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

std::vector<PatternSegment> pattern_segments(std::string_view pattern) {
  std::vector<PatternSegment> segments;
  for (std::string& text : split_path(pattern)) {
    // The parameter must end the segment: export.{format} gives the literal "export." and the name
    // "format" (15 - 7 - 2 = 6 characters). A bare {} stays literal.
    const size_t open = text.size() >= 3 && text.back() == '}' ? text.find('{') : std::string::npos;
    if (open == std::string::npos) {
      segments.push_back({std::move(text), std::nullopt});
    } else {
      segments.push_back({text.substr(0, open), text.substr(open + 1, text.size() - open - 2)});
    }
  }
  return segments;
}

}  // namespace

RequestContext::RequestContext(const HttpRequest& request,
                               std::map<std::string, std::string> path_params,
                               std::optional<Identity> identity, size_t max_body)
    : request_(request), path_params_(std::move(path_params)), identity_(std::move(identity)),
      max_body_(max_body) {}

const std::string& RequestContext::path_param(const std::string& name) const {
  // at() throws std::out_of_range for a name that the pattern does not declare.
  return path_params_.at(name);
}

std::optional<std::string> RequestContext::query(const std::string& name) const {
  return request_.query_value(name);
}

const Identity& RequestContext::identity() const {
  if (!identity_) throw invalid_session();
  return *identity_;
}

JsonBody RequestContext::body() const {
  const std::string& text = request_.body;
  if (!text.empty() || request_.has_header("Content-Type")) {
    std::string type = rules::LowerAscii(request_.header("Content-Type"));
    // Parameters are cut off, so application/json; charset=utf-8 is accepted.
    type = type.substr(0, type.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return c == ' ' || c == '\t'; }),
               type.end());
    if (type != "application/json") throw ApiError(415, "TYPE_DE_CONTENU");
  }
  if (text.size() > max_body_) throw refused("CORPS_TROP_GROS");
  return JsonBody::parse(text);
}

const std::string& RequestContext::raw_body() const {
  if (request_.body.size() > max_body_) throw ApiError(413, "TROP_GROS");
  return request_.body;
}

void Router::add(std::string method, std::string pattern, std::string operation, Access access,
                 Handler handler, RouteOptions options) {
  // pattern is copied rather than moved because the segments are still computed from it
  // afterwards.
  Route route{std::move(method), pattern, std::move(operation), access, std::move(handler), options,
              pattern_segments(pattern), {}};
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
      const PatternSegment& pattern = route.segments[i];
      const std::string& segment = segments[i];
      if (!pattern.param) {
        matches = pattern.literal == segment;
        literals += matches;
      } else if (segment.size() > pattern.literal.size() && segment.starts_with(pattern.literal)) {
        // The segment must be longer than the prefix, so a parameter is never empty: "export."
        // alone does not match export.{format}.
        params[*pattern.param] = segment.substr(pattern.literal.size());
      } else {
        matches = false;
      }
    }
    // Strictly more literals are needed to replace a match, so the first route added wins a tie.
    // For /a/new, the pattern /a/new scores 2 and /a/{id} scores 1; a prefix before a parameter
    // adds nothing.
    if (matches && literals > best_literals) {
      best_literals = literals;
      best.route = &route;
      best.params = std::move(params);
    }
  }
  return best;
}

// Call it after the real routes are added: a planned route placed first would win the tie against
// a later one with the same pattern. Patterns are compared as text, so /a/{id} and /a/{key} count
// as different.
void Router::add_planned(const std::string& method, const std::string& pattern, const std::string& operation) {
  for (Route& route : routes_) {
    if (route.answers_to(operation)) return;
    if (route.method == method && route.pattern == pattern) {
      route.aliases.push_back(operation);
      return;
    }
  }
  // Public, so that the 404 comes without asking for a token first.
  add(method, pattern, operation, Access::Public, [](RequestContext&) -> Reply { throw not_found(); });
}

bool Router::has_operation(std::string_view operation) const {
  return std::any_of(routes_.begin(), routes_.end(),
                     [&](const Route& route) { return route.answers_to(operation); });
}

bool Route::answers_to(std::string_view name) const {
  return operation == name || std::find(aliases.begin(), aliases.end(), name) != aliases.end();
}

}  // namespace ardoxa
