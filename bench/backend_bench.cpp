#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <random>
#include <thread>

#include "backend/backend.h"
#include "drive/socket_http.h"
#include "engine/strings.h"
#include "protocol/encryption_code.h"
#include "protocol/records.h"
#include "write_rates.h"

namespace biluo {
namespace {

constexpr int kSavesEach = 20;
constexpr int kSlowConnections = 128;
constexpr int kFloodingAddresses = 8;

// Durable writes of 60 kB a second by SQLite alone, one after the other on pages of 4 KiB, into 64 rows.
double SavesFloor(int writes) {
  const std::string saves[] = {ToJson(CloudSave(0)), ToJson(CloudSave(1)), ToJson(CloudSave(2))};
  return DurableWritesASecond("floor.db", saves, 64, writes);
}

constexpr int kMostClients = 1024;
// Before the first count, every client saves this often, on the server and on its floor alike, so that each log has
// grown past the length at which it is folded while writes keep coming, and been folded: a server that has run for a
// while writes over a log file written before, as the disk's floor does, and does not wait for it to grow.
constexpr int kWarmUpSavesEach = GroupCommittedFloor::kFoldWhileBusy / kMostClients + 1;

// A durable server with a role for each client, logged in, made once for every count of clients: each role costs
// two password hashes.
struct SavingWorld {
  SavingWorld() : backend(std::filesystem::absolute("saving-world")) {
    url = Cat("http://127.0.0.1:", backend.Listen("127.0.0.1", 0), "/update");
    tokens.resize(kMostClients);
    constexpr int kHelpers = 2;  // as many as hash at once
    std::vector<std::jthread> helpers;
    for (int helper = 0; helper < kHelpers; ++helper) {
      helpers.emplace_back([this, helper] {
        for (int client = helper; client < kMostClients; client += kHelpers) {
          const std::string role =
              ToJson(PlayerData{.account = Cat("client", client), .password = "password", .areaId = 1});
          backend.Handle("role", role, AddressOf(client));
          tokens[client] = FromJson<PGData>(backend.Handle("login", role)).token;
        }
      });
    }
  }

  // It lasts until the program ends, serving each count of clients in turn, as does its floor.
  static SavingWorld& Shared() {
    static SavingWorld* world = [] {
      std::filesystem::remove_all("saving-world");
      auto* made = new SavingWorld;
      made->WarmUp();
      return made;
    }();
    return *world;
  }

  // The same saves from every client on both sides, the floor's first.
  void WarmUp() {
    const std::string saves[] = {ToJson(CloudSave(0)), ToJson(CloudSave(1)), ToJson(CloudSave(2))};
    floor.Write(saves, kMostClients, kWarmUpSavesEach);
    std::vector<std::vector<HttpRequest>> requests(kMostClients);
    for (int client = 0; client < kMostClients; ++client) {
      for (int save = 0; save < kWarmUpSavesEach; ++save) {
        requests[client].push_back(
            {"POST", url, ToJson(UpRole{saves[save % 3], Cat("client", client), tokens[client]})});
      }
    }
    SendAllAtOnce(requests);
  }

  std::string SavedPlayer(int client) {
    const PGRole own{.account = Cat("client", client), .token = tokens[client]};
    return FromJson<PlayerData>(backend.Handle("getRole", ToJson(own))).playerData1;
  }

