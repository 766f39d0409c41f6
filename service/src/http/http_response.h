// One HTTP answer as the server writes it on the connection.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ardoxa {

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Close the connection once this answer is written.
  bool close = false;
  // Write nothing at all and close the connection: the client gets no answer.
  bool drop = false;
};

// The bytes of the answer: status line, headers (with Content-Length, and
// Connection: close when the connection ends after it), then the body unless
// it answers a HEAD request.
std::string serialize(const HttpResponse& response, bool keep_alive, bool head);

// "HTTP/1.1 100 Continue", for a client that waits for it before its body.
inline constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace ardoxa
