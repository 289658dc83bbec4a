// Two and four servers in network namespaces of their own, each with a link of its own to the namespace where
// PostgreSQL listens on TCP. One link is cut while every server is written: the cut-off server refuses with the game's
// own error, the others go on as before, nothing that any acknowledged is lost, and the cut-off server serves again
// once its link is back.
#include <atomic>
#include <chrono>
#include <deque>
#include <fstream>
#include <mutex>

#include "cluster/cluster_fixture.h"
#include "engine/containers.h"
#include "support/net_namespace.h"

namespace biluo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayersEach = 6;
constexpr auto kBeforeCut = std::chrono::seconds(1);
// Longer than a server takes to give up on the database: a lost link's time-out and a connection's.
constexpr auto kCut = std::chrono::seconds(8);
// What a server may take to reach the database again once its link is back.
constexpr auto kBackWithin = std::chrono::seconds(8);
// How long a game waits for an answer, and what the other server may stall for the locks of the cut-off one's
// unfinished work: until the database ends the transaction that the lost server left open, some seconds, where
// PostgreSQL left to itself would wait for hours.
constexpr auto kGameWait = std::chrono::seconds(kHttpTimeoutSeconds);
constexpr auto kLongestStall = std::chrono::seconds(8);
constexpr int kGiveEvery = 4;  // saves between gifts
constexpr int kGiftTries = 16;
constexpr auto kBetweenSaves = std::chrono::milliseconds(50);

// A save that a player sent, and what it was told.
struct Exchange {
  Clock::time_point sent, answered;
  ClusterReply reply;
};

// What the players of one server were told over time.
struct Told {
  std::mutex mutex;
  std::vector<Exchange> exchanges;

  void Add(Clock::time_point sent, const ClusterReply& reply) {
    const std::lock_guard lock(mutex);
    exchanges.push_back({sent, Clock::now(), reply});
  }
};

// The servers' own subnets, each "10.231.N.0/24", inside the test's namespaces.
constexpr char kSubnets[] = "10.231";

// PostgreSQL lets in only its own machine over TCP, as it is made: the servers' addresses are let in too, and the
// running server told to read its rules again.
void TrustServers(const PostgresCluster& database, const std::string& subnet) {
  std::ofstream(database.folder() / "data" / "pg_hba.conf", std::ios::app) << "host all all " << subnet << " trust\n";
  if (const auto postmaster = database.PostmasterPid()) kill(*postmaster, SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

class CutOffServer : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (const auto why = NetNamespace::Unavailable()) GTEST_SKIP() << "no network namespaces here: " << *why;
    const std::string tag = Cat(getpid() % 100000);
    database_space_.emplace(Cat("biluo-", tag, "-db"));
    told_ = std::deque<Told>(GetParam());
    std::vector<std::string> addresses;
    for (int server = 0; server < GetParam(); ++server) {
      spaces_.push_back(std::make_unique<NetNamespace>(Cat("biluo-", tag, "-s", server)));
      // The addresses live only inside this test's own namespaces.
      links_.push_back(std::make_unique<VethLink>(*database_space_, *spaces_.back(), Cat(kSubnets, ".", server),
                                                  Cat(tag, "s", server)));
      addresses.push_back(links_.back()->firstAddress());
    }
    database_.emplace(PostgresOptions{.tcpAddress = Join(addresses, ","), .networkNamespace = database_space_->name()});
    TrustServers(*database_, Cat(kSubnets, ".0.0/16"));
    // The operator reaches the database over its socket; each server over its own link.
    fleet_.emplace(world_.path(), database_->Url());
    for (int server = 0; server < GetParam(); ++server) {
      const std::string url = Cat("postgresql://", PostgresCluster::kUser, "@", addresses[server], ":",
                                  database_->port(), "/", PostgresCluster::kDatabase);
      fleet_->Add([&](const auto& make) { return spaces_[server]->Run(make); }, url);
    }
    for (int server = 0; server < GetParam(); ++server) {
      for (int player = 0; player < kPlayersEach; ++player) {
        players_.emplace_back(server * kPlayersEach + player, std::vector{fleet_->server(server).url()});
      }
    }
    // The players reach their servers from inside the servers' namespaces, where the servers listen on loopback.
    std::vector<std::jthread> arriving;
    for (int server = 0; server < GetParam(); ++server) {
      arriving.push_back(spaces_[server]->Thread(
          [this, server] { ArriveAll(std::span(players_).subspan(server * kPlayersEach, kPlayersEach)); }));
    }
    arriving.clear();
    FoundGuild(*fleet_, players_);
  }

  // The players of every server save and give until told to stop, each from inside its server's namespace.
  std::vector<std::jthread> Play(const std::atomic<bool>& going) {
    std::vector<std::jthread> playing;
    const std::string password = fleet_->GuildPassword();
    for (int index = 0; index < SizeOf(players_); ++index) {
      const int server = index / kPlayersEach;
      playing.push_back(spaces_[server]->Thread([this, index, server, &going, password] {
        ClusterPlayer& player = players_[index];
        for (int turn = 0; going; ++turn) {
          const auto sent = Clock::now();
          player.Save();
          told_[server].Add(sent, player.lastReply());
          if (turn % kGiveEvery == 0) player.Give(password, kGiftTries);
          std::this_thread::sleep_for(kBetweenSaves);
        }
      }));
    }
    return playing;
  }

  // The save of every player, read through the server that is not cut off.
  void ExpectEveryAcknowledgedSave() {
    spaces_[0]->Run([this] {
      for (const ClusterPlayer& player : players_) {
        const auto stored = StoredSave(fleet_->server(0).url(), player);
        ASSERT_TRUE(stored) << player.account();
        EXPECT_GE(ClusterSaveNumber(*stored), player.ledger().lastAcknowledgedSave)
            << player.account() << " lost a save";
      }
    });
  }

  const TemporaryFolder world_;
  std::optional<NetNamespace> database_space_;
  std::vector<std::unique_ptr<NetNamespace>> spaces_;
  std::vector<std::unique_ptr<VethLink>> links_;
  std::optional<PostgresCluster> database_;
  std::optional<ServerFleet> fleet_;
  std::vector<ClusterPlayer> players_;
  // Of each server, in the order of the servers.
  std::deque<Told> told_;
};

