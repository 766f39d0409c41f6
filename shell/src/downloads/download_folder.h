// Where downloads are saved, and how a file name is reserved there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ardoxa {

// The download folder: the one the user's configuration names (as GLib reads
// it from user-dirs.dirs), unless there is none or it is the home folder
// itself; then "Downloads" in the home folder.
std::string choose_download_folder(std::optional<std::string_view> configured,
                                   std::string_view home);

// The user's download folder, created when missing. Empty when it cannot be made.
std::string user_download_folder();

enum class CreateResult { kCreated, kTaken, kFailed };

// Creates the file `path` only if no file of that name exists (atomically).
using CreateExclusive = std::function<CreateResult(const std::string& path)>;

// Creates an empty file with the first free name among `name`, "name (2)",
// "name (3)"… in `folder` and returns its path; empty when none can be made.
// The creation is atomic, so two downloads at once never get the same name.
std::string reserve_free_name(const std::string& folder, std::string_view name,
                              const CreateExclusive& create);

// The real creation: open(O_CREAT | O_EXCL), which also refuses a symbolic link.
CreateResult create_exclusive(const std::string& path);

}  // namespace ardoxa
