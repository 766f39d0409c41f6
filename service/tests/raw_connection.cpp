/*
 * Sends bytes to the test service exactly as given and cuts its answers out of a growing receive
 * buffer. The socket is read in fill() alone; answer() and closed_within() loop over it until a
 * deadline. answer() removes just the bytes of one answer, so pipelined answers stay buffered for
 * the next call. Once recv() reports the end or an error, ended_ stays set and no further read is
 * tried.
 */
#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace ardoxa::testing {

namespace {

std::string lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

}  // namespace

std::string RawAnswer::header(const std::string& lower_case_name) const {
  const auto found = headers.find(lower_case_name);
  return found == headers.end() ? std::string() : found->second;
}

std::string RawAnswer::error() const {
  // With exceptions off, a body that is not JSON becomes a discarded value, which is no object, so
  // the result is empty.
  const auto value = nlohmann::json::parse(body, nullptr, false);
  return value.is_object() && value.contains("error") && value["error"].is_string()
             ? value["error"].get<std::string>()
             : std::string();
}

RawConnection::RawConnection(int port, const std::string& from) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ >= 0 && !from.empty()) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    // sin_port stays 0, so the system picks the local port and just the address is imposed.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
  size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // The kernel may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL makes a write to
    // a closed peer return an error instead of raising SIGPIPE, which would end the test process.
    const ssize_t count = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return false;
    sent += static_cast<size_t>(count);
  }
  return fd_ >= 0;
}

bool RawConnection::fill(std::chrono::steady_clock::time_point until) {
  if (ended_ || fd_ < 0) return false;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  pollfd wanted{fd_, POLLIN, 0};
  // A timeout returns false without setting ended_: callers tell silence from a close by that
  // flag.
  if (left.count() <= 0 || poll(&wanted, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[65536];
  const ssize_t count = recv(fd_, chunk, sizeof chunk, 0);
  if (count <= 0) {
    ended_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<size_t>(count));
  return true;
}

bool RawConnection::readable() {
  if (!buffer_.empty() || ended_) return true;
  pollfd wanted{fd_, POLLIN, 0};
  return fd_ >= 0 && poll(&wanted, 1, 0) > 0;
}

RawAnswer RawConnection::answer(std::chrono::milliseconds patience, bool to_head) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (true) {
    const size_t head_end = buffer_.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      RawAnswer answer;
      const std::string head = buffer_.substr(0, head_end);
      // In "HTTP/1.1 200 OK" the status starts at offset 9 and is 3 characters long.
      answer.status = std::atoi(head.substr(9, 3).c_str());
      size_t line_start = head.find("\r\n");
      while (line_start != std::string::npos) {
        const size_t next = head.find("\r\n", line_start + 2);
        // The last header line has no line break after it within head, so it runs to the end.
        const std::string line = head.substr(
            line_start + 2, next == std::string::npos ? std::string::npos : next - line_start - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
          const size_t value = line.find_first_not_of(' ', colon + 1);
          answer.headers.emplace(lower(line.substr(0, colon)),
                                 value == std::string::npos ? std::string() : line.substr(value));
        }
        line_start = next;
      }
      const std::string length = answer.header("content-length");
      const size_t body_length = (length.empty() || to_head) ? 0 : std::strtoull(length.c_str(), nullptr, 10);
      // The 4 is the blank line's "\r\n\r\n": with head_end 100 and a length of 20, 124 bytes must
      // be there.
      while (buffer_.size() < head_end + 4 + body_length) {
        if (!fill(until)) return {};
      }
      answer.body = buffer_.substr(head_end + 4, body_length);
      buffer_.erase(0, head_end + 4 + body_length);
      return answer;
    }
    if (!fill(until)) return {};
  }
}

bool RawConnection::closed_within(std::chrono::milliseconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (!ended_) {
    // fill() also returns false when the end arrives, so ended_ decides whether this was the
    // deadline.
    if (!fill(until) && !ended_) return false;
    buffer_.clear();
  }
  return true;
}

}  // namespace ardoxa::testing
