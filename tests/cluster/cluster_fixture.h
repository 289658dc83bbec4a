// Several real biluo-server processes on one PostgreSQL of the test's own, and players spread over them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/key_value_store.h"
#include "support/cluster_players.h"
#include "support/postgres_cluster.h"
#include "support/server_command.h"
#include "support/server_process.h"

namespace biluo {

inline constexpr char kClientSettingsName[] = "client-settings.json";
inline constexpr char kOperatorSettingsName[] = "operator-settings.json";

// A world of its own: the servers' data folders under one temporary folder, the first server started alone so that
// it seeds the database and draws the shared passwords, which the others are then given as an operator gives them.
class ServerFleet {
 public:
  ServerFleet(const std::filesystem::path& folder, std::string database)
      : folder_(folder), database_(std::move(database)) {}

  // Starts one more server by `start(make)`, which may run `make` where it chooses, such as in a network namespace;
  // the server reaches the database at `database` when given, where it is not where the operator reaches it.
  template <typename Starter>
  ServerProcess& Add(const Starter& start, const std::string& database = "") {
    const std::filesystem::path data = DataFolder(servers_.size());
    if (!servers_.empty()) {
      std::filesystem::create_directories(data);
      for (const char* file : {kClientSettingsName, kOperatorSettingsName}) {
        std::filesystem::copy_file(DataFolder(0) / file, data / file,
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
    databases_.push_back(database.empty() ? database_ : database);
    servers_.push_back(start([&] { return std::make_unique<ServerProcess>(data, Options(servers_.size())); }));
    return *servers_.back();
  }
  ServerProcess& Add() {
    return Add([](const auto& make) { return make(); });
  }

  // The servers started from now on run on one test clock, which stands still until SetClock moves it.
  void UseClock(DateTime start) { clock_ = start; }
  void SetClock(DateTime time) const { servers_.front()->SetClock(time); }

  // After a crash, as the service's manager starts it again.
  void Restart(size_t index) {
    servers_.at(index).reset();
    servers_[index] = std::make_unique<ServerProcess>(DataFolder(index), Options(index));
  }

  std::filesystem::path DataFolder(size_t server) const { return folder_ / Cat("server", server); }
  ServerProcess& server(size_t index) { return *servers_.at(index); }
  size_t size() const { return servers_.size(); }
  std::vector<std::string> Urls() const {
    std::vector<std::string> urls;
    for (const auto& server : servers_) urls.push_back(server->url());
    return urls;
  }

  std::string GuildPassword() const {
    const auto settings = ParseKeyValues(ReadFile(DataFolder(0) / kClientSettingsName).value_or("{}"));
    return settings.at(FixedAccount{AccountType::Guild, kClusterGuild}.PasswordSetting());
  }

  // An operator's command on the database, from the first server's folder.
  CommandRun Operate(const std::vector<std::string>& words, const std::string& input = "") const {
    return RunServerCommand(DataFolder(0), database_, words, input);
  }

  Gang StoredGuild() const {
    const CommandRun shown = Operate({"show-document", kClusterGuild, Cat(kClusterArea)});
    if (shown.status != 0) throw std::runtime_error(shown.printed);
    return Getgangdata(shown.printed).value();
  }

 private:
  // Each server's journal goes to its data folder: a database that is away makes it a line for every request.
  ServerOptions Options(size_t server) const {
    return {.clock = clock_,
            .clockFile = clock_ ? folder_ / "clock" : std::filesystem::path(),
            .database = databases_.at(server),
            .journal = DataFolder(server) / "journal.log"};
  }

  std::filesystem::path folder_;
  std::string database_;
  std::vector<std::string> databases_;
  std::optional<DateTime> clock_;
  std::vector<std::unique_ptr<ServerProcess>> servers_;
};

// Registers and logs in every player, a few at once, as the servers hash only two passwords at a time each; a server
// too busy to hash is asked again.
inline void ArriveAll(std::span<ClusterPlayer> players) {
  constexpr size_t kAtOnce = 8;
  constexpr int kTries = 20;
  for (size_t first = 0; first < players.size(); first += kAtOnce) {
    std::vector<std::jthread> arriving;
    for (size_t index = first; index < std::min(players.size(), first + kAtOnce); ++index) {
      arriving.emplace_back([&player = players[index]] {
        bool in = false;
        for (int attempt = 0; attempt < kTries && !in; ++attempt) {
          const ClusterReply reply = player.Register();
          in = reply.outcome == Outcome::Acknowledged || reply.message == kDuplicateAccount;
        }
        bool loggedIn = false;
        for (int attempt = 0; attempt < kTries && in && !loggedIn; ++attempt) loggedIn = player.LogIn();
        EXPECT_TRUE(loggedIn) << player.account() << " could not arrive";
      });
    }
  }
}

// The guild of every player, written by the operator.
inline void FoundGuild(const ServerFleet& fleet, const std::vector<ClusterPlayer>& players) {
  std::vector<int> ids;
  for (const ClusterPlayer& player : players) ids.push_back(player.roleId());
  const CommandRun replaced =
      fleet.Operate({"replace-document", kClusterGuild, Cat(kClusterArea), "-"}, ToJson(ClusterGuildOf(ids)));
  ASSERT_EQ(replaced.status, 0) << replaced.printed;
}

// The player's save as the server at `base` gives it to the player itself.
inline std::optional<std::string> StoredSave(const std::string& base, const ClusterPlayer& player) {
  const PGRole own{.account = player.account(), .areaId = Cat(kClusterArea), .token = player.token()};
  const HttpReply reply = SendOverSocket({"POST", base + "getRole", ToJson(own), {{"X-Real-IP", player.address()}}});
  const auto record = reply.error.empty() ? TryFromJson<PlayerData>(reply.text) : std::nullopt;
  if (!record || record->playerData1.empty()) return std::nullopt;
  return record->playerData1;
}

}  // namespace biluo
