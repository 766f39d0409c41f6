/*
 * Serves HTTP connections from a single epoll thread and leaves the handling of requests to a
 * worker pool. Bytes go through read_from and advance to a worker; its answer returns by
 * finished_, and take_finished, queue_answer and write_to send it, after which the connection
 * reads again or lingers and closes. While run is active, connections_ belongs to its thread;
 * others go through finished_ and commands_ under mutex_, then wake the loop by its eventfd. bind
 * must succeed before run.
 */
#include "http/connection_loop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <optional>

namespace ardoxa {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Epoll keys are connection ids, counted upwards from next_id_; the two highest values are set
// aside for the eventfd and the listening socket.
constexpr std::uint64_t kWakeKey = ~std::uint64_t{0};
constexpr std::uint64_t kListenKey = ~std::uint64_t{0} - 1;
constexpr size_t kReadChunk = 64 * 1024;
// Reads per readiness event, so that one busy connection does not starve the others.
constexpr int kReadsPerEvent = 16;
// How long a closing connection is read (and what it sends dropped) so that
// the client gets the answer before the connection ends.
constexpr std::chrono::milliseconds kLingerTime(2000);
// After stop, requests being handled and answers being written get this long to finish.
constexpr std::chrono::milliseconds kStopGrace(5000);
// Also the epoll_wait timeout, so deadlines are checked even when no event arrives.
constexpr std::chrono::milliseconds kDeadlineCheck(100);

// Room for every connection, the data file's descriptors and the rest.
void raise_descriptor_limit(size_t connections) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  // For example, 1000 connections ask for 3024 descriptors.
  const rlim_t wanted = static_cast<rlim_t>(connections) * 2 + 1024;
  if (limit.rlim_cur >= wanted) return;
  // The soft limit can go no higher than the hard one without privileges, so the request is capped
  // there.
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

// State of one accepted socket. A worker is given the id and never the object, so an answer that
// comes back late cannot reach a destroyed connection.
struct ConnectionLoop::Connection {
  enum class Phase {
    Reading,  // reading a request (or waiting for the next one)
    Working,  // a worker handles the request; the socket is not watched
    Writing,  // writing the answer
    Closing,  // the last answer is written; reading what is left until the client closes
  };

  Connection(std::uint64_t id, int fd, RequestLimits limits) : id(id), fd(fd), reader(limits) {}

  std::uint64_t id;
  int fd;
  std::string remote_address;
  int remote_port = 0;
  RequestReader reader;
  std::string input;
  // Can hold an unsent part of the interim Continue answer as well as a final answer.
  std::string output;
  // How much of output is already sent; both are reset together once everything is out.
  size_t written = 0;
  Phase phase = Phase::Reading;
  bool close_after = false;
  size_t served = 0;
  // Tells whether request_start belongs to the current request; cleared when that request goes to
  // a worker.
  bool timing_request = false;
  SteadyClock::time_point since;          // waiting for a request, or closing, since
  SteadyClock::time_point request_start;  // first byte of the current request
  SteadyClock::time_point last_progress;  // last byte read or written
  std::uint32_t watched = 0;              // epoll events; 0: not in the epoll set
};

ConnectionLoop::ConnectionLoop(Handler handler, RefusalAnswer refusal_answer, WorkerPool& workers,
                               ConnectionLimits limits)
    : handler_(std::move(handler)),
      refusal_answer_(std::move(refusal_answer)),
      workers_(workers),
      limits_(limits) {
  epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
  // Non-blocking, so neither wake nor the loop's read of it can hang.
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kWakeKey;
  epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd_, &event);
}

ConnectionLoop::~ConnectionLoop() {
  // Connection does not close its descriptor itself, so any that remain are closed here.
  for (auto& [id, connection] : connections_) ::close(connection->fd);
  if (listen_fd_ >= 0) ::close(listen_fd_);
  ::close(wake_fd_);
  ::close(epoll_fd_);
}

int ConnectionLoop::bind(int port) {
  raise_descriptor_limit(limits_.most_connections);
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return -1;
  int yes = 1;
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  // Listens on the loopback address only, so other machines cannot connect.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // getsockname reads the port back: when port is 0 the kernel picks one, and that number is
  // returned.
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listen_fd_, SOMAXCONN) != 0 ||
      getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(listen_fd_);
    // Resetting to -1 makes run return false and keeps the destructor from closing the descriptor
    // again.
    listen_fd_ = -1;
    return -1;
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kListenKey;
  epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, listen_fd_, &event);
  port_ = ntohs(address.sin_port);
  return port_;
}

