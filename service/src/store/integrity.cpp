/*
 * Opens the data file on a separate SQLite handle, runs the quick check and turns the first
 * problem found into a StartRefused with a shortened message. An empty problem text means that the
 * file passed.
 */
#include "store/integrity.h"

#include <sqlite3.h>

#include "store/data_directory.h"

namespace ardoxa {

namespace {

// What is wrong with the file, or nothing.
std::string problem_of(const std::string& path) {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error and is not made. Opening reads little or
  // nothing, so a file that is not a database may only show up at the prepare or step below.
  int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::string problem;
  sqlite3_stmt* statement = nullptr;
  if (result == SQLITE_OK) {
    sqlite3_busy_timeout(db, 10000);
    result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
  }
  if (result == SQLITE_OK) {
    result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      const std::string first = text ? text : "";
      // A healthy file gives the single row "ok"; otherwise the first row is enough to refuse.
      if (first != "ok") problem = first;
    } else if (result != SQLITE_DONE) {
      problem = sqlite3_errmsg(db);
    }
  } else {
    problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return problem;
}

// On one line and short: SQLite lists every damaged page.
std::string summary(const std::string& problem) {
  std::string line;
  for (char c : problem) {
    if (c == '\n' || c == '\r') {
      // Consecutive line breaks give one separator: "a\n\nb" becomes "a; b".
      if (!line.empty() && line.back() != ' ') line += "; ";
    } else {
      line += c;
    }
  }
  constexpr size_t kLongest = 160;
  if (line.size() > kLongest) {
    // The cut may split a UTF-8 character. If a two-byte "é" starts at byte index 159, only its
    // lead byte remains and the last pop removes it. If it ends exactly at the cut, both bytes go,
    // so a whole character is lost but the text stays valid.
    line.resize(kLongest);
    while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80) line.pop_back();
    if (!line.empty()) line.pop_back();  // the lead byte of a cut character, or one ASCII byte
    line += "…";
  }
  return line;
}

}  // namespace

void check_integrity(const std::string& path) {
  const std::string problem = problem_of(path);
  if (problem.empty()) return;
  throw StartRefused(
      "Le fichier de données " + path + " est illisible ou endommagé (" + summary(problem) +
      ") : le service ne démarre pas et n'y touche pas ; restaurez une sauvegarde, ou déplacez "
      "le fichier pour repartir de zéro.");
}

}  // namespace ardoxa
