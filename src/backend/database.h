// A thin layer over SQLite. SQL is always a literal; values reach it only as bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace biluo {

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Statement {
 public:
  Statement(sqlite3* connection, const char* sql);

  void Bind(int value) { Bind(int64_t{value}); }
  void Bind(int64_t value);
  void Bind(double value);
  void Bind(std::string_view value);

  // Moves to the next row; false when there is none.
  bool Next();
  int Int(int column) const;
  float Float(int column) const;
  std::string Text(int column) const;

 private:
  void Check(int status) const;

  sqlite3* connection_;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
  int bound_ = 0;
};

// What a commit survives.
enum class Durability { Process, PowerLoss };

// One connection, for one thread at a time. Other connections and processes may use the file meanwhile.
class Database {
 public:
  Database(const std::filesystem::path& file, Durability durability);

  Statement Query(const char* sql, const auto&... values) {
    Statement statement(connection_.get(), sql);
    (statement.Bind(values), ...);
    return statement;
  }
  // Outside a transaction, what this changes is committed when it returns.
  void Run(const char* sql, const auto&... values) {
    Statement statement = Query(sql, values...);
    while (statement.Next()) continue;
  }
  void RunScript(const char* sql);

  // Commits all that `work` changes, or nothing if it throws.
  void InTransaction(const auto& work) {
    Run("BEGIN IMMEDIATE");
    try {
      work();
      Run("COMMIT");
    } catch (...) {
      RollBack();
      throw;
    }
  }

 private:
  void RollBack() noexcept;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace biluo
