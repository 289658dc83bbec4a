// 60 kB saves a second, and the time of a save at the median and for the slowest hundredth, from 64, 256 and 1,024
// clients, against real biluo-server processes: one on SQLite, and one, two and four sharing one PostgreSQL of the
// bench's own, each client keeping to one server as a proxy keeps it. Beside each, the floor of PostgreSQL alone, by
// its own pgbench: as many connections, each upserting the same texts into a row of its own, every write a commit of
// its own; and the servers' rate as a share of it.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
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
constexpr int kSpareConnections = 128;
// The threads of pgbench that drive the floor's connections.
constexpr int kFloorThreads = 16;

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
  const PostgresCluster& cluster() const { return *postgres_; }

  explicit SavingDatabase(bool postgres)
      : folder_(std::filesystem::absolute(postgres ? "saving-postgres" : "saving-sqlite")) {
    std::filesystem::remove_all(folder_);
    if (postgres) {
      // With room in the log for a whole run between checkpoints, and time: a checkpoint in a run makes every page
      // that a write touches first after it go into the log whole.
      postgres_.emplace(PostgresOptions{.maxConnections = kMostClients + kSpareConnections,
                                        .settings = {"max_wal_size=8GB", "checkpoint_timeout=1h"}});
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

// PostgreSQL alone, measured by its own pgbench: `clients` connections, each upserting `writesEach` of `saves`, at
// random, into a row of its own of a table made like the servers' saves, every write a commit that returns once it is
// on disk.
// Commits that wait at once share a flush of the log.
WriteRate PostgresWritesASecond(const SavingDatabase& database, std::span<const PGSave> saves, int clients,
                                int writesEach) {
  const std::filesystem::path folder = std::filesystem::absolute("pgbench-floor");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::unique_ptr<PGconn, void (*)(PGconn*)> setup(PQconnectdb(database.url().c_str()), PQfinish);
  PQclear(PQexec(setup.get(), "DROP TABLE IF EXISTS floor; CREATE TABLE floor (LIKE saves INCLUDING ALL)"));
  // One script for each save, of which pgbench takes one at random for each write.
  std::vector<std::string> command = {database.cluster().Program("pgbench").string(),
                                      "--no-vacuum",
                                      "--protocol=prepared",
                                      "--log",
                                      Cat("--log-prefix=", (folder / "floor").string()),
                                      Cat("--client=", clients),
                                      Cat("--jobs=", std::min(clients, kFloorThreads)),
                                      Cat("--transactions=", writesEach)};
  for (size_t save = 0; save < saves.size(); ++save) {
    const std::filesystem::path script = folder / Cat("upsert", save, ".sql");
    // Packed texts hold no quote.
    WriteFile(script, Cat("INSERT INTO floor VALUES (:client_id, '", saves[save].playerData1, "', '",
                          saves[save].playerData2, "', '", saves[save].playerData3,
                          "') ON CONFLICT (role_id) DO UPDATE SET player = excluded.player, "
                          "equipment = excluded.equipment, items = excluded.items;\n"));
    command.push_back(Cat("--file=", script.string()));
  }
  command.push_back(database.url());
  std::string line;
  for (const std::string& word : command) line += Cat("'", word, "' ");
  const std::unique_ptr<FILE, int (*)(FILE*)> run(popen(Cat(line, "2>&1").c_str(), "r"), pclose);
  std::string output;
  for (char buffer[4096]; fgets(buffer, sizeof buffer, run.get());) output += buffer;
  const size_t tps = output.find("tps = ");
  if (tps == std::string::npos) throw std::runtime_error(Cat("pgbench: ", output));
  const double perSecond = std::strtod(output.c_str() + tps + 6, nullptr);
  // Each transaction's line of the logs: client, transaction, its time in microseconds, and more.
  std::vector<double> latencies;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.path().filename().string().starts_with("floor.")) continue;
    for (const std::string& logged : Split(ReadFile(entry.path()).value_or(""), "\n")) {
      const std::vector<std::string> fields = Split(logged, " ");
      if (fields.size() > 2) latencies.push_back(std::strtod(fields[2].c_str(), nullptr) / 1000);
    }
  }
  std::filesystem::remove_all(folder);
  if (latencies.empty()) throw std::runtime_error("pgbench logged no transaction");
  return {perSecond, Percentile(latencies, 0.5), Percentile(latencies, 0.99)};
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
  const PGSave saves[] = {CloudSave(0), CloudSave(1), CloudSave(2)};
  if (postgres) {
    const WriteRate floor = PostgresWritesASecond(database, saves, clients, kSavesEach);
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
