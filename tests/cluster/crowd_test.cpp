// Real games, each a biluo-drive process, give to one guild through four servers on one database: whatever a game told
// its player was given is in the guild afterwards, and nothing that it was not told, whichever server each used.
#include "cluster/cluster_fixture.h"
#include "game/guild/guild_donation.h"
#include "support/guild_crowd.h"

namespace biluo {
namespace {

constexpr int kGames = 16;
constexpr int kServers = 4;
constexpr double kSpreadSeconds = 1;
constexpr int kGiftUnits = 30;       // the smallest gift of gold, 30兆
constexpr int kGiftPoints = 300000;  // its contribution

TEST(GamesOnServersOfOneDatabase, GiftsFromSixteenGamesThroughFourServersLoseNothing) {
  const TemporaryFolder world;
  PostgresCluster database;
  ServerFleet fleet(world.path(), database.Url());
  fleet.UseClock(GuildCrowd::kArrival);
  std::vector<const ServerProcess*> servers;
  for (int server = 0; server < kServers; ++server) servers.push_back(&fleet.Add());
  ASSERT_EQ(fleet
                .Operate({"replace-document", kCrowdGuildAccount, "1", "-"},
                         R"({"gangNickname":"青云帮","gangId":"G000000001","gangGoldCurrent":1e16,)"
                         R"("gangBuild":{"Level":200,"Gold":20}})")
                .status,
            0);
  DriveCrowd crowd(world.path() / "games", servers,
                   ParseKeyValues(ReadFile(fleet.DataFolder(0) / kClientSettingsName).value()));

  std::vector<std::string> ids;
  for (const DriveRun& run : crowd.Arrive(kGames, kJoinScript, GuildCrowd::kArrival)) {
    EXPECT_TRUE(run.Says("恭喜你加入本帮")) << run.printed << run.logged;
    const auto lines = Split(Trim(run.printed), "\n");
    ids.push_back(lines.empty() ? "" : Replace(lines.back(), "\"", ""));
  }
  ASSERT_EQ(fleet.StoredGuild().gangNumberList.size(), ids.size()) << "a join through one server was lost";
  fleet.SetClock(GuildCrowd::kActing);

  std::vector<bool> given;
  for (const DriveRun& run : crowd.PlayAll(kGames, GiftScript(), kSpreadSeconds)) {
    EXPECT_EQ(run.status, 0) << run.logged;
    given.push_back(run.Says(kCrowdGiven));
  }
  const Gang guild = fleet.StoredGuild();
  const auto told = std::ranges::count(given, true);
  EXPECT_GT(told, 0);
  EXPECT_DOUBLE_EQ(guild.gangGoldCurrent,
                   kCrowdTreasury + static_cast<double>(DonationGold(kGiftUnits)) * static_cast<double>(told));
  for (size_t game = 0; game < ids.size(); ++game) {
    const GangGroup* member = FindMember(guild, ids[game]);
    ASSERT_TRUE(member) << ids[game] << " is no longer listed";
    EXPECT_EQ(member->contribution, given[game] ? kGiftPoints : 0) << ids[game] << " on server " << game % kServers;
  }
  RecordProperty("told", static_cast<int>(told));
}

}  // namespace
}  // namespace biluo