  Backend backend;
  std::string url;
  std::vector<std::string> tokens;
  GroupCommittedFloor floor{"group-floor.db"};
};

// Each client sends its saves one after the other, each once the last is acknowledged, as a game does.
void CloudSavesFromClients(benchmark::State& state) {
  const int clients = ToInt(state.range(0));
  SavingWorld& world = SavingWorld::Shared();
  std::vector<std::vector<HttpRequest>> requests(clients);
  for (int client = 0; client < clients; ++client) {
    for (int save = 0; save < kSavesEach; ++save) {
      requests[client].push_back(
          {"POST", world.url, ToJson(UpRole{ToJson(CloudSave(save)), Cat("client", client), world.tokens[client]})});
    }
  }
  // The floors, measured just before the server in the same run, with as many clients and saves.
  const std::string saves[] = {ToJson(CloudSave(0)), ToJson(CloudSave(1)), ToJson(CloudSave(2))};
  const WriteRate floor = world.floor.Write(saves, clients, kSavesEach);
  const double disk = SyncedSequentialWritesASecond("disk.bin", saves[0].size(), clients, kSavesEach);

  SentSaves sent;
  const std::clock_t cpuBefore = std::clock();  // of every thread: the server's and the clients'
  for (auto _ : state) sent = SendAllAtOnce(requests);
  const double rate = sent.perSecond;
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  int lost = 0;
  for (int client = 0; client < clients; ++client)
    lost += world.SavedPlayer(client) != CloudSave(kSavesEach - 1).playerData1;
  state.SetItemsProcessed(int64_t{clients} * kSavesEach);
  state.counters["floor_per_second"] = floor.perSecond;
  state.counters["floor_p50_ms"] = floor.p50;
  state.counters["floor_p99_ms"] = floor.p99;
  state.counters["to_floor"] = rate / floor.perSecond;
  state.counters["disk_per_second"] = disk;
  state.counters["to_disk"] = rate / disk;
  state.counters["cpu_us_per_save"] = cpuSeconds * 1e6 / (clients * kSavesEach);
  state.counters["p50_ms"] = Percentile(sent.milliseconds, 0.5);
  state.counters["p99_ms"] = Percentile(sent.milliseconds, 0.99);
  state.counters["refused"] = sent.refused;
  state.counters["lost"] = lost;
}
BENCHMARK(CloudSavesFromClients)
    ->Arg(64)
    ->Arg(256)
    ->Arg(kMostClients)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A connection that has sent the start of a request and then nothing.
class StalledConnection {
 public:
  StalledConnection(int port, std::string_view start) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    send(socket_, start.data(), start.size(), MSG_NOSIGNAL);
  }
  StalledConnection(const StalledConnection&) = delete;
  StalledConnection& operator=(const StalledConnection&) = delete;
  ~StalledConnection() { close(socket_); }

 private:
  int socket_;
};

void ClockWithSlowConnections(benchmark::State& state) {
  std::filesystem::remove_all("backend");
  Backend backend(std::filesystem::absolute("backend"));
  const int port = backend.Listen("127.0.0.1", 0);
  const HttpRequest clock{"GET", Cat("http://127.0.0.1:", port, "/time")};
  std::vector<std::unique_ptr<StalledConnection>> stalled;
  for (int connection = 0; connection < kSlowConnections; ++connection) {
    stalled.push_back(std::make_unique<StalledConnection>(
        port, connection % 2 ? "POST /update HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n{" : "GET /ti"));
  }
  double slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!Contains(SendOverSocket(clock).text, "time")) state.SkipWithError("the clock did not answer");
    slowest =
        std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(ClockWithSlowConnections)->Iterations(500)->UseRealTime()->Unit(benchmark::kMillisecond);

// Eight addresses register as fast as they can, as in an attack, while a player reads the clock.
void RegistrationFlood(benchmark::State& state) {
  std::filesystem::remove_all("backend");
  Backend backend(std::filesystem::absolute("backend"));
  const std::string base = Cat("http://127.0.0.1:", backend.Listen("127.0.0.1", 0), "/");
  std::atomic<int> accepted = 0;
  std::atomic<int> refused = 0;
  double slowestClock = 0;
  for (auto _ : state) {
    std::atomic<bool> flooding = true;
    std::vector<std::jthread> flooders;
    for (int address = 0; address < kFloodingAddresses; ++address) {
      flooders.emplace_back([&, address] {
        for (int attempt = 0; flooding; ++attempt) {
          const PlayerData role{.account = Cat("flood", address, '-', attempt), .password = "12345678", .areaId = 1};
          const HttpRequest request{"POST", base + "role", ToJson(role), {{"X-Real-IP", AddressOf(address)}}};
          (Contains(SendOverSocket(request).text, "\"200\"") ? accepted : refused) += 1;
        }
      });
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      const auto start = std::chrono::steady_clock::now();
      SendOverSocket({"GET", base + "time"});
      slowestClock = std::max(
          slowestClock, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    flooding = false;
  }
  state.counters["refused_per_second"] = benchmark::Counter(refused.load(), benchmark::Counter::kIsRate);
  state.counters["accepted"] = accepted.load();
  state.counters["slowest_clock_ms"] = slowestClock;
}
BENCHMARK(RegistrationFlood)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void FloorDurableSqliteWrites(benchmark::State& state) {
  constexpr int kWrites = 500;
  for (auto _ : state) SavesFloor(kWrites);
  state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(FloorDurableSqliteWrites)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace biluo
