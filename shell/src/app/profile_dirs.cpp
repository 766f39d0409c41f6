/*
 * Only joins path strings and touches no disk: an override of /tmp/p gives /tmp/p/data and
 * /tmp/p/cache, and the homes are then ignored.
 */
#include "app/profile_dirs.h"

#include <filesystem>

namespace ardoxa {

ProfileDirs profile_dirs(std::string_view override_dir, std::string_view data_home,
                         std::string_view cache_home) {
  namespace fs = std::filesystem;
  if (!override_dir.empty()) {
    const fs::path base(override_dir);
    return {(base / "data").string(), (base / "cache").string()};
  }
  return {(fs::path(data_home) / "ardoxa").string(), (fs::path(cache_home) / "ardoxa").string()};
}

}  // namespace ardoxa
