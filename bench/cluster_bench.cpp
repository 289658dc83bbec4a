// 60 kB saves a second, and the time of a save at the median and for the slowest hundredth, from 64, 256 and 1,024
// clients, against real biluo-server processes: one on SQLite, and one, two and four sharing one PostgreSQL of the
// bench's own, each client keeping to one server as a proxy keeps it. Beside each, the floor of PostgreSQL alone: as
// many connections, each writing the same texts into a row of its own, every write a commit of its own.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "drive/socket_http.h"
#include "engine/containers.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "support/postgres_cluster.h"
#include "support/server_process.h"
#include "write_rates.h"

namespace biluo {
namespace {

constexpr int kSavesEach = 20;
constexpr int kMostClients = 1024;
// For registering: the servers hash two passwords at a time each.
constexpr int kRegisteringServers = 4;
constexpr int kHashesAtOnce = 2;
// Beside a connection for each client of the floor: the servers' own, and the bench's.
constexpr int kSpareConnections = 64;

// The database that the runs of one engine share. The roles are registered in it once, and each run starts servers
// of its own on it, as an operator adds servers to a running world.
class SavingDatabase {
 public:
  // Each lasts until the program ends, when its PostgreSQL is stopped and its folders go.
  static SavingDatabase& Of(bool postgres) {
    static std::optional<SavingDatabase> worlds[2];
    if (!worlds[postgres]) worlds[postgres].emplace(postgres);
    return *worlds[postgres];
  }
  ~SavingDatabase() {
    postgres_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SavingDatabase(const SavingDatabase&) = delete;
  SavingDatabase& operator=(const SavingDatabase&) = delete;

  std::vector<std::unique_ptr<ServerProcess>> Serve(int servers) const {
    std::vector<std::unique_ptr<ServerProcess>> started;
    for (int server = 0; server < servers; ++server) {
      const std::filesystem::path data = folder_ / Cat("server", server);
      if (server > 0) {
        // The first server drew the shared passwords; the others are given them, as an operator gives them.
        std::filesystem::create_directories(data);
        for (const char* file : {"client-settings.json", "operator-settings.json"}) {
          std::filesystem::copy_file(folder_ / "server0" / file, data / file,
                                     std::filesystem::copy_options::overwrite_existing);
        }
      }
      started.push_back(std::make_unique<ServerProcess>(data, ServerOptions{.database = url_}));
    }
    return started;
  }

  const std::string& token(int client) const { return tokens_[client]; }
  const std::string& url() const { return url_; }

  explicit SavingDatabase(bool postgres)
      : folder_(std::filesystem::absolute(postgres ? "saving-postgres" : "saving-sqlite")) {
    std::filesystem::remove_all(folder_);
    if (postgres) {
      // With room in the log for a whole run between checkpoints.
      postgres_.emplace(
          PostgresOptions{.maxConnections = kMostClients + kSpareConnections, .settings = {"max_wal_size=8GB"}});
      url_ = postgres_->Url();
    }
    const auto servers = Serve(postgres ? kRegisteringServers : 1);
    tokens_.resize(kMostClients);
    const int registrars = kHashesAtOnce * SizeOf(servers);
    std::vector<std::jthread> registering;
    for (int registrar = 0; registrar < registrars; ++registrar) {
      registering.emplace_back([&, registrar] {
        const std::string& base = servers[registrar % servers.size()]->url();
        for (int client = registrar; client < kMostClients; client += registrars) {
          const std::string role =
              ToJson(PlayerData{.account = Cat("client", client), .password = "password", .areaId = 1});
          SendOverSocket({"POST", base + "role", role, {{"X-Real-IP", AddressOf(client)}}});
          tokens_[client] =
              FromJson<PGData>(SendOverSocket({"POST", base + "login", role, {{"X-Real-IP", AddressOf(client)}}}).text)
                  .token;
        }
      });
    }
  }

 private:
  std::filesystem::path folder_;
  std::optional<PostgresCluster> postgres_;
  std::string url_;
  std::vector<std::string> tokens_;
};

// PostgreSQL alone: `clients` connections, each writing `writesEach` of `texts` in turn into a row of its own, every
// write a commit that returns once it is on disk. Commits that wait at once share a flush of the log.
WriteRate PostgresWritesASecond(const std::string& url, std::span<const std::string> texts, int clients,
                                int writesEach) {
  const auto run = [](PGconn* connection, const char* sql) {
    PGresult* result = PQexec(connection, sql);
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!done) throw std::runtime_error(PQerrorMessage(connection));
  };
  PGconn* setup = PQconnectdb(url.c_str());
  run(setup, "DROP TABLE IF EXISTS floor; CREATE TABLE floor (id INTEGER PRIMARY KEY, text TEXT NOT NULL)");
  PQfinish(setup);
  std::vector<std::vector<double>> latencies(clients);
  const double seconds = SecondsForAllAtOnce(clients, [&](int client) {
    PGconn* connection = PQconnectdb(url.c_str());
    if (PQstatus(connection) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(connection));
    const std::string id = Cat(client);
    for (int turn = 0; turn < writesEach; ++turn) {
      const char* values[] = {id.c_str(), texts[turn % texts.size()].c_str()};
      const auto sent = std::chrono::steady_clock::now();
      PGresult* result = PQexecParams(
          connection, "INSERT INTO floor VALUES ($1, $2) ON CONFLICT (id) DO UPDATE SET text = excluded.text", 2,
          nullptr, values, nullptr, nullptr, 0);
      const bool written = PQresultStatus(result) == PGRES_COMMAND_OK;
      PQclear(result);
      if (!written) throw std::runtime_error(PQerrorMessage(connection));
      latencies[client].push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
    }
    PQfinish(connection);
  });
  std::vector<double> all;
  for (const auto& own : latencies) all.insert(all.end(), own.begin(), own.end());
  return {clients * writesEach / seconds, Percentile(all, 0.5), Percentile(all, 0.99)};
}

// Each client sends its saves to its server one after the other, each once the last is acknowledged, as a game does.
void CloudSavesOnServers(benchmark::State& state) {
  const bool postgres = state.range(0) != 0;
  const int servers = ToInt(state.range(1));
  const int clients = ToInt(state.range(2));
  SavingDatabase& database = SavingDatabase::Of(postgres);
  const auto serving = database.Serve(servers);
  std::vector<std::vector<HttpRequest>> requests(clients);
  for (int client = 0; client < clients; ++client) {
    const std::string url = serving[client % servers]->url() + "update";
    for (int save = 0; save < kSavesEach; ++save) {
      requests[client].push_back(
          {"POST", url, ToJson(UpRole{ToJson(CloudSave(save)), Cat("client", client), database.token(client)})});
    }
  }
  const std::string saves[] = {ToJson(CloudSave(0)), ToJson(CloudSave(1)), ToJson(CloudSave(2))};
  if (postgres) {
    const WriteRate floor = PostgresWritesASecond(database.url(), saves, clients, kSavesEach);
    state.counters["floor_per_second"] = floor.perSecond;
    state.counters["floor_p50_ms"] = floor.p50;
    state.counters["floor_p99_ms"] = floor.p99;
  }
  double load[1] = {0};
  getloadavg(load, 1);

  SentSaves sent;
  for (auto _ : state) sent = SendAllAtOnce(requests);
  const double rate = sent.perSecond;
  // Read back through another server than the one that wrote it, where there is one.
  int lost = 0;
  for (int client = 0; client < clients; ++client) {
    const PGRole own{.account = Cat("client", client), .token = database.token(client)};
    const std::string base = serving[(client + 1) % servers]->url();
    const auto record = TryFromJson<PlayerData>(SendOverSocket({"POST", base + "getRole", ToJson(own)}).text);
    lost += !record || record->playerData1 != CloudSave(kSavesEach - 1).playerData1;
  }
  state.SetItemsProcessed(int64_t{clients} * kSavesEach);
  state.counters["per_second"] = rate;
  if (postgres) state.counters["to_floor"] = rate / state.counters["floor_per_second"];
  state.counters["p50_ms"] = Percentile(sent.milliseconds, 0.5);
  state.counters["p99_ms"] = Percentile(sent.milliseconds, 0.99);
  state.counters["refused"] = sent.refused;
  state.counters["lost"] = lost;
  state.counters["load"] = load[0];
}
BENCHMARK(CloudSavesOnServers)
    ->ArgNames({"postgres", "servers", "clients"})
    ->ArgsProduct({{0}, {1}, {64, 256, kMostClients}})
    ->ArgsProduct({{1}, {1, 2, 4}, {64, 256, kMostClients}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace biluo
