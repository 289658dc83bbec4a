// Two and four servers on one database, in real time, with 64 players saving and giving to one guild through them.
// One server is killed, then the database itself, and started again, while the load goes on: every write that a
// server acknowledged is in the database afterwards, and every server sees the same tokens, throttles and documents.
#include <atomic>
#include <chrono>

#include "backend/postgres_store.h"
#include "cluster/cluster_fixture.h"

namespace biluo {
namespace {

constexpr int kPlayers = 64;
constexpr int kGiveEvery = 3;  // saves between gifts
constexpr int kGiftTries = 16;
constexpr auto kBeforeServerDies = std::chrono::milliseconds(2000);
constexpr auto kBeforeDatabaseDies = std::chrono::milliseconds(1500);
constexpr auto kDatabaseAway = std::chrono::milliseconds(1000);
constexpr auto kAfterDatabaseReturns = std::chrono::milliseconds(3000);

// What one server learns, every other knows at once: a new login ends the token before it, guesses at a password
// count wherever they are made, and so do an address's registrations.
void ExpectOneTruthOn(const std::vector<std::string>& servers, ClusterPlayer& player) {
  ClusterPlayer again(player.number(), {servers.back()});
  ASSERT_TRUE(again.LogIn());
  for (size_t server = 0; server < servers.size(); ++server) {
    EXPECT_FALSE(StoredSave(servers[server], player)) << "server " << server << " still takes the ended token";
    EXPECT_TRUE(StoredSave(servers[server], again)) << "server " << server << " does not know the new token";
  }
  player = again;

  constexpr int kGuessesThatClose = 5;
  const std::string stranger = "203.0.113.9";  // as a proxy names it: nothing is sent there
  PlayerData guess = player.Identity();
  guess.password = "not the password";
  for (int attempt = 0; attempt < kGuessesThatClose; ++attempt) {
    EXPECT_EQ(Ask(servers[attempt % servers.size()], "login", ToJson(guess), stranger).message, kWrongPassword);
  }
  for (size_t server = 0; server < servers.size(); ++server) {
    const ClusterReply right = Ask(servers[server], "login", ToJson(player.Identity()), stranger);
    EXPECT_TRUE(Contains(right.message, "次数过多")) << "server " << server << " let the guesser in: " << right.message;
  }

  constexpr int kRegistrationsAllowed = 5;  // from one address in an hour
  for (int account = 0; account <= kRegistrationsAllowed; ++account) {
    const PlayerData wanted{.account = Cat("newcomer", account), .password = kClusterPassword, .areaId = kClusterArea};
    const ClusterReply reply = Ask(servers[account % servers.size()], "role", ToJson(wanted), "203.0.113.7");
    if (account < kRegistrationsAllowed) {
      EXPECT_EQ(reply.outcome, Outcome::Acknowledged) << account << ": " << reply.message;
    } else {
      EXPECT_EQ(reply.message, "注册过于频繁，请稍后再试") << "each server counted its own";
    }
  }
}

class ServersOnOneDatabase : public testing::TestWithParam<int> {
 protected:
  ServersOnOneDatabase() : database_(PostgresOptions{}), fleet_(world_.path(), database_.Url()) {
    for (int server = 0; server < GetParam(); ++server) fleet_.Add();
    for (int player = 0; player < kPlayers; ++player) players_.emplace_back(player, fleet_.Urls());
    ArriveAll(players_);
    FoundGuild(fleet_, players_);
  }

