/*
 * Turns the raw parts of a request into what callers look up: a decoded path, query parameters,
 * headers found without regard to case, and whether the connection persists. split_target must run
 * once target is set and before path or query is read, since nothing else here fills them. The
 * header lookups rely on the ordering of the header map, so they work without it.
 */
#include "http/http_request.h"

#include <algorithm>

#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decoded(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must lie inside the text, so a trailing "%4" is copied as it stands.
    if (c == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // The decoded byte skips the plus rule below and is not decoded again: %2B stays a plus,
        // and %2541 becomes %41.
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += plus_is_space && c == '+' ? ' ' : c;
  }
  return out;
}

// True when the comma-separated header value holds `token` (any case).
bool has_token(std::string_view value, std::string_view token) {
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(',', start);
    if (end == std::string_view::npos) end = value.size();
    std::string_view item = value.substr(start, end - start);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    // Only the item is lowered, so token must be given in lower case.
    if (rules::LowerAscii(item) == token) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Lowers ASCII letters only, which keeps the order of the map independent of the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) < lower(y);
  });
}

bool HttpRequest::has_header(std::string_view name) const { return headers.find(name) != headers.end(); }

size_t HttpRequest::header_count(std::string_view name) const { return headers.count(name); }

std::string HttpRequest::header(std::string_view name) const {
  const auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

std::optional<std::string> HttpRequest::query_value(const std::string& name) const {
  const auto found = query.find(name);
  if (found == query.end()) return std::nullopt;
  return found->second;
}

void split_target(HttpRequest& request) {
  const std::string_view target = request.target;
  const size_t question = target.find('?');
  // Splitting comes before decoding, so %3F in the path or %26 in a value does not act as a
  // separator. "/a%20b?x=1&y" gives the path "/a b", x as "1" and y as an empty value.
  request.path = percent_decoded(target.substr(0, question), false);
  request.query.clear();
  if (question == std::string_view::npos) return;
  std::string_view rest = target.substr(question + 1);
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    if (!pair.empty()) {
      const size_t equals = pair.find('=');
      const std::string_view key = pair.substr(0, equals);
      const std::string_view value =
          equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
      request.query.emplace(percent_decoded(key, true), percent_decoded(value, true));
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
}

bool wants_keep_alive(const HttpRequest& request) {
  bool close = false;
  bool keep_alive = false;
  for (auto [it, end] = request.headers.equal_range("Connection"); it != end; ++it) {
    close = close || has_token(it->second, "close");
    keep_alive = keep_alive || has_token(it->second, "keep-alive");
  }
  // A close wins over keep-alive, even when the two come in separate Connection headers.
  if (close) return false;
  return request.version == "HTTP/1.1" || keep_alive;
}

}  // namespace ardoxa
