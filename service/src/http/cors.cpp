/*
 * Decides which cross-origin headers an answer carries, from a fixed list of origins that must
 * match exactly. A preflight starts from the same headers as an ordinary answer and, for a listed
 * origin, adds the methods, the accepted part of the requested headers and a cache time. The
 * functions share no mutable state, so they can be called in any order.
 */
#include "http/cors.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::cors {

namespace {

constexpr std::array<std::string_view, 3> kOrigins = {
    "ardoxa://localhost", "http://127.0.0.1:1420", "http://localhost:1420"};

std::string lower_trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t");
  return rules::LowerAscii(text.substr(begin, end - begin + 1));
}

bool allowed_header(const std::string& name) {
  if (name == "authorization" || name == "content-type") return true;
  if (name.size() <= 2 || name.rfind("x-", 0) != 0) return false;
  // The unsigned char parameter matters: std::isalnum is undefined for the negative values a plain
  // char can hold.
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

}  // namespace

bool allowed_origin(std::string_view origin) {
  return std::find(kOrigins.begin(), kOrigins.end(), origin) != kOrigins.end();
}

Headers answer_headers(std::string_view origin) {
  // Vary goes out even to a refused origin, since the answer depends on Origin and a cache must
  // not reuse it for another.
  if (!allowed_origin(origin)) return {{"Vary", "Origin"}};
  return {{"Access-Control-Allow-Origin", std::string(origin)},
          {"Vary", "Origin"},
          {"Access-Control-Expose-Headers", "retry-after, content-disposition"}};
}

Headers preflight_headers(std::string_view origin, std::string_view requested_headers,
                          bool private_network) {
  Headers headers = answer_headers(origin);
  if (!allowed_origin(origin)) return headers;
  std::string allowed;
  size_t start = 0;
  while (start <= requested_headers.size()) {
    size_t comma = requested_headers.find(',', start);
    // Ending the last item at the size puts start one past it, which stops the loop.
    // "Authorization, Cookie, X-Trace" gives "authorization, x-trace".
    if (comma == std::string_view::npos) comma = requested_headers.size();
    const std::string name = lower_trimmed(requested_headers.substr(start, comma - start));
    if (!name.empty() && allowed_header(name)) {
      if (!allowed.empty()) allowed += ", ";
      allowed += name;
    }
    start = comma + 1;
  }
  headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
  if (!allowed.empty()) headers.emplace_back("Access-Control-Allow-Headers", allowed);
  headers.emplace_back("Access-Control-Max-Age", "600");
  if (private_network) headers.emplace_back("Access-Control-Allow-Private-Network", "true");
  return headers;
}

}  // namespace ardoxa::cors