  // Every player saves, and gives now and then, until told to stop.
  void Load(const std::atomic<bool>& going) {
    const std::string password = fleet_.GuildPassword();
    std::vector<std::jthread> playing;
    for (ClusterPlayer& player : players_) {
      playing.emplace_back([&player, &going, &password] {
        for (int turn = 0; going; ++turn) {
          if (player.Save() == Outcome::Unknown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
          if (turn % kGiveEvery == 0) player.Give(password, kGiftTries);
        }
      });
    }
  }

  const TemporaryFolder world_;
  PostgresCluster database_;
  ServerFleet fleet_;
  std::vector<ClusterPlayer> players_;
};

TEST_P(ServersOnOneDatabase, LoseNoAcknowledgedWriteWhenAServerAndThenTheDatabaseAreKilled) {
  std::atomic<bool> going = true;
  std::jthread load([&] { Load(going); });
  std::this_thread::sleep_for(kBeforeServerDies);
  fleet_.server(0).Kill();
  std::this_thread::sleep_for(kBeforeDatabaseDies);
  database_.Kill();
  std::this_thread::sleep_for(kDatabaseAway);
  database_.Start();
  std::this_thread::sleep_for(kAfterDatabaseReturns);
  going = false;
  load.join();
  // The killed server comes back, as its service's manager starts it again, and serves with the others.
  fleet_.Restart(0);

  // Every acknowledged save is in the database, or one sent after it, and every server gives that one.
  PostgresStore stored(database_.Url(), Durability::PowerLoss);
  int saves = 0, gifts = 0, storageRefusals = 0;
  for (const ClusterPlayer& player : players_) {
    const PlayerLedger& ledger = player.ledger();
    saves += ledger.lastAcknowledgedSave + 1;
    gifts += ledger.acknowledgedGifts;
    storageRefusals += ledger.refusedForStorage;
    const std::string save = stored.ReadSave(player.roleId()).playerData1;
    EXPECT_GE(ClusterSaveNumber(save), ledger.lastAcknowledgedSave) << player.account() << " lost an acknowledged save";
    EXPECT_LE(ClusterSaveNumber(save), ledger.lastSentSave) << player.account();
    for (size_t server = 0; server < fleet_.size(); ++server) {
      EXPECT_EQ(StoredSave(fleet_.server(server).url(), player), save) << player.account() << " on server " << server;
    }
  }
  EXPECT_GT(saves, kPlayers) << "the load did not get going";
  EXPECT_GT(gifts, 0);
  EXPECT_GT(storageRefusals, 0) << "the database was away and nobody noticed";
  RecordProperty("saves", saves);
  RecordProperty("gifts", gifts);

  // Each acknowledged gift is in the guild, and nothing beyond the gifts whose answer never came.
  const Gang guild = fleet_.StoredGuild();
  for (const ClusterPlayer& player : players_) {
    const GangGroup* member = FindMember(guild, Cat(player.roleId()));
    ASSERT_TRUE(member) << player.account() << " is no longer in the guild";
    EXPECT_GE(member->contribution, player.ledger().acknowledgedGifts) << player.account() << " lost a gift";
    EXPECT_LE(member->contribution, player.ledger().acknowledgedGifts + player.ledger().unknownGifts)
        << player.account() << " has a gift it never gave";
  }

  // Every server serves again, all from the same database.
  const std::string password = fleet_.GuildPassword();
  std::optional<int> version;
  for (size_t server = 0; server < fleet_.size(); ++server) {
    ClusterPlayer player(0, {fleet_.server(server).url()});
    ASSERT_TRUE(player.LogIn()) << "server " << server << " does not serve after the database came back";
    EXPECT_EQ(player.Save(), Outcome::Acknowledged) << "server " << server;
    const PlayerData identity{.account = kClusterGuild, .password = password, .areaId = kClusterArea};
    const auto login = TryFromJson<PGData>(Ask(player.server(), "login", ToJson(identity), player.address()).text);
    ASSERT_TRUE(login && login->code == kSuccess) << "server " << server;
    EXPECT_EQ(Getgangdata(login->roleInfo.playerData1).value().gangNumberList.size(), guild.gangNumberList.size());
    if (version) {
      EXPECT_EQ(login->version, *version) << "server " << server << " holds another version";
    }
    version = login->version;
  }
  ExpectOneTruthOn(fleet_.Urls(), players_[0]);
}

// A server commits its saves on several connections at once, each a batch of its own that returns before it is on
// disk. The database and the server are killed while two or more of them are inside a batch: of the saves that the
// server acknowledged, whichever connection carried them, none is lost.
TEST(ServerWithSeveralConnections, LosesNoAcknowledgedSaveWhenItAndTheDatabaseAreKilledWithBatchesInFlight) {
  const TemporaryFolder world;
  PostgresCluster database;
  ServerFleet fleet(world.path(), database.Url());
  fleet.Add();
  std::vector<ClusterPlayer> players;
  for (int player = 0; player < kPlayers; ++player) players.emplace_back(player, fleet.Urls());
  ArriveAll(players);

  std::atomic<bool> going = true;
  std::vector<std::jthread> saving;
  for (ClusterPlayer& player : players) {
    saving.emplace_back([&player, &going] {
      while (going) {
        if (player.Save() == Outcome::Unknown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  // The server's connections that are inside a transaction that has written saves, at this moment.
  const auto batchesInFlight = [&] {
    return ParseInt(database
                        .Query("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'biluo-server' AND "
                               "backend_xid IS NOT NULL AND query LIKE '%INSERT INTO saves%'")
                        .at(0))
        .value_or(0);
  };
  std::this_thread::sleep_for(kBeforeServerDies);
  int inFlight = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((inFlight = batchesInFlight()) < 2 && std::chrono::steady_clock::now() < giveUp) continue;
  database.Kill();
  fleet.server(0).Kill();
  going = false;
  saving.clear();
  EXPECT_GE(inFlight, 2) << "no two batches were in flight at once";

  database.Start();
  fleet.Restart(0);
  PostgresStore stored(database.Url(), Durability::PowerLoss);
  int acknowledged = 0;
  for (const ClusterPlayer& player : players) {
    acknowledged += player.ledger().lastAcknowledgedSave + 1;
    const std::string save = stored.ReadSave(player.roleId()).playerData1;
    EXPECT_GE(ClusterSaveNumber(save), player.ledger().lastAcknowledgedSave)
        << player.account() << " lost an acknowledged save";
    EXPECT_LE(ClusterSaveNumber(save), player.ledger().lastSentSave) << player.account();
    EXPECT_EQ(StoredSave(fleet.server(0).url(), player), save) << player.account();
  }
  EXPECT_GT(acknowledged, kPlayers) << "the load did not get going";
}

INSTANTIATE_TEST_SUITE_P(Servers, ServersOnOneDatabase, testing::Values(2, 4),
                         [](const auto& servers) { return Cat(servers.param, "Servers"); });

}  // namespace
}  // namespace biluo
