// A thin layer over SQLite. SQL is always a literal; values reach it only as bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "backend/store.h"
#include "engine/guard.h"

struct sqlite3;
struct sqlite3_stmt;

namespace biluo {

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The disk had no room for what was written: once room is made, the same write can succeed.
struct NoRoomError : DatabaseError {
  using DatabaseError::DatabaseError;
};

// The connection was lost as it committed: the transaction may have been committed, or not.
struct CommitOutcomeUnknown : DatabaseError {
  using DatabaseError::DatabaseError;
};

class StatementCache;

// How a bound text is held: copied, or read where it lies until the statement has run.
enum class Binding { Copied, Borrowed };

class Statement {
 public:
  // Takes a prepared statement of the cache, or prepares one, and gives it back to the cache when it ends.
  Statement(sqlite3* connection, StatementCache& cache, const char* sql, Binding binding = Binding::Copied);
  Statement(Statement&&) = default;
  Statement& operator=(Statement&&) = default;
  ~Statement();

  void Bind(int value) { Bind(int64_t{value}); }
  void Bind(int64_t value);
  void Bind(double value);
  void Bind(std::string_view value);

  // Moves to the next row; false when there is none.
  bool Next();
  int Int(int column) const;
  int64_t Long(int column) const;
  float Float(int column) const;
  std::string Text(int column) const;

 private:
  void Check(int status) const;

  sqlite3* connection_;
  StatementCache* cache_;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
  Binding binding_;
  int bound_ = 0;
};

// How many pages a connection keeps: SQLite's two megabytes, or a few pages where one player's saves are all it sees.
enum class PageCache { Standard, Small };

// For a process whose connections keep a small page cache: SQLite would otherwise set aside room for 20 pages of
// every connection as it reads its first, whatever its cache's size, and keep it while the connection is open. Only
// before the process's first connection.
void SetAsideNoPages();

// Waits until all that has been written to the log of the database at `file` is on disk. False when it cannot be.
bool SyncLogFile(const std::filesystem::path& file);

// One connection, for one thread at a time. Other connections and processes may use the file meanwhile.
class Database {
 public:
  Database(const std::filesystem::path& file, Durability durability, PageCache cache = PageCache::Standard);
  ~Database();

  Statement Query(const char* sql, const auto&... values) {
    Statement statement(connection_.get(), *cache_, sql);
    (statement.Bind(values), ...);
    return statement;
  }
  // Outside a transaction, what this changes is committed when it returns. The values are not copied: the statement
  // has run before they could end.
  void Run(const char* sql, const auto&... values) {
    Statement statement(connection_.get(), *cache_, sql, Binding::Borrowed);
    (statement.Bind(values), ...);
    while (statement.Next()) continue;
  }
  void RunScript(const char* sql);

  // Commits all that `work` changes, or nothing if it throws. Inside another transaction it is a part of that one,
  // which a failure of `work` leaves as it was before.
  void InTransaction(const auto& work) {
    if (Transacting()) return wholeOnly_ ? work() : InPart(work);
    Run("BEGIN IMMEDIATE");
    try {
      work();
      Run("COMMIT");
    } catch (...) {
      RollBack();
      throw;
    }
  }
  // The same, but the transactions inside it are no parts of their own: a failure of any rolls back all of it. A part
  // costs a copy of each page that it changes.
  void InWholeTransaction(const auto& work) {
    const ScopedValue whole(wholeOnly_, true);
    InTransaction(work);
  }

  // What `work` reads is one moment of the file, however many writes other connections commit meanwhile.
  auto InSnapshot(const auto& work) -> decltype(work()) {
    if (Transacting()) return work();
    Run("BEGIN DEFERRED");
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        Run("COMMIT");
      } else {
        auto result = work();
        Run("COMMIT");
        return result;
      }
    } catch (...) {
      RollBack();
      throw;
    }
  }

  // False once a transaction has ended, also when an error such as a full disk has rolled it back of itself.
  bool Transacting() const;

  // Writes the whole database as it stood at one moment to a new file, while other connections go on writing. The
  // file appears whole or not at all.
  void CopyTo(const std::filesystem::path& destination);
  // Replaces all that the database holds with what the file at `source` holds, in one transaction: the other
  // connections see the one or the other. Refuses a file whose schema version is not 1 to `newestVersion`.
  void CopyFrom(const std::filesystem::path& source, int newestVersion);

  // The log is then folded back into the file only by FoldLog, and not as it grows.
  void FoldLogOnlyWhenAsked();
  // A commit then returns before the log reaches the disk, so that the wait for it can be shared with the next
  // commit: whoever commits must see to the log, as SyncLogFile does, before anything counts on the commit.
  void LeaveLogToBeSynced() { RunScript("PRAGMA synchronous = NORMAL"); }
  // The pages in the log after the last commit of this connection.
  int LoggedPages() const { return loggedPages_; }
  // Copies what the log holds into the file, as far as no reader still needs it. The next write after it has all
  // been copied starts the log over.
  void FoldLog();
  // Copies all that the log holds into the file, waiting for readers, and cuts the log to nothing, which gives its
  // room back to the disk. Throws, NoRoomError among others, when the file cannot grow to take it.
  void FoldLogWhole();
  int PageSize();

 private:
  void InPart(const auto& work) {
    Run("SAVEPOINT part");
    try {
      work();
      Run("RELEASE part");
    } catch (...) {
      RollBackPart();
      throw;
    }
  }
  void RollBack() noexcept;
  void RollBackPart() noexcept;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  int loggedPages_ = 0;
  bool wholeOnly_ = false;
  // Ends before the connection, which cannot close while a statement of it lives.
  std::unique_ptr<StatementCache> cache_;
};

}  // namespace biluo
