// Building a ZIP archive in memory (libzip).
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace ardoxa {

struct ZipEntry {
  std::string name;  // UTF-8 path inside the archive; a trailing "/" makes a folder
  std::string content;
};

std::string make_zip(const std::vector<ZipEntry>& entries, std::time_t modified);

}  // namespace ardoxa
