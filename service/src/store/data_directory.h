// The data directory and the files at rest in it. The directory is its
// owner's only (0700: created so, or tightened at start); the data file, its
// WAL and shared-memory files and the installation secret are 0600 (the
// process creates files with umask 077, and looser existing files are
// tightened). An existing file is never replaced nor truncated: a data file
// that is empty, or that is not a regular file, stops the start.
#pragma once

#include <stdexcept>
#include <string>

namespace ardoxa {

// The service does not start: the message is one French sentence that names
// the file or directory at fault.
class StartRefused : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct DataFile {
  std::string path;
  bool is_new = false;  // no data file yet: SQLite creates it
};

// Makes the directory ready and says where its data file is.
DataFile prepare_data_directory(const std::string& dir, const std::string& file_name);

// Removes group and other permissions from the file if it exists.
void keep_private(const std::string& path);

}  // namespace ardoxa
