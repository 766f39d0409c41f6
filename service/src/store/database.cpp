/*
 * Database lends out a Connection, runs the caller's work on it between BEGIN and COMMIT, and
 * takes it back through the Lease destructor. A Connection keeps its compiled statements by SQL
 * text, and a Statement borrows one to bind, step and read, then resets it for the next use.
 * SQLite failures surface as StoreError, except those of a rollback, which are dropped.
 */
#include "store/database.h"

namespace ardoxa {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr size_t kIdleConnectionsKept = 64;

// SQLITE_ROW and SQLITE_DONE are successes too. Without a handle there is no connection message to
// read, so the generic text for the code is used.
void check(sqlite3* db, int result) {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
    throw StoreError(result, db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
  }
}

}  // namespace

StoreError::StoreError(int result, const std::string& message)
    : std::runtime_error("SQLite : " + message), result_(result) {}

// The low byte holds the primary code, so extended codes match as well: SQLITE_CONSTRAINT_UNIQUE
// is 2067 (0x813), and masking leaves 0x13, which is 19, SQLITE_CONSTRAINT.
bool StoreError::constraint() const { return (result_ & 0xFF) == SQLITE_CONSTRAINT; }

bool StoreError::full() const { return (result_ & 0xFF) == SQLITE_FULL; }

Statement::Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), statement_(other.statement_) {
  // The moved-from object must not reset a statement that its new holder is using.
  other.statement_ = nullptr;
}

Statement::~Statement() {
  // The Connection owns the compiled statement, so it is reset here and not finalized. A statement
  // left in the middle of its rows would hold its read lock, and clearing the bindings drops the
  // pointer that bind_blob left uncopied.
  if (statement_) {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
}

Statement& Statement::bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound.
  check(db_, sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                               SQLITE_TRANSIENT));
  return *this;
}
// Without this overload a string literal would choose the bool one, since pointer to bool is a
// standard conversion and beats the conversion to string_view. The pointer must not be null.
Statement& Statement::bind(int index, const char* value) { return bind(index, std::string_view(value)); }
Statement& Statement::bind(int index, const std::string& value) {
  return bind(index, std::string_view(value));
}
Statement& Statement::bind(int index, long long value) {
  check(db_, sqlite3_bind_int64(statement_, index, value));
  return *this;
}
Statement& Statement::bind(int index, int value) { return bind(index, static_cast<long long>(value)); }
Statement& Statement::bind(int index, bool value) { return bind(index, value ? 1LL : 0LL); }
Statement& Statement::bind(int index, std::nullptr_t) {
  check(db_, sqlite3_bind_null(statement_, index));
  return *this;
}
Statement& Statement::bind(int index, const std::optional<std::string>& value) {
  return value ? bind(index, std::string_view(*value)) : bind(index, nullptr);
}
Statement& Statement::bind(int index, const std::optional<long long>& value) {
  return value ? bind(index, *value) : bind(index, nullptr);
}

Statement& Statement::bind_blob(int index, std::string_view bytes) {
  check(db_, sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_STATIC));
  return *this;
}

bool Statement::step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  throw StoreError(result, sqlite3_errmsg(db_));
}

void Statement::run() {
  while (step()) {
  }
}

bool Statement::is_null(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::string Statement::text(int column) const {
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // Asked for after the text, because sqlite3_column_text may convert the value and change its
  // size. Using the byte count keeps embedded NUL characters.
  const int size = sqlite3_column_bytes(statement_, column);
  return data ? std::string(data, static_cast<size_t>(size)) : std::string();
}

std::optional<std::string> Statement::optional_text(int column) const {
  // text() turns NULL into an empty string; this is the way to tell the two apart.
  if (is_null(column)) return std::nullopt;
  return text(column);
}

long long Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::blob(int column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return data ? std::string(data, static_cast<size_t>(size)) : std::string();
}

Connection::Connection(const std::string& path, bool create) {
  // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking per connection, so only one thread may use
  // a Connection at a time; a Lease takes it out of the pool for that reason.
  const int result = sqlite3_open_v2(
      path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
  if (result != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
    // A failed open usually still yields a handle that must be closed, and its message has to be
    // copied before that.
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError(result, message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  try {
    execute_script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
  } catch (...) {
    // No destructor runs for a constructor that throws: close the handle here.
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Connection::~Connection() {
  // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized ones.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

// Equal SQL text shares one compiled statement, so two Statements with the same text must not be
// in use at once on one connection: binding or resetting one would disturb the other.
Statement Connection::prepare(std::string_view sql) {
  std::string key(sql);
  auto found = statements_.find(key);
  if (found == statements_.end()) {
    sqlite3_stmt* statement = nullptr;
    check(db_, sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                                  SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    found = statements_.emplace(std::move(key), statement).first;
  }
  return Statement(db_, found->second);
}

void Connection::execute_script(const std::string& sql) {
  char* error = nullptr;
  const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  if (result != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errstr(result);
    sqlite3_free(error);
    throw StoreError(result, message);
  }
}

long long Connection::changes() const { return sqlite3_changes64(db_); }

void Connection::limit_pages(long long pages) {
  if (pages == page_limit_) return;
  // SQLite's own ceiling when there is no limit of ours.
  const long long ceiling = pages > 0 ? pages : 4294967294LL;
  execute_script("PRAGMA max_page_count = " + std::to_string(ceiling));
  page_limit_ = pages;
}

Database::Database(std::string path, bool create) : path_(std::move(path)), create_(create) {}

void Database::limit_pages(long long pages) { page_limit_ = pages < 0 ? 0 : pages; }

Database::Lease::Lease(Database& database, std::unique_ptr<Connection> connection)
    : database_(&database), connection_(std::move(connection)) {}

Database::Lease::~Lease() {
  // A moved-from Lease holds null and gives nothing back.
  if (connection_) database_->give_back(std::move(connection_));
}

Database::Lease Database::connection() {
  std::unique_ptr<Connection> connection;
  {
    std::lock_guard lock(pool_mutex_);
    if (!idle_.empty()) {
      connection = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  // Opened outside the pool mutex, so a slow open does not hold up other borrowers.
  if (!connection) {
    const bool create = create_.load();
    connection = std::make_unique<Connection>(path_, create);
    // Cleared only once the open has succeeded; a failed first open can still create the file on
    // the next try.
    if (create) create_ = false;
  }
  // Applied at each lease, so pooled connections pick up a limit changed while they were idle.
  connection->limit_pages(page_limit_.load());
  return Lease(*this, std::move(connection));
}

void Database::give_back(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(pool_mutex_);
  // Beyond 64 idle connections the returned one is not kept, and its destructor closes it.
  if (idle_.size() < kIdleConnectionsKept) idle_.push_back(std::move(connection));
}

void Database::begin(Connection& connection, const char* sql) { connection.prepare(sql).run(); }

void Database::commit(Connection& connection) { connection.prepare("COMMIT").run(); }

// SQLite may have rolled back by itself, for example on a full disk, and then ROLLBACK fails.
// Swallowing that lets transaction() rethrow the original error.
void Database::rollback(Connection& connection) noexcept {
  try {
    connection.prepare("ROLLBACK").run();
  } catch (...) {
  }
}

}  // namespace ardoxa
