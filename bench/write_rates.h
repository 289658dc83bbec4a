// What the benchmarks of the server's writes share: the floors that its durable writes are held to (SQLite alone, in
// WAL with full syncs, one write after the other or in group commits as the server makes them, and the disk's own
// synced sequential writes), and clients that write all at once.
#pragma once

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "drive/socket_http.h"
#include "engine/strings.h"
#include "protocol/encryption_code.h"
#include "protocol/records.h"

namespace biluo {

// Three packed texts of 20 kB, different for each `version`: a save of 60 kB.
inline PGSave CloudSave(int version) {
  std::mt19937 noise(version);
  std::string text;
  while (text.size() < 20000) text += static_cast<char>('0' + noise() % 64);
  const std::string packed = EncryptionCode::CompressString(text);
  return {packed, packed, packed};
}

// An address of its own for each client, as registrations are throttled by address. The server only reads it from a
// header; nothing is sent there.
inline std::string AddressOf(int client) { return Cat("10.0.", client / 200, '.', client % 200); }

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

// Saves a second, and the milliseconds from a save's start until it is on disk, at the median and for the slowest
// hundredth.
struct WriteRate {
  double perSecond = 0, p50 = 0, p99 = 0;
};

inline double Percentile(std::vector<double>& values, double share) {
  const auto rank = values.begin() + static_cast<ptrdiff_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), rank, values.end());
  return *rank;
}

// Every client sends its saves to a server one after the other, all clients at once: the saves a second, each save's
// time from its request to its answer, and how many were not acknowledged.
struct SentSaves {
  double perSecond = 0;
  std::vector<double> milliseconds;
  int refused = 0;
};

inline SentSaves SendAllAtOnce(const std::vector<std::vector<HttpRequest>>& requests) {
  const int clients = static_cast<int>(requests.size());
  std::atomic<int> refused = 0;
  std::vector<std::vector<double>> latencies(clients);
  int saves = 0;
  for (const auto& own : requests) saves += static_cast<int>(own.size());
  const double seconds = SecondsForAllAtOnce(clients, [&](int client) {
    for (const HttpRequest& request : requests[client]) {
      const auto sent = std::chrono::steady_clock::now();
      refused += !Contains(SendOverSocket(request).text, "\"200\"");
      latencies[client].push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
    }
  });
  SentSaves result{.perSecond = saves / seconds, .refused = refused.load()};
  for (const auto& own : latencies) result.milliseconds.insert(result.milliseconds.end(), own.begin(), own.end());
  return result;
}

