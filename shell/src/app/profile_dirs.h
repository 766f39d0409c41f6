// Where the web view keeps its storage (key-value storage, object databases)
// and its cache between runs.
#pragma once

#include <string>
#include <string_view>

namespace ardoxa {

struct ProfileDirs {
  std::string data;
  std::string cache;
};

// With `override_dir` (the ARDOXA_PROFILE_DIR setting) non-empty, both live
// under it; otherwise under the user's data and cache homes, in "ardoxa".
ProfileDirs profile_dirs(std::string_view override_dir, std::string_view data_home,
                         std::string_view cache_home);

}  // namespace ardoxa
