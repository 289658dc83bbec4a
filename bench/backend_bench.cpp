#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <random>
#include <thread>

#include "backend/backend.h"
#include "drive/socket_http.h"
#include "engine/strings.h"
#include "protocol/encryption_code.h"
#include "protocol/records.h"

namespace biluo {
namespace {

constexpr int kClients = 64;
constexpr int kSavesEach = 20;

// Three packed texts of 20 kB, different for each `version`.
PGSave CloudSave(int version) {
  std::mt19937 noise(version);
  std::string text;
  while (text.size() < 20000) text += static_cast<char>('0' + noise() % 64);
  const std::string packed = EncryptionCode::CompressString(text);
  return {packed, packed, packed};
}

void CloudSavesFrom64Clients(benchmark::State& state) {
  std::filesystem::remove_all("backend");
  Backend backend(std::filesystem::absolute("backend"));
  const std::string url = Cat("http://127.0.0.1:", backend.Listen("127.0.0.1", 0), "/update");
  const auto logIn = [&](int client) {
    const std::string role = ToJson(PlayerData{.account = Cat("client", client), .password = "password", .areaId = 1});
    backend.Handle("role", role);
    return FromJson<PGData>(backend.Handle("login", role));
  };
  std::vector<std::vector<HttpRequest>> requests(kClients);
  for (int client = 0; client < kClients; ++client) {
    const std::string token = logIn(client).token;
    for (int save = 0; save < kSavesEach; ++save) {
      requests[client].push_back({"POST", url, ToJson(UpRole{ToJson(CloudSave(save)), Cat("client", client), token})});
    }
  }

  std::atomic<int> refused = 0;
  for (auto _ : state) {
    std::vector<std::jthread> clients;
    for (const auto& own : requests) {
      clients.emplace_back([&] {
        for (const HttpRequest& request : own) refused += !Contains(SendOverSocket(request).text, "\"200\"");
      });
    }
  }
  int lost = 0;
  for (int client = 0; client < kClients; ++client) {
    lost += logIn(client).roleInfo.playerData1 != CloudSave(kSavesEach - 1).playerData1;
  }
  state.SetItemsProcessed(kClients * kSavesEach);
  state.counters["refused"] = refused.load();
  state.counters["lost"] = lost;
}
BENCHMARK(CloudSavesFrom64Clients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void FloorDurableSqliteWrites(benchmark::State& state) {
  sqlite3* database = nullptr;
  sqlite3_open("floor.db", &database);
  sqlite3_exec(
      database,
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS saves(id INTEGER PRIMARY KEY, text)",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* write = nullptr;
  sqlite3_prepare_v2(database, "REPLACE INTO saves VALUES(?, ?)", -1, &write, nullptr);
  const std::string saves[] = {ToJson(CloudSave(0)), ToJson(CloudSave(1)), ToJson(CloudSave(2))};
  for (int turn = 0; auto _ : state) {
    sqlite3_bind_int(write, 1, ++turn % kClients);
    sqlite3_bind_text(write, 2, saves[turn % std::size(saves)].c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(write) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(database));
    sqlite3_reset(write);
  }
  state.SetItemsProcessed(state.iterations());
  sqlite3_finalize(write);
  sqlite3_close(database);
}
BENCHMARK(FloorDurableSqliteWrites)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace biluo