void ConnectionLoop::wake() {
  const std::uint64_t one = 1;
  // The result can be ignored: if the counter is full the eventfd is already readable, and the
  // loop wakes anyway.
  [[maybe_unused]] const ssize_t ignored = ::write(wake_fd_, &one, sizeof one);
}

void ConnectionLoop::stop() {
  // Set before waking, so that the loop finds the flag when it comes round.
  stopping_ = true;
  wake();
}

bool ConnectionLoop::run() {
  if (listen_fd_ < 0) return false;
  running_ = true;
  std::vector<epoll_event> events(256);
  auto last_check = SteadyClock::now();
  std::optional<SteadyClock::time_point> stop_by;
  while (true) {
    // stop_by doubles as the mark that this block has run, so the listener is closed once.
    if (stopping_ && !stop_by) {
      epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, listen_fd_, nullptr);
      ::close(listen_fd_);
      listen_fd_ = -1;
      stop_by = SteadyClock::now() + kStopGrace;
      // Ids are gathered first because close erases from connections_, which would invalidate the
      // iterator of the loop below.
      std::vector<std::uint64_t> ending;
      for (auto& [id, connection] : connections_) {
        if (connection->phase == Connection::Phase::Reading ||
            connection->phase == Connection::Phase::Closing) {
          ending.push_back(id);
        }
      }
      for (std::uint64_t id : ending) close(*connections_.at(id));
    }
    if (stop_by && (drained() || SteadyClock::now() >= *stop_by)) break;

    const int count = epoll_wait(epoll_fd_, events.data(), static_cast<int>(events.size()),
                                 static_cast<int>(kDeadlineCheck.count()));
    // After EINTR count is -1, so the event loop below is skipped and the rest of the pass still
    // runs.
    if (count < 0 && errno != EINTR) {
      std::cerr << "epoll_wait : " << errno << std::endl;
      break;
    }
    for (int i = 0; i < count; ++i) {
      // Connections are looked up by id, so an event for one that is already gone is ignored.
      const std::uint64_t key = events[i].data.u64;
      if (key == kWakeKey) {
        // Reading resets the counter; otherwise the eventfd would stay ready and the loop would
        // spin.
        std::uint64_t value = 0;
        [[maybe_unused]] const ssize_t ignored = ::read(wake_fd_, &value, sizeof value);
      } else if (key == kListenKey) {
        if (listen_fd_ >= 0) accept_all();
      } else if (auto found = connections_.find(key); found != connections_.end()) {
        on_event(*found->second, events[i].events);
      }
    }
    take_finished();
    run_commands();
    if (SteadyClock::now() - last_check >= kDeadlineCheck) {
      check_deadlines();
      last_check = SteadyClock::now();
    }
  }
  std::vector<std::uint64_t> ids;
  for (auto& [id, connection] : connections_) ids.push_back(id);
  for (std::uint64_t id : ids) close(*connections_.at(id));
  // Cleared before the last run_commands, so later calls to close_idle_connections return at once.
  running_ = false;
  run_commands();  // nobody waits forever on a command
  return true;
}

// True when no connection is still owed an answer; those reading or lingering do not hold up the
// stop.
bool ConnectionLoop::drained() const {
  return std::none_of(connections_.begin(), connections_.end(), [](const auto& entry) {
    const Connection::Phase phase = entry.second->phase;
    return phase == Connection::Phase::Working || phase == Connection::Phase::Writing;
  });
}

void ConnectionLoop::accept_all() {
  while (true) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    const int fd =
        accept4(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // ECONNABORTED means that this client left while queued; the next one may be fine.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The backlog keeps the newcomers until descriptors are free again.
        epoll_event paused{};
        paused.data.u64 = kListenKey;
        // events is 0 here, which silences the listener. It would otherwise be reported ready on
        // each pass while no descriptor is free; check_deadlines turns it on again.
        epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, listen_fd_, &paused);
        accept_paused_until_ = SteadyClock::now() + kDeadlineCheck;
      }
      return;
    }
    // At the limit a newcomer is still accepted, so that it gets a 503 instead of waiting in the
    // backlog.
    if (connections_.size() >= limits_.most_connections) {
      refuse_connection(fd);
      continue;
    }
    int yes = 1;
    // Sends small answers at once instead of holding them back to be merged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto connection = std::make_unique<Connection>(next_id_++, fd, limits_.request);
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
      inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text);
      connection->remote_port = ntohs(ipv4.sin_port);
    }
    connection->remote_address = text;
    connection->since = connection->last_progress = SteadyClock::now();
    // The reference stays valid after the move, since only the unique_ptr moves and not the object
    // on the heap.
    Connection& added = *connection;
    connections_.emplace(added.id, std::move(connection));
    watch(added, EPOLLIN);
  }
}

