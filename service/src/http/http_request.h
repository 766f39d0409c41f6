// One HTTP request as the server read it: the request line, the headers
// (names compared without regard to case), the body as received (decoded when
// it came compressed), and where it came from.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ardoxa {

struct CaseInsensitiveLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};

using HeaderMap = std::multimap<std::string, std::string, CaseInsensitiveLess>;

struct HttpRequest {
  std::string method;
  std::string target;   // as sent: path and query
  std::string version;  // "HTTP/1.1" or "HTTP/1.0"
  HeaderMap headers;
  std::string body;

  // Filled from the target by split_target().
  std::string path;  // percent-decoded
  std::multimap<std::string, std::string> query;

  std::string remote_address;
  int remote_port = 0;
  // The connection the request came on, for the server's own bookkeeping.
  std::uint64_t connection_id = 0;

  bool has_header(std::string_view name) const;
  size_t header_count(std::string_view name) const;
  // The first value of the header; empty when absent.
  std::string header(std::string_view name) const;

  // The first value of the query parameter, if any.
  std::optional<std::string> query_value(const std::string& name) const;
};

// Splits `request.target` into the decoded path and the query parameters
// (`+` is a space there, and %XX sequences are decoded; an invalid sequence is
// kept as it is).
void split_target(HttpRequest& request);

// Whether the connection stays open after the answer: HTTP/1.1 unless the
// client said `Connection: close`, HTTP/1.0 only when it asked for keep-alive.
bool wants_keep_alive(const HttpRequest& request);

}  // namespace ardoxa
