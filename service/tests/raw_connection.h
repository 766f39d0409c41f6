// A TCP connection to the test service driven byte by byte, for what an HTTP
// client library would never send: broken framing, oversized heads,
// pipelined requests, slow or idle connections.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace ardoxa::testing {

struct RawAnswer {
  int status = 0;                                   // 0: the connection ended (or stayed silent) first
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::string body;

  std::string header(const std::string& lower_case_name) const;
  std::string error() const;  // the JSON body's `error`
};

class RawConnection {
public:
  // From 127.0.0.1, or from another loopback address (127.0.0.2, ...) to
  // look like another client.
  explicit RawConnection(int port, const std::string& from = "");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False when the service closed the connection meanwhile.
  bool send(const std::string& bytes);
  // The next answer, waiting at most `patience` for it; the answer to a HEAD
  // request has no body whatever its Content-Length says.
  RawAnswer answer(std::chrono::milliseconds patience = std::chrono::seconds(10), bool head = false);
  // True when the service closes the connection within `patience` (what it
  // sends first is read and dropped).
  bool closed_within(std::chrono::milliseconds patience);
  // True when an answer (or the end) is already there.
  bool readable();

private:
  bool fill(std::chrono::steady_clock::time_point until);

  int fd_ = -1;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace ardoxa::testing
