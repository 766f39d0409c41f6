/*
 * Picks the folder for downloads and claims a file name in it by creating the file itself.
 * reserve_free_name tries numbered_name's variants through the `create` callback, which
 * create_exclusive provides on the real file system. user_download_folder and reserve_free_name
 * report failure as an empty string, so callers must test the result before using it.
 */
#include "downloads/download_folder.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include "downloads/download_name.h"

namespace ardoxa {
namespace {

constexpr int kMaxNumber = 9999;

std::string without_trailing_slashes(std::string_view path) {
  std::string text(path);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string choose_download_folder(std::optional<std::string_view> configured,
                                   std::string_view home) {
  const std::string home_dir = without_trailing_slashes(home);
  if (configured && !configured->empty()) {
    const std::string folder = without_trailing_slashes(*configured);
    // Both sides have lost their trailing slashes, so "/home/u/" still counts as the home folder
    // "/home/u".
    if (folder != home_dir) return folder;
  }
  return (std::filesystem::path(home_dir) / "Downloads").string();
}

std::string user_download_folder() {
  const gchar* configured = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  const std::string folder = choose_download_folder(
      configured != nullptr ? std::optional<std::string_view>(configured) : std::nullopt,
      g_get_home_dir());
  if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) return {};
  return folder;
}

CreateResult create_exclusive(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd >= 0) {
    close(fd);
    return CreateResult::kCreated;
  }
  // A symbolic link of that name also gives EEXIST, so the next number is tried.
  return errno == EEXIST ? CreateResult::kTaken : CreateResult::kFailed;
}

std::string reserve_free_name(const std::string& folder, std::string_view name,
                              const CreateExclusive& create) {
  for (int n = 1; n <= kMaxNumber; ++n) {
    const std::string path = (std::filesystem::path(folder) / numbered_name(name, n)).string();
    switch (create(path)) {
      case CreateResult::kCreated:
        return path;
      case CreateResult::kTaken:
        continue;
      // An error other than a taken name ends the search instead of running through the remaining
      // numbers.
      case CreateResult::kFailed:
        return {};
    }
  }
  return {};
}

}  // namespace ardoxa
