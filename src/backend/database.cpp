#include "backend/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <unordered_map>

#include "engine/strings.h"

namespace biluo {
namespace {

// How long to wait for an operator's command, or for the server, to finish its write.
constexpr int kBusyMilliseconds = 5000;

// Looks a statement up by its text without copying it.
struct SqlHash {
  using is_transparent = void;
  size_t operator()(std::string_view sql) const { return std::hash<std::string_view>{}(sql); }
};

}  // namespace

bool SyncLogFile(const std::filesystem::path& file) {
  const int log = open((file.string() + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
  // The log goes only when the last connection closes, after it has been folded into the file and the file synced.
  if (log < 0) return errno == ENOENT;
  const bool synced = fdatasync(log) == 0;
  close(log);
  return synced;
}

// The statements of one connection that have run and wait for their next use, by their text. A statement in use is
// not in it, so two that are used at once have one each. Preparing one costs more than running most.
class StatementCache {
 public:
  StatementCache() = default;
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  ~StatementCache() {
    for (const auto& [sql, statement] : idle_) sqlite3_finalize(statement);
  }

  sqlite3_stmt* Take(const char* sql) {
    const auto found = idle_.find(std::string_view(sql));
    if (found == idle_.end()) return nullptr;
    sqlite3_stmt* statement = found->second;
    idle_.erase(found);
    return statement;
  }

  // The statement's values and row are let go first.
  void GiveBack(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const std::string_view sql = sqlite3_sql(statement);
    if (idle_.contains(sql)) {
      sqlite3_finalize(statement);
    } else {
      idle_.emplace(sql, statement);
    }
  }

 private:
  std::unordered_map<std::string, sqlite3_stmt*, SqlHash, std::equal_to<>> idle_;
};

Statement::Statement(sqlite3* connection, StatementCache& cache, const char* sql, Binding binding)
    : connection_(connection), cache_(&cache), statement_(cache.Take(sql), sqlite3_finalize), binding_(binding) {
  if (statement_) return;
  sqlite3_stmt* prepared = nullptr;
  Check(sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr));
  statement_.reset(prepared);
}

Statement::~Statement() {
  if (statement_) cache_->GiveBack(statement_.release());
}

void Statement::Check(int status) const {
  if (status == SQLITE_OK) return;
  if ((status & 0xff) == SQLITE_FULL) throw NoRoomError(sqlite3_errmsg(connection_));
  throw DatabaseError(sqlite3_errmsg(connection_));
}

void Statement::Bind(int64_t value) { Check(sqlite3_bind_int64(statement_.get(), ++bound_, value)); }
void Statement::Bind(double value) { Check(sqlite3_bind_double(statement_.get(), ++bound_, value)); }

void Statement::Bind(std::string_view value) {
  const char* bytes = value.empty() ? "" : value.data();  // a null pointer would bind NULL
  const auto held = binding_ == Binding::Borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT;
  Check(sqlite3_bind_text64(statement_.get(), ++bound_, bytes, value.size(), held, SQLITE_UTF8));
}

bool Statement::Next() {
  const int status = sqlite3_step(statement_.get());
  if (status != SQLITE_ROW && status != SQLITE_DONE) Check(status);
  return status == SQLITE_ROW;
}

int Statement::Int(int column) const { return ToInt(sqlite3_column_int64(statement_.get(), column)); }
int64_t Statement::Long(int column) const { return sqlite3_column_int64(statement_.get(), column); }
float Statement::Float(int column) const { return static_cast<float>(sqlite3_column_double(statement_.get(), column)); }

std::string Statement::Text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
  return bytes ? std::string(bytes, sqlite3_column_bytes(statement_.get(), column)) : std::string();
}

void SetAsideNoPages() { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); }

