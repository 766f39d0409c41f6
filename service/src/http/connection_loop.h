// The connections of the server, on one thread that waits on all of them at
// once (epoll): it accepts, reads each request to its end with the request
// reader's limits, hands complete requests to the worker threads and writes
// their answers back, in order, one request at a time per connection (so
// pipelined requests are answered in the order they came). A connection that
// is slow or idle costs a descriptor and a buffer, never a thread:
//   - the headers of a request must arrive within `header_timeout` of its
//     first byte; a connection waiting for its next request is closed after
//     `idle_timeout`; a body or an answer that makes no progress for
//     `transfer_timeout` ends the connection;
//   - a connection serves at most `requests_per_connection` requests;
//   - beyond `most_connections` open at once, a newcomer is answered 503
//     TROP_DE_CONNEXIONS and closed at once.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "http/http_request.h"
#include "http/http_response.h"
#include "http/request_reader.h"
#include "http/worker_pool.h"

namespace ardoxa {

struct ConnectionLimits {
  size_t most_connections = 512;
  std::chrono::milliseconds header_timeout{5000};
  std::chrono::milliseconds idle_timeout{5000};
  std::chrono::milliseconds transfer_timeout{10000};
  size_t requests_per_connection = 1000;
  RequestLimits request;
};

class ConnectionLoop {
public:
  // Runs on a worker thread for each complete request.
  using Handler = std::function<HttpResponse(HttpRequest&)>;
  // The answer to a request the reader refused (or that took too long),
  // given what was read of it.
  using RefusalAnswer = std::function<HttpResponse(const Refusal&, const HttpRequest& partial)>;

  ConnectionLoop(Handler handler, RefusalAnswer refusal_answer, WorkerPool& workers, ConnectionLimits limits);
  ~ConnectionLoop();
  ConnectionLoop(const ConnectionLoop&) = delete;
  ConnectionLoop& operator=(const ConnectionLoop&) = delete;

  // Binds to 127.0.0.1; port 0 picks a free port. Returns the port, or -1.
  int bind(int port);
  // Serves until stop(); returns false when it could not serve.
  bool run();
  // Stops accepting, lets the requests being handled finish and be answered
  // (for a few seconds at most), closes everything and makes run() return.
  void stop();

  // Closes the connections that wait for their next request, except the one
  // named; returns when they are closed.
  void close_idle_connections(std::uint64_t except_connection);

private:
  struct Connection;
  struct Finished {
    std::uint64_t connection;
    HttpResponse response;
    bool keep_alive;
    bool head;
  };

  void wake();
  void accept_all();
  void refuse_connection(int fd);
  void on_event(Connection& connection, std::uint32_t events);
  void read_from(Connection& connection);
  void advance(Connection& connection);
  void answer_refusal(Connection& connection, const Refusal& refusal);
  void queue_answer(Connection& connection, const HttpResponse& response, bool keep_alive, bool head);
  void write_to(Connection& connection);
  void after_written(Connection& connection);
  void watch(Connection& connection, std::uint32_t events);
  void close(Connection& connection);
  void take_finished();
  void run_commands();
  void check_deadlines();
  bool drained() const;

  Handler handler_;
  RefusalAnswer refusal_answer_;
  WorkerPool& workers_;
  ConnectionLimits limits_;
  int listen_fd_ = -1;
  int epoll_fd_ = -1;
  int wake_fd_ = -1;
  int port_ = -1;
  // Out of descriptors: accepting waits a moment rather than spin.
  std::optional<std::chrono::steady_clock::time_point> accept_paused_until_;
  std::uint64_t next_id_ = 1;
  std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;

  std::mutex mutex_;  // guards finished_ and commands_
  std::vector<Finished> finished_;
  std::vector<std::function<void()>> commands_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> running_{false};
};

}  // namespace ardoxa
