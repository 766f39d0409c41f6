/*
 * Creates the installation's secret file if it is missing, then reads it back. A new file and an
 * old one take the same reading path, so both pass the size check. Failures to create, write, open
 * or size the file become StartRefused with a French sentence naming the path.
 */
#include "crypto/installation_secret.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "crypto/random.h"
#include "store/data_directory.h"

namespace ardoxa {

namespace {

std::string failure(const std::string& path, const std::string& what) {
  return "Le secret de l'installation " + path + " " + what + " : le service ne démarre pas.";
}

// Makes the file with a fresh secret; false when it exists already.
bool create(const std::string& path) {
  // O_EXCL makes the existence check and the creation one step, so the unlink below can only
  // concern a file made by this call. O_NOFOLLOW refuses a symbolic link when reading too.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    throw StartRefused(failure(path, std::string("ne peut pas être créé (") + std::strerror(errno) + ")"));
  }
  const std::string secret = random_bytes(kSecretBytes);
  // A short write counts as failure, and fsync must succeed before the secret is used.
  const bool written =
      ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) && fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    // Nothing usable was written: the half-made file goes, so that the next
    // start makes it again.
    unlink(path.c_str());
    throw StartRefused(failure(path, "ne peut pas être écrit"));
  }
  return true;
}

}  // namespace

std::string installation_secret(const std::string& dir) {
  const std::string path = (std::filesystem::path(dir) / kSecretFileName).string();
  create(path);
  keep_private(path);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    throw StartRefused(failure(path, std::string("ne peut pas être lu (") + std::strerror(errno) + ")"));
  // One byte more than expected, so that a longer file yields 33 bytes and is refused instead of
  // being silently cut.
  std::string secret(kSecretBytes + 1, '\0');
  size_t got = 0;
  while (got < secret.size()) {
    const ssize_t count = ::read(fd, secret.data() + got, secret.size() - got);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    got += static_cast<size_t>(count);
  }
  ::close(fd);
  if (got != kSecretBytes) {
    throw StartRefused(failure(path, "n'a pas la taille attendue (" + std::to_string(kSecretBytes) +
                                         " octets) ; il n'est pas remplacé"));
  }
  secret.resize(kSecretBytes);
  return secret;
}

}  // namespace ardoxa