// Bare SQLite written as the server is written: pages of 64 KiB, full syncs in WAL, the same 128 MiB cache, the writes
// that wait when a commit begins committed together in one transaction, and the log folded back into the file only
// once it holds as many pages as the server lets it while writes keep coming. What is left to the server is all it
// does beyond that: HTTP, its records and the answers. Like the server, the database lasts from one count of clients
// to the next, so that both can be measured once their logs have grown to their whole length.
class GroupCommittedFloor {
 public:
  explicit GroupCommittedFloor(const std::filesystem::path& file) : file_(file) {
    // A run before may have left its database open as the program ended.
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end);
    sqlite3_open(file.c_str(), &database_);
    sqlite3_exec(database_,
                 "PRAGMA page_size = 65536; PRAGMA synchronous = FULL; PRAGMA cache_size = -131072;"
                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                 "CREATE TABLE documents(id INTEGER PRIMARY KEY, text)",
                 nullptr, nullptr, nullptr);
    sqlite3_wal_hook(
        database_,
        [](void* logged, sqlite3*, const char*, int pages) {
          *static_cast<int*>(logged) = pages;
          return SQLITE_OK;
        },
        &loggedPages_);
    sqlite3_prepare_v2(database_, "REPLACE INTO documents VALUES(?, ?)", -1, &write_, nullptr);
  }
  GroupCommittedFloor(const GroupCommittedFloor&) = delete;
  GroupCommittedFloor& operator=(const GroupCommittedFloor&) = delete;
  ~GroupCommittedFloor() {
    sqlite3_finalize(write_);
    sqlite3_close(database_);
    std::filesystem::remove(file_);
  }

  // `clients` write `writesEach` of `texts` in turn, each once its last is on disk, every client into a row of its own.
  WriteRate Write(std::span<const std::string> texts, int clients, int writesEach) {
    struct Waiting {
      int row;
      const std::string* text;
      std::promise<void> done;
    };
    std::mutex mutex;
    std::condition_variable submitted;
    std::vector<Waiting*> waiting;
    bool stopping = false;
    std::jthread committer([&] {
      std::vector<Waiting*> batch;
      for (;;) {
        {
          std::unique_lock lock(mutex);
          submitted.wait(lock, [&] { return stopping || !waiting.empty(); });
          if (waiting.empty()) return;
          batch.swap(waiting);
        }
        sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (Waiting* each : batch) {
          sqlite3_bind_int(write_, 1, each->row);
          sqlite3_bind_text(write_, 2, each->text->c_str(), -1, SQLITE_STATIC);
          if (sqlite3_step(write_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(database_));
          sqlite3_reset(write_);
        }
        if (sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
          throw std::runtime_error(sqlite3_errmsg(database_));
        }
        for (Waiting* each : batch) each->done.set_value();
        batch.clear();
        if (loggedPages_ >= kFoldWhileBusy) {
          sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
          loggedPages_ = 0;
        }
      }
    });

    std::vector<std::vector<double>> latencies(clients);
    const double seconds = SecondsForAllAtOnce(clients, [&](int client) {
      for (int turn = 0; turn < writesEach; ++turn) {
        Waiting own{client, &texts[turn % texts.size()], {}};
        std::future<void> done = own.done.get_future();
        const auto sent = std::chrono::steady_clock::now();
        {
          const std::lock_guard lock(mutex);
          waiting.push_back(&own);
        }
        submitted.notify_one();
        done.get();
        latencies[client].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
      }
    });
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    submitted.notify_one();
    committer.join();
    std::vector<double> all;
    for (const auto& own : latencies) all.insert(all.end(), own.begin(), own.end());
    return {clients * writesEach / seconds, Percentile(all, 0.5), Percentile(all, 0.99)};
  }

  static constexpr int kFoldWhileBusy = 16384;  // pages, as the server's

 private:
  std::filesystem::path file_;
  sqlite3* database_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  int loggedPages_ = 0;
};

// The disk's own rate for the same bytes: `rounds` times, `clients` writes of `bytes` each, one after another at the
// end of the last, then a sync of the data. The file is written whole first and then written over from its start, as
// the log is once it has been folded, so that no sync waits for the file to grow.
inline double SyncedSequentialWritesASecond(const std::filesystem::path& file, size_t bytes, int clients, int rounds) {
  constexpr size_t kFileBytes = size_t{256} << 20;
  const std::string block(bytes, 'x');
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) throw std::runtime_error("cannot open the disk's file");
  const auto writeAll = [descriptor](const char* data, size_t size) {
    for (size_t written = 0; written < size;) {
      const ssize_t now = write(descriptor, data + written, size - written);
      if (now <= 0) throw std::runtime_error("cannot write the disk's file");
      written += static_cast<size_t>(now);
    }
  };
  const std::string filling(size_t{1} << 20, 'x');
  for (size_t filled = 0; filled < kFileBytes; filled += filling.size()) writeAll(filling.data(), filling.size());
  fsync(descriptor);
  lseek(descriptor, 0, SEEK_SET);
  size_t at = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) {
    for (int client = 0; client < clients; ++client) {
      if (at + bytes > kFileBytes) at = static_cast<size_t>(lseek(descriptor, 0, SEEK_SET));
      writeAll(block.data(), bytes);
      at += bytes;
    }
    fdatasync(descriptor);
  }
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  close(descriptor);
  std::filesystem::remove(file);
  return clients * rounds / taken.count();
}

}  // namespace biluo