void ConnectionLoop::refuse_connection(int fd) {
  char ignored[4096];
  // Closing with unread input would send a reset that could cost the client its answer. The socket
  // is non-blocking, so this ends when nothing is waiting.
  while (recv(fd, ignored, sizeof ignored, 0) > 0) {
  }
  HttpResponse response = refusal_answer_({503, "TROP_DE_CONNEXIONS"}, HttpRequest());
  const std::string bytes = serialize(response, false, false);
  [[maybe_unused]] const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  shutdown(fd, SHUT_WR);
  ::close(fd);
}

void ConnectionLoop::watch(Connection& connection, std::uint32_t events) {
  if (events == connection.watched) return;
  epoll_event event{};
  event.events = events;
  event.data.u64 = connection.id;
  // Removed from the set instead of given an empty mask, because epoll reports EPOLLERR and
  // EPOLLHUP even when not asked for.
  if (events == 0) {
    epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, connection.fd, nullptr);
  } else {
    epoll_ctl(epoll_fd_, connection.watched == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, connection.fd, &event);
  }
  connection.watched = events;
}

// Destroys the connection, so the reference is dead on return. Callers that go on afterwards save
// the id first and look it up again.
void ConnectionLoop::close(Connection& connection) {
  if (connection.watched != 0) epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, connection.fd, nullptr);
  ::close(connection.fd);
  connections_.erase(connection.id);
}

void ConnectionLoop::on_event(Connection& connection, std::uint32_t events) {
  if (events & EPOLLERR) {
    close(connection);
    return;
  }
  if (connection.phase == Connection::Phase::Closing) {
    char ignored[kReadChunk];
    // Drops at most 16 reads of 64 KiB, or 1 MiB, per event; epoll reports the socket again if
    // more is waiting.
    for (int i = 0; i < kReadsPerEvent; ++i) {
      const ssize_t count = recv(connection.fd, ignored, sizeof ignored, 0);
      if (count > 0) continue;
      // Nothing more for now: the connection stays until the client closes or kLingerTime runs
      // out.
      if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
      close(connection);
      return;
    }
    return;
  }
  // A hang-up while writing shows as a failed send.
  if ((events & (EPOLLOUT | EPOLLHUP)) && !connection.output.empty()) {
    const std::uint64_t id = connection.id;
    write_to(connection);
    if (!connections_.contains(id)) return;
  }
  // The phase is tested after write_to because finishing an answer can already have moved the
  // connection on to Working or Closing.
  if ((events & (EPOLLIN | EPOLLHUP)) && connection.phase == Connection::Phase::Reading)
    read_from(connection);
}

void ConnectionLoop::read_from(Connection& connection) {
  char buffer[kReadChunk];
  // Stops once advance has handed over a request, so further input stays in the kernel and slows
  // the client down.
  for (int i = 0; i < kReadsPerEvent && connection.phase == Connection::Phase::Reading; ++i) {
    const ssize_t count = recv(connection.fd, buffer, sizeof buffer, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EAGAIN) return;
    if (count <= 0) {
      // The client went away (or failed) before a whole request came.
      close(connection);
      return;
    }
    connection.input.append(buffer, static_cast<size_t>(count));
    connection.last_progress = SteadyClock::now();
    const std::uint64_t id = connection.id;
    advance(connection);
    if (!connections_.contains(id)) return;
  }
}