TEST_P(CutOffServer, RefusesWithTheGamesErrorLosesNothingAndServesAgainWhenItsLinkReturns) {
  std::atomic<bool> going = true;
  std::vector<std::jthread> playing = Play(going);
  std::this_thread::sleep_for(kBeforeCut);
  // From the moment the link is down: a save that was answered while the command ran may have been written before.
  links_[1]->Cut();
  const auto cut = Clock::now();
  std::this_thread::sleep_for(kCut);
  const auto restored = Clock::now();
  links_[1]->Restore();
  std::this_thread::sleep_for(kBackWithin);
  going = false;
  playing.clear();

  // Every save that the cut-off server's players sent was answered within the game's wait, and while the link was
  // down, with the error that the game shows.
  int refused = 0;
  std::optional<Clock::time_point> backAt;
  Clock::duration slowest{};
  for (const Exchange& exchange : told_[1].exchanges) {
    if (exchange.sent < cut) continue;
    slowest = std::max(slowest, exchange.answered - exchange.sent);
    EXPECT_LT(exchange.answered - exchange.sent, kGameWait) << "the game gave up on the answer";
    if (exchange.answered < restored) {
      refused += 1;
      EXPECT_EQ(exchange.reply.message, kStorageFailureText) << "a save answered while cut off";
    }
    if (exchange.sent > restored && exchange.reply.outcome == Outcome::Acknowledged && !backAt) {
      backAt = exchange.answered;
    }
  }
  EXPECT_GT(refused, 0) << "the cut-off server's players sent nothing while it was cut off";
  ASSERT_TRUE(backAt) << "the server did not serve again once its link was back";
  RecordProperty("slowest_answer_ms",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()));
  RecordProperty("refused_while_cut", refused);
  RecordProperty("back_after_ms",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(*backAt - restored).count()));

  // The first server went on: it acknowledged saves all through the cut, the cut-off server's unfinished work
  // holding none of its writes back for long.
  std::vector<Clock::time_point> acknowledged;
  for (const Exchange& exchange : told_[0].exchanges) {
    if (exchange.answered > cut && exchange.answered < restored && exchange.reply.outcome == Outcome::Acknowledged) {
      acknowledged.push_back(exchange.answered);
    }
  }
  ASSERT_FALSE(acknowledged.empty()) << "the server with a link stopped too";
  std::ranges::sort(acknowledged);
  Clock::duration longestGap = acknowledged.front() - cut;
  for (size_t index = 1; index < acknowledged.size(); ++index) {
    longestGap = std::max(longestGap, acknowledged[index] - acknowledged[index - 1]);
  }
  longestGap = std::max(longestGap, restored - acknowledged.back());
  EXPECT_LT(longestGap, kLongestStall) << "the other server's writes waited on the cut-off one";

  ExpectEveryAcknowledgedSave();
  const Gang guild = fleet_->StoredGuild();
  for (const ClusterPlayer& player : players_) {
    const GangGroup* member = FindMember(guild, Cat(player.roleId()));
    ASSERT_TRUE(member) << player.account();
    EXPECT_GE(member->contribution, player.ledger().acknowledgedGifts) << player.account() << " lost a gift";
    EXPECT_LE(member->contribution, player.ledger().acknowledgedGifts + player.ledger().unknownGifts)
        << player.account();
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, CutOffServer, testing::Values(2, 4),
                         [](const auto& servers) { return Cat(servers.param, "Servers"); });

}  // namespace
}  // namespace biluo
