#pragma once

#include <gmock/gmock.h>

#include "backend/backend.h"
#include "backend/operator.h"
#include "backend/postgres_store.h"
#include "backend/sqlite_store.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"
#include "protocol/records.h"
#include "support/postgres_cluster.h"

namespace biluo {

enum class Engine { Sqlite, Postgres };
inline void PrintTo(Engine engine, std::ostream* out) {
  *out << (engine == Engine::Postgres ? "PostgreSQL" : "SQLite");
}

// Every test of the backend runs on both engines: the SQLite file in the data folder, and a database of its own on the
// PostgreSQL that the run of tests shares.
class BackendTest : public testing::TestWithParam<Engine> {
 protected:
  BackendTest() { Reopen(); }

  // For a test's own options: the clock and the engine are the fixture's.
  BackendOptions Options(BackendOptions options = {.throwaway = true}) {
    options.clock = [this] { return now; };
    if (GetParam() == Engine::Postgres)
      options.openStore = PostgresStore::Opener(database().url(), Durability::Process);
    return options;
  }
  void Reopen(BackendOptions options = {.throwaway = true}) {
    backend.reset();
    backend.emplace(folder.path(), Options(std::move(options)));
  }
  // A connection of the test's own to the backend's database.
  std::unique_ptr<Store> OpenStore() {
    if (GetParam() == Engine::Postgres) return std::make_unique<PostgresStore>(database().url(), Durability::Process);
    return std::make_unique<SqliteStore>(Backend::DatabaseFile(folder.path()), Durability::Process);
  }
  // All that the database holds, as text.
  std::string StoredText() {
    if (GetParam() == Engine::Postgres) return database().AllText();
    return ReadFile(Backend::DatabaseFile(folder.path())).value();
  }
  TestDatabase& database() {
    if (!database_) database_.emplace();
    return *database_;
  }

  template <class Reply>
  Reply Call(const char* endpoint, const auto& request, const std::string& peer = "10.0.0.1") {
    return FromJson<Reply>(backend->Handle(endpoint, ToJson(request), peer));
  }
  // Each from an address of its own, as registrations from one address are throttled.
  PCode Register(const std::string& account, int area = 1) {
    const int registration = registrations++;
    return Call<PCode>("role", PlayerData{.account = account, .password = "secret-" + account, .areaId = area},
                       Cat("10.9.", registration / 200, '.', registration % 200));
  }
  PGData Login(const std::string& account, const std::string& password, int area = 1) {
    return Call<PGData>("login", PlayerData{.account = account, .password = password, .areaId = area});
  }
  // Registers if need be.
  PGData Join(const std::string& account, int area = 1) {
    Register(account, area);
    return Login(account, "secret-" + account, area);
  }
  // The player text of a role, as its own game reads it.
  std::string SavedPlayer(const std::string& account, int area = 1) {
    const PGRole own{.account = account, .areaId = Cat(area), .token = Join(account, area).token};
    return Call<PlayerData>("getRole", own).playerData1;
  }
  PCode Update(const std::string& account, const std::string& token, const PGSave& save) {
    return Call<PCode>("update", UpRole{ToJson(save), account, token});
  }
  // A player's write of a shared document over the version that its login brought.
  PCode WriteShared(const std::string& account, const PGData& login, const std::string& json,
                    const std::string& writer) {
    const PGSave save{.playerData1 = EncryptionCode::CompressString(json)};
    return Call<PCode>("update", UpRole{.update = ToJson(save),
                                        .account = account,
                                        .token = login.token,
                                        .version = login.version,
                                        .writer = writer});
  }

  TemporaryFolder folder;
  int registrations = 0;
  int now = 1'800'000'000;
  std::optional<TestDatabase> database_;  // before the backend, which it outlives
  std::optional<Backend> backend;
};

inline std::string EngineName(const testing::TestParamInfo<Engine>& engine) {
  return engine.param == Engine::Postgres ? "Postgres" : "Sqlite";
}

// The tests of a suite of BackendTest, on each engine.
#define ON_EVERY_ENGINE(Suite) \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName)

}  // namespace biluo
