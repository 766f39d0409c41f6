// The installation's own secret: 32 random bytes in a file of the data
// directory (mode 0600), made at the first start and read at every other.
// Sign-in and pairing codes are kept as HMACs under it, so a copy of the
// data file alone does not give the codes away. An existing secret file is
// never replaced: one that is not exactly 32 bytes stops the start.
#pragma once

#include <string>

namespace ardoxa {

inline constexpr const char* kSecretFileName = "ardoxa-devservice.secret";
inline constexpr size_t kSecretBytes = 32;

// The secret of the installation whose data directory is `dir` (which
// exists); throws StartRefused when the file cannot be made or read.
std::string installation_secret(const std::string& dir);

}  // namespace ardoxa