// Moves a connection in Reading forward with what input holds: refuses, waits for more, or passes
// a complete request to a worker. It may close the connection.
void ConnectionLoop::advance(Connection& connection) {
  const RequestReader::Progress progress = connection.reader.read(connection.input);
  // Set once per request, so sending a header byte by byte does not extend header_timeout.
  if (!connection.timing_request && connection.reader.started()) {
    connection.timing_request = true;
    connection.request_start = SteadyClock::now();
  }
  if (progress == RequestReader::Progress::Refused) {
    answer_refusal(connection, connection.reader.refusal());
    return;
  }
  if (progress == RequestReader::Progress::NeedMore) {
    if (connection.reader.expects_continue()) {
      // Noted before writing, so the interim answer goes out once. write_to then sets the events
      // to watch itself.
      connection.reader.continue_sent();
      connection.output += kContinue;
      write_to(connection);
      return;
    }
    // EPOLLOUT stays on while part of the interim answer is unsent.
    watch(connection, EPOLLIN | (connection.output.empty() ? 0u : static_cast<std::uint32_t>(EPOLLOUT)));
    return;
  }

  HttpRequest request = connection.reader.take();
  split_target(request);
  request.remote_address = connection.remote_address;
  request.remote_port = connection.remote_port;
  request.connection_id = connection.id;
  ++connection.served;
  // served already counts this request: with a limit of 100, the hundredth is answered with
  // keep_alive false.
  const bool keep_alive =
      wants_keep_alive(request) && connection.served < limits_.requests_per_connection && !stopping_;
  // Read now because the request is moved into the task below.
  const bool head = request.method == "HEAD";
  connection.phase = Connection::Phase::Working;
  connection.timing_request = false;
  // Unwatched while the worker runs, so a pipelined request waits its turn and answers keep their
  // order.
  watch(connection, 0);
  // Runs on a worker thread, so it takes copies and the id and leaves the connection itself alone.
  workers_.submit([this, id = connection.id, request = std::move(request), keep_alive, head]() mutable {
    HttpResponse response;
    try {
      response = handler_(request);
    } catch (const std::exception& error) {
      std::cerr << "erreur de traitement : " << error.what() << std::endl;
      // A throwing handler still gives an answer; without one the connection would stay in
      // Working, which no deadline ends.
      response = refusal_answer_({500, "ERREUR"}, request);
    }
    {
      std::lock_guard lock(mutex_);
      // Queued before wake, or the loop could wake, find nothing and go back to waiting.
      finished_.push_back({id, std::move(response), keep_alive, head});
    }
    wake();
  });
}

void ConnectionLoop::answer_refusal(Connection& connection, const Refusal& refusal) {
  // The connection ends after a refusal, since the reader did not get to the end of a request and
  // the next one has no known start.
  queue_answer(connection, refusal_answer_(refusal, connection.reader.partial()), false, false);
}

void ConnectionLoop::queue_answer(Connection& connection, const HttpResponse& response, bool keep_alive,
                                  bool head) {
  // Decided again here because the handler may ask for a close, or a stop may have begun, since
  // the request was taken.
  keep_alive = keep_alive && !response.close && !stopping_;
  // Appended, not assigned, as an unsent part of the interim answer may still be in front.
  connection.output += serialize(response, keep_alive, head);
  connection.close_after = !keep_alive;
  // Set before write_to, which looks at the phase to decide what follows a complete write.
  connection.phase = Connection::Phase::Writing;
  connection.last_progress = SteadyClock::now();
  write_to(connection);
}

void ConnectionLoop::write_to(Connection& connection) {
  while (connection.written < connection.output.size()) {
    // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE that would
    // end the process.
    const ssize_t count = send(connection.fd, connection.output.data() + connection.written,
                               connection.output.size() - connection.written, MSG_NOSIGNAL);
    if (count > 0) {
      connection.written += static_cast<size_t>(count);
      connection.last_progress = SteadyClock::now();
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EAGAIN) {
      const bool reading = connection.phase == Connection::Phase::Reading;
      // The socket's buffer is full: wait until it is writable, and keep reading if this was only
      // an interim answer.
      watch(connection, EPOLLOUT | (reading ? EPOLLIN : 0u));
      return;
    }
    close(connection);
    return;
  }
  connection.output.clear();
  connection.written = 0;
  if (connection.phase == Connection::Phase::Writing) {
    after_written(connection);
  } else if (connection.phase == Connection::Phase::Reading) {
    watch(connection, EPOLLIN);
  }
}

