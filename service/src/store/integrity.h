// Checking an existing data file before the service uses it: it must open as
// an SQLite database and pass SQLite's quick check (PRAGMA quick_check), or
// the service refuses to start, naming the file. The check only reads.
#pragma once

#include <string>

namespace ardoxa {

// Throws StartRefused (store/data_directory.h) when the file is unreadable or damaged.
void check_integrity(const std::string& path);

}  // namespace ardoxa
