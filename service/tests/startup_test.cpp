// Starting on the data that is there: a data file that is empty, not a
// database or damaged, or a secret of the wrong size, stops the start with
// one sentence naming the file and leaves the file as it was; the directory
// and the files at rest are the owner's only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "crypto/installation_secret.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

namespace fs = std::filesystem;

// Starts the service on directories prepared in advance and checks whether it refuses them, what
// it says and what it leaves on disk. make_data has a real App write a database and closes it
// again; damage then overwrites part of that file, which must therefore happen after make_data
// returns. One test builds App in the process and catches StartRefused, another runs the program
// itself to see its output and exit status, and the last looks at permissions. A TempDir gives
// each case a fresh directory and deletes it with its contents when it goes out of scope.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "ardoxa-startup-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier content. The temporary stream is closed at the end of the statement, so the
// bytes are written out before the function returns.
void write_file(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

unsigned mode_of(const fs::path& file) {
  struct stat info {};
  stat(file.c_str(), &info);
  // The mask drops the file type and keeps the permission bits: 0100600 for a regular file becomes
  // 0600.
  return info.st_mode & 0777;
}

App::Options options_for(const fs::path& dir, std::ostream& out) {
  App::Options options;
  options.settings.port = 0;
  options.settings.data_dir = dir.string();
  options.settings.seed = "none";
  // Only the address is kept, so the stream must outlive the App built from these options.
  options.out = &out;
  return options;
}

// A data file made by the service itself, with some records, then closed.
void make_data(const fs::path& dir) {
  std::ostringstream out;
  App app(options_for(dir, out));
  // 200 names of 300 characters make at least 60,000 bytes, well beyond the part that damage()
  // overwrites.
  for (int i = 0; i < 200; ++i) {
    app.database().write([&](Connection& db) {
      db.prepare("INSERT INTO organizations (id, name, created_at) VALUES (?, ?, '2026-01-01T00:00:00Z')")
          .bind_all("org-" + std::to_string(i), std::string(300, 'a' + static_cast<char>(i % 26)))
          .run();
    });
  }
}

// Overwrites one byte in seven from offset 4196 up to 24576, which is 2912 bytes in a file at
// least that long. The size stays the same, so the damage does not show in the file's length.
void damage(const fs::path& file) {
  std::string bytes = bytes_of(file);
  // Past the first page (the header stays readable): the tables' pages.
  for (size_t i = 4096 + 100; i < bytes.size() && i < 4096 * 6; i += 7) bytes[i] = static_cast<char>(0xA5);
  write_file(file, bytes);
}

TEST(StartUp, RefusesDataItCannotTrustAndLeavesItAlone) {
  struct Row {
    std::string name;
    std::function<void(const fs::path& dir)> prepare;
    std::string file;  // the file named, relative to the directory
  };
  const std::vector<Row> rows = {
      {"an empty data file", [](const fs::path& dir) { write_file(dir / kDatabaseFileName, ""); },
       kDatabaseFileName},
      {"a file that is not a database",
       [](const fs::path& dir) { write_file(dir / kDatabaseFileName, std::string(8192, 'x')); },
       kDatabaseFileName},
      {"a damaged database",
       [](const fs::path& dir) {
         make_data(dir);
         damage(dir / kDatabaseFileName);
       },
       kDatabaseFileName},
      {"a secret of the wrong size",
       [](const fs::path& dir) {
         // A sound database is made first, so the secret is the one thing wrong and must be the
         // file named in the refusal.
         make_data(dir);
         write_file(dir / kSecretFileName, "trop court");
       },
       kSecretFileName},
  };
  for (const Row& row : rows) {
    TempDir dir;
    row.prepare(dir.path);
    const fs::path named = dir.path / row.file;
    // Read after the preparation and before the start, so the comparison below shows what the
    // start itself changed.
    const std::string before = bytes_of(named);
    std::ostringstream out;
    try {
      App app(options_for(dir.path, out));
      // Reached only if the constructor did not throw, which means the bad data was accepted.
      ADD_FAILURE() << row.name << ": started anyway";
    } catch (const StartRefused& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(named.string()), std::string::npos)
          << row.name << ": " << refusal.what();
    } catch (const std::exception& other) {
      // An exception of another type is a failure too: the start has to be refused with
      // StartRefused, not by an error that slipped through.
      ADD_FAILURE() << row.name << ": " << other.what();
    }
    EXPECT_EQ(bytes_of(named), before) << row.name << ": the file was touched";
  }
}

TEST(StartUp, TheProgramStopsWithOneSentenceAndAFailureStatus) {
  for (const bool empty : {true, false}) {
    TempDir dir;
    if (empty) {
      write_file(dir.path / kDatabaseFileName, "");
    } else {
      make_data(dir.path);
      damage(dir.path / kDatabaseFileName);
    }
    // popen reads standard output alone, so 2>&1 brings the error message into the same pipe.
    const std::string command =
        std::string(ARDOXA_DEVSERVICE_BINARY) + " --port 0 --seed none --data " + dir.path.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t count = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
    const int status = pclose(pipe);
    // WIFEXITED rules out a program killed by a signal, which would not count as an orderly
    // refusal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << output;
    // A single line break in the whole output means one line and nothing else, such as a trace or
    // a second message.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find((dir.path / kDatabaseFileName).string()), std::string::npos) << output;
    EXPECT_NE(output.find(empty ? "est vide" : "endommagé"), std::string::npos) << output;
  }
}

TEST(StartUp, TheDirectoryAndTheFilesAtRestAreTheOwnersOnly) {
  TempDir parent;
  // Neither level exists yet, so the App has to create both.
  const fs::path dir = parent.path / "nouveau" / "donnees";
  std::ostringstream out;
  {
    App app(options_for(dir, out));
    EXPECT_EQ(mode_of(dir), 0700u);
    // SQLite keeps the -wal and -shm files while a database in WAL mode is open and normally
    // removes them on the last close, so they are checked while the App is alive.
    for (const std::string& name : {std::string(kDatabaseFileName), std::string(kDatabaseFileName) + "-wal",
                                    std::string(kDatabaseFileName) + "-shm", std::string(kSecretFileName)}) {
      ASSERT_TRUE(fs::exists(dir / name)) << name;
      EXPECT_EQ(mode_of(dir / name), 0600u) << name;
    }
    EXPECT_EQ(fs::file_size(dir / kSecretFileName), kSecretBytes);
  }
  // Looser modes (a copy, a restore) are tightened at the next start.
  chmod(dir.c_str(), 0755);
  chmod((dir / kDatabaseFileName).c_str(), 0644);
  chmod((dir / kSecretFileName).c_str(), 0644);
  const std::string secret = bytes_of(dir / kSecretFileName);
  {
    App app(options_for(dir, out));
    EXPECT_EQ(mode_of(dir), 0700u);
    EXPECT_EQ(mode_of(dir / kDatabaseFileName), 0600u);
    EXPECT_EQ(mode_of(dir / kSecretFileName), 0600u);
  }
  EXPECT_EQ(bytes_of(dir / kSecretFileName), secret) << "the secret is kept";
}

}  // namespace
}  // namespace ardoxa::testing