void ConnectionLoop::after_written(Connection& connection) {
  if (connection.close_after) {
    // The client reads the answer, then sees the end; what it still sends
    // meanwhile is read and dropped, so that no reset cuts the answer short.
    shutdown(connection.fd, SHUT_WR);
    connection.phase = Connection::Phase::Closing;
    connection.since = SteadyClock::now();
    watch(connection, EPOLLIN);
    return;
  }
  connection.phase = Connection::Phase::Reading;
  // The idle timeout runs from the end of the answer, not from the previous request.
  connection.since = SteadyClock::now();
  // Bytes already moved into input raise no epoll event, so without this call that request would
  // wait for more data.
  advance(connection);  // a pipelined request may be waiting already
}

void ConnectionLoop::take_finished() {
  std::vector<Finished> finished;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short: answers are written without holding up the workers.
    finished.swap(finished_);
  }
  for (Finished& done : finished) {
    const auto found = connections_.find(done.connection);
    // The answer is dropped if its connection no longer exists.
    if (found == connections_.end()) continue;
    Connection& connection = *found->second;
    // Ends the connection without sending a byte of the answer.
    if (done.response.drop) {
      shutdown(connection.fd, SHUT_RDWR);
      close(connection);
      continue;
    }
    queue_answer(connection, done.response, done.keep_alive, done.head);
  }
}

// For threads other than the loop's: it waits for the loop to run the command, so calling it on
// the loop thread would only wait out the time limit.
void ConnectionLoop::close_idle_connections(std::uint64_t except_connection) {
  if (!running_) return;
  // Shared because std::function needs a copyable capture, and because the command may run after
  // the caller has given up waiting.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  {
    std::lock_guard lock(mutex_);
    commands_.push_back([this, except_connection, done] {
      std::vector<std::uint64_t> idle;
      for (auto& [id, connection] : connections_) {
        // A connection with part of a request received, or bytes waiting in input, does not count
        // as idle.
        if (id != except_connection && connection->phase == Connection::Phase::Reading &&
            !connection->reader.started() && connection->input.empty()) {
          idle.push_back(id);
        }
      }
      for (std::uint64_t id : idle) close(*connections_.at(id));
      done->set_value();
    });
  }
  wake();
  // The bounded wait covers a command queued just as run is ending.
  finished.wait_for(std::chrono::seconds(5));
}

void ConnectionLoop::run_commands() {
  std::vector<std::function<void()>> commands;
  {
    std::lock_guard lock(mutex_);
    commands.swap(commands_);
  }
  // Run outside the lock, so workers can go on queueing answers.
  for (auto& command : commands) command();
}

void ConnectionLoop::check_deadlines() {
  const auto now = SteadyClock::now();
  if (accept_paused_until_ && now >= *accept_paused_until_ && listen_fd_ >= 0) {
    epoll_event listening{};
    listening.events = EPOLLIN;
    listening.data.u64 = kListenKey;
    epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, listen_fd_, &listening);
    accept_paused_until_.reset();
  }
  // Sorted into lists first because closing erases from the map being walked; an id lands in at
  // most one list.
  std::vector<std::uint64_t> idle, slow, stalled;
  for (auto& [id, connection] : connections_) {
    switch (connection->phase) {
      case Connection::Phase::Reading:
        if (!connection->reader.started()) {
          if (now - connection->since > limits_.idle_timeout) idle.push_back(id);
        } else if (!connection->reader.reading_body()) {
          // Headers are timed as a whole, from the first byte.
          if (now - connection->request_start > limits_.header_timeout) slow.push_back(id);
        } else if (now - connection->last_progress > limits_.transfer_timeout) {
          // Bodies are timed by silence only: with a 30-second limit, an upload that sends
          // something every 20 seconds may go on.
          slow.push_back(id);
        }
        break;
      case Connection::Phase::Writing:
        if (now - connection->last_progress > limits_.transfer_timeout) stalled.push_back(id);
        break;
      case Connection::Phase::Closing:
        if (now - connection->since > kLingerTime) stalled.push_back(id);
        break;
      case Connection::Phase::Working:
        // The loop sets no time limit on handlers.
        break;
    }
  }
  for (std::uint64_t id : idle) close(*connections_.at(id));
  for (std::uint64_t id : stalled) close(*connections_.at(id));
  // A request has begun here, so the client gets a 408, whereas idle connections are closed
  // without an answer.
  for (std::uint64_t id : slow) answer_refusal(*connections_.at(id), {408, "DELAI_DEPASSE"});
}

}  // namespace ardoxa