Database::Database(const std::filesystem::path& file, Durability durability, PageCache cache)
    : connection_(nullptr, sqlite3_close), cache_(std::make_unique<StatementCache>()) {
  // Owner-only from its first moment; SQLite gives its side files the same mode. Opening and closing the file here
  // instead would drop the locks that this process's other connections hold on it.
  mknod(file.c_str(), S_IFREG | S_IRUSR | S_IWUSR, 0);

  sqlite3* opened = nullptr;
  const int status = sqlite3_open(file.c_str(), &opened);
  connection_.reset(opened);
  try {
    if (status != SQLITE_OK) throw DatabaseError(sqlite3_errstr(status));
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    // Only a new file takes it. A save is three texts of about 20 kB, each a chain of five pages of 4 kB; with those,
    // saves from 1,024 games at once were committed at less than half the rate of those from 256.
    RunScript("PRAGMA page_size = 65536");
    RunScript(durability == Durability::PowerLoss ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    if (cache == PageCache::Small) RunScript("PRAGMA cache_size = -256");
    RunScript("PRAGMA journal_mode = WAL");
  } catch (const DatabaseError& error) {
    throw DatabaseError(Cat("cannot open ", file.string(), ": ", error.what()));
  }
}

Database::~Database() = default;

namespace {

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection OpenFile(const std::filesystem::path& file, int flags) {
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
  Connection connection(opened, sqlite3_close);
  if (status != SQLITE_OK) throw DatabaseError(Cat("cannot open ", file.string(), ": ", sqlite3_errstr(status)));
  sqlite3_busy_timeout(opened, kBusyMilliseconds);
  return connection;
}

// All of `from` into `to` in one step, which reads one moment of `from` and writes `to` in one transaction.
void CopyWhole(sqlite3* to, sqlite3* from) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) throw DatabaseError(sqlite3_errmsg(to));
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) throw DatabaseError(sqlite3_errstr(stepped));
  if (finished != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(to));
}

}  // namespace

void Database::CopyTo(const std::filesystem::path& destination) {
  const std::filesystem::path partial = destination.string() + ".partial";
  std::filesystem::remove(partial);
  mknod(partial.c_str(), S_IFREG | S_IRUSR | S_IWUSR, 0);
  {
    const Connection copy = OpenFile(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    CopyWhole(copy.get(), connection_.get());
    // A copy is one file, with no log beside it.
    if (sqlite3_exec(copy.get(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      throw DatabaseError(sqlite3_errmsg(copy.get()));
    }
  }
  std::filesystem::rename(partial, destination);
}

void Database::CopyFrom(const std::filesystem::path& source, int newestVersion) {
  if (!std::filesystem::is_regular_file(source)) throw DatabaseError(Cat("there is no file ", source.string()));
  const Connection original = OpenFile(source, SQLITE_OPEN_READONLY);
  int version = 0;
  sqlite3_exec(
      original.get(), "PRAGMA user_version",
      [](void* found, int, char** values, char**) {
        *static_cast<int*>(found) = values[0] ? std::atoi(values[0]) : 0;
        return 0;
      },
      &version, nullptr);
  if (version < 1 || version > newestVersion) {
    throw DatabaseError(Cat(source.string(), " is not a copy of a database of this version or before"));
  }
  CopyWhole(connection_.get(), original.get());
}

void Database::RunScript(const char* sql) {
  const int status = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
  if ((status & 0xff) == SQLITE_FULL) throw NoRoomError(sqlite3_errmsg(connection_.get()));
  if (status != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(connection_.get()));
}

void Database::FoldLogOnlyWhenAsked() {
  sqlite3_wal_hook(
      connection_.get(),
      [](void* database, sqlite3*, const char*, int pages) {
        static_cast<Database*>(database)->loggedPages_ = pages;
        return SQLITE_OK;
      },
      this);
}

void Database::FoldLog() {
  // A reader that holds an older moment leaves the rest for a later fold; that is no error.
  const int status = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (status != SQLITE_OK && status != SQLITE_BUSY) throw DatabaseError(sqlite3_errmsg(connection_.get()));
  loggedPages_ = 0;
}

void Database::FoldLogWhole() {
  const int status =
      sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if ((status & 0xff) == SQLITE_FULL) throw NoRoomError(sqlite3_errmsg(connection_.get()));
  if (status != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(connection_.get()));
  loggedPages_ = 0;
}

int Database::PageSize() {
  Statement row = Query("PRAGMA page_size");
  return row.Next() ? row.Int(0) : 0;
}

// This fails only when the error that led here has already ended the transaction.
void Database::RollBack() noexcept { sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

void Database::RollBackPart() noexcept {
  sqlite3_exec(connection_.get(), "ROLLBACK TO part; RELEASE part", nullptr, nullptr, nullptr);
}

bool Database::Transacting() const { return sqlite3_get_autocommit(connection_.get()) == 0; }

}  // namespace biluo
