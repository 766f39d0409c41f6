// The one SQLite file of the service. Connections are pooled: each request
// borrows one (WAL lets readers run beside the writer); writes are
// serialised in-process and run as BEGIN IMMEDIATE transactions, with a busy
// timeout for anything else holding the file. Prepared statements only.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ardoxa {

class StoreError : public std::runtime_error {
public:
  StoreError(int result, const std::string& message);
  // True for a broken UNIQUE, CHECK, FOREIGN KEY or NOT NULL constraint.
  bool constraint() const;
  // True when the disk (or the file's page limit) is full.
  bool full() const;

private:
  int result_;
};

class Statement {
public:
  Statement(sqlite3* db, sqlite3_stmt* statement);
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& bind(int index, std::string_view value);
  Statement& bind(int index, const char* value);
  Statement& bind(int index, const std::string& value);
  Statement& bind(int index, long long value);
  Statement& bind(int index, int value);
  Statement& bind(int index, bool value);
  Statement& bind(int index, std::nullptr_t);
  Statement& bind(int index, const std::optional<std::string>& value);
  Statement& bind(int index, const std::optional<long long>& value);
  // Bytes as a BLOB, not copied: they must stay alive until the statement
  // has run.
  Statement& bind_blob(int index, std::string_view bytes);

  template <typename... Values>
  Statement& bind_all(const Values&... values) {
    int index = 0;
    (bind(++index, values), ...);
    return *this;
  }

  // Advances; true while a row is available.
  bool step();
  // Runs a statement that returns no row.
  void run();

  bool is_null(int column) const;
  std::string text(int column) const;
  std::optional<std::string> optional_text(int column) const;
  long long integer(int column) const;
  std::string blob(int column) const;

private:
  sqlite3* db_;
  sqlite3_stmt* statement_;
};

class Connection {
public:
  // Opens an existing file; `create` also makes it when it does not exist.
  Connection(const std::string& path, bool create);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Prepared once per connection and kept.
  Statement prepare(std::string_view sql);
  // For schema text made of several statements (migrations only).
  void execute_script(const std::string& sql);
  long long changes() const;
  // Applies the database's page limit when it changed since the last time.
  void limit_pages(long long pages);

private:
  sqlite3* db_ = nullptr;
  long long page_limit_ = 0;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

class Database {
public:
  // `create`: the file does not exist yet and the first connection makes it.
  // Otherwise the file must exist: a file that has gone is not made again.
  explicit Database(std::string path, bool create = true);

  const std::string& path() const { return path_; }

  class Lease {
  public:
    Lease(Database& database, std::unique_ptr<Connection> connection);
    Lease(Lease&&) = default;
    ~Lease();
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }

  private:
    Database* database_;
    std::unique_ptr<Connection> connection_;
  };

  Lease connection();

  // At most `pages` pages in the file (0: no limit beyond the disk's): a
  // write that needs more fails as on a full disk. For tests of a full disk.
  void limit_pages(long long pages);

  // Runs `work(connection)` in a write transaction; commits when it returns,
  // rolls back when it throws.
  template <typename Work>
  auto write(Work&& work) {
    std::lock_guard lock(write_mutex_);
    return transaction("BEGIN IMMEDIATE", std::forward<Work>(work));
  }

  // Runs `work(connection)` in a read transaction (one consistent snapshot).
  template <typename Work>
  auto read(Work&& work) {
    return transaction("BEGIN", std::forward<Work>(work));
  }

private:
  // Runs `work(connection)` between `begin_sql` and COMMIT on a leased
  // connection; rolls back when it throws.
  template <typename Work>
  auto transaction(const char* begin_sql, Work&& work) {
    Lease lease = connection();
    begin(*lease, begin_sql);
    try {
      if constexpr (std::is_void_v<decltype(work(*lease))>) {
        work(*lease);
        commit(*lease);
      } else {
        auto result = work(*lease);
        commit(*lease);
        return result;
      }
    } catch (...) {
      rollback(*lease);
      throw;
    }
  }

  static void begin(Connection& connection, const char* sql);
  static void commit(Connection& connection);
  static void rollback(Connection& connection) noexcept;
  void give_back(std::unique_ptr<Connection> connection);

  std::string path_;
  std::atomic<bool> create_;
  std::atomic<long long> page_limit_{0};
  std::mutex pool_mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::mutex write_mutex_;
};

}  // namespace ardoxa
