// What the benchmarks of the server's writes share: the floor that its durable writes are held to (SQLite alone, in
// WAL with full syncs, one write after the other), and clients that write all at once.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace biluo {

// Durable writes a second of `texts` in turn, into `rows` rows of a fresh database at `file`.
inline double DurableWritesASecond(const std::filesystem::path& file, std::span<const std::string> texts, int rows,
                                   int writes) {
  std::filesystem::remove(file);
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  sqlite3_exec(database,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE documents(id INTEGER PRIMARY KEY, text)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* write = nullptr;
  sqlite3_prepare_v2(database, "REPLACE INTO documents VALUES(?, ?)", -1, &write, nullptr);
  const auto start = std::chrono::steady_clock::now();
  for (int turn = 0; turn < writes; ++turn) {
    sqlite3_bind_int(write, 1, turn % rows);
    sqlite3_bind_text(write, 2, texts[turn % texts.size()].c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(write) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(database));
    sqlite3_reset(write);
  }
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  sqlite3_finalize(write);
  sqlite3_close(database);
  return writes / taken.count();
}

// Runs `work(client)` for every client at once, each on a thread of its own, and gives the seconds until the last is
// done.
template <typename Work>
double SecondsForAllAtOnce(int clients, const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> threads;
    for (int client = 0; client < clients; ++client) threads.emplace_back([&work, client] { work(client); });
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace biluo
