/*
 * Finds this process's sockets by walking /proc/self/fd, which needs Linux, and matches them by
 * local and remote port. Both public functions only shut sockets down; closing the descriptors is
 * left to the server that owns them.
 */
#include "http/connection_drop.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

namespace ardoxa {

namespace {

int port_of(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  // Other families, such as Unix sockets, get -1, which equals no real port.
  return -1;
}

// Calls `visit(fd, remote_port)` for every connected socket whose local port is `local_port`.
void for_each_connection(int local_port, const std::function<void(int, int)>& visit) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", which are not numbers, and the descriptor opendir itself uses.
    if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
    struct stat info {};
    // Another thread may close a descriptor during the walk; a failing call here or below just
    // skips it.
    if (fstat(static_cast<int>(fd), &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    sockaddr_storage local{}, peer{};
    socklen_t local_size = sizeof local, peer_size = sizeof peer;
    if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &local_size) != 0) continue;
    if (port_of(local) != local_port) continue;
    // The listening socket has the same local port but no peer, so it drops out here.
    if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0) continue;
    visit(static_cast<int>(fd), port_of(peer));
  }
  closedir(dir);
}

}  // namespace

bool drop_connection(int local_port, int remote_port) {
  bool dropped = false;
  for_each_connection(local_port, [&](int fd, int peer_port) {
    if (peer_port != remote_port) return;
    // shutdown keeps the descriptor number taken. Closing it here could let the number be reused
    // while the server still holds it.
    shutdown(fd, SHUT_RDWR);
    dropped = true;
  });
  return dropped;
}

void close_idle_connections(int local_port, int except_remote_port, std::chrono::milliseconds wait_up_to) {
  std::set<int> closing;
  for_each_connection(local_port, [&](int fd, int peer_port) {
    // Shutting down only the reading side lets an answer being written finish;
    // the server then reads the end of the stream and closes the connection.
    if (peer_port == except_remote_port) return;
    shutdown(fd, SHUT_RD);
    closing.insert(peer_port);
  });
  const auto until = std::chrono::steady_clock::now() + wait_up_to;
  // With a wait of zero the deadline has already passed, so the loop is not entered.
  while (!closing.empty() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::set<int> open;
    for_each_connection(local_port, [&](int, int peer_port) {
      // Only ports from the first pass are kept, so connections opened meanwhile do not prolong
      // the wait.
      if (closing.contains(peer_port)) open.insert(peer_port);
    });
    closing = std::move(open);
  }
}

}  // namespace ardoxa
