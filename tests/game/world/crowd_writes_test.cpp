// Many players write one guild at the same moment, each game a process of its own against a real durable server:
// whatever a game told its player was done is in the document afterwards, and nothing that it was not told.
#include "game/guild/guild_buildings.h"
#include "game/guild/guild_donation.h"
#include "game/teams/team_boss.h"
#include "support/game_test.h"
#include "support/guild_crowd.h"

namespace biluo {
namespace {

constexpr int kGiftUnits = 30;       // the smallest gift of gold, 30兆
constexpr int kGiftPoints = 300000;  // its contribution

class CrowdWrites : public testing::Test {
 protected:
  // Every game joins, and every join is in the guild.
  std::vector<std::string> Arrive(int games) {
    std::vector<std::string> ids;
    for (const DriveRun& run : guild_.Arrive(games, ids)) {
      EXPECT_EQ(run.status, 0) << run.logged;
      EXPECT_TRUE(run.Says("恭喜你加入本帮")) << run.printed;
    }
    const Gang gang = guild_.Stored();
    for (const std::string& id : ids) EXPECT_TRUE(HasMember(gang, id)) << "the join of " << id << " is lost";
    EXPECT_EQ(gang.gangNumberList.size(), ids.size());
    return ids;
  }

  // Gifts from that many games lose nothing that a game reported as given, and add nothing that it did not.
  void GiftsLoseNothing(int games, double spreadSeconds) {
    const std::vector<std::string> ids = Arrive(games);
    std::vector<bool> given;
    for (const DriveRun& run : guild_.crowd().PlayAll(games, GiftScript(), spreadSeconds)) {
      EXPECT_EQ(run.status, 0) << run.logged;
      given.push_back(run.Says(kCrowdGiven));
    }
    const Gang gang = guild_.Stored();
    const auto told = std::ranges::count(given, true);
    EXPECT_GT(told, 0);
    EXPECT_DOUBLE_EQ(gang.gangGoldCurrent,
                     kCrowdTreasury + static_cast<double>(DonationGold(kGiftUnits)) * static_cast<double>(told));
    for (size_t game = 0; game < ids.size(); ++game) {
      const GangGroup* member = FindMember(gang, ids[game]);
      ASSERT_TRUE(member) << ids[game] << " is no longer listed";
      EXPECT_EQ(member->contribution, given[game] ? kGiftPoints : 0) << ids[game];
    }
    RecordProperty("told", static_cast<int>(told));
  }

  GuildCrowd guild_;
};

TEST_F(CrowdWrites, GiftsFromTwoGamesAtOnceLoseNothing) { GiftsLoseNothing(2, 0); }
TEST_F(CrowdWrites, GiftsFromEightGamesAtOnceLoseNothing) { GiftsLoseNothing(8, 0); }
TEST_F(CrowdWrites, GiftsFromSixteenGamesOverASecondLoseNothing) { GiftsLoseNothing(16, 1); }

// Every game heads the guild and raises the same building at once: it rises once for each game told "升级成功",
// each rise at the cost of the level it rose from.
TEST_F(CrowdWrites, UpgradesOfOneBuildingFromEightMastersAtOnceEachRaiseItOnce) {
  constexpr int kGames = 8;
  const std::vector<std::string> ids = Arrive(kGames);
  guild_.Operate().PublishNotice(1, Cat(R"({"guildMasters":")", Join(ids, "-"), R"("})"));
  // Every roll tip is kept in the battle log as well.
  const std::string script =
      Cat(kOpenBuildings, "press Role/Gang/Build/Buildings/Attack\npress Role/Gang/Build/Upgrade\n",
          "wait 30\ntext Fight/BigLog/Viewport/Content\n");
  int told = 0;
  for (const DriveRun& run : guild_.crowd().PlayAll(kGames, script, 0)) {
    EXPECT_EQ(run.status, 0) << run.logged;
    told += run.Says("升级成功") ? 1 : 0;
  }
  EXPECT_GT(told, 0);
  const Gang gang = guild_.Stored();
  EXPECT_EQ(gang.gangBuild.Attack, 1 + told);
  double spent = 0;
  for (int level = 1; level <= told; ++level) spent += UpgradeCost(kBuildings[3], Gang{.gangBuild = {.Attack = level}});
  EXPECT_NEAR(gang.gangGoldCurrent, kCrowdTreasury - spent, 1e3) << "as rounded in another order";
}

// One game opens a team-boss room, and the others join it at once from the list: every game that became a member of
// the room has its fight in it, and the room counts only those.
TEST_F(CrowdWrites, RoomJoinsFromEightGamesAtOnceAreAllBooked) {
  constexpr int kJoiners = 8;
  const std::vector<std::string> ids = Arrive(1 + kJoiners);
  guild_.SetClock(GuildCrowd::kArrival + TimeSpan::Days(20));
  const std::string membership = "get log.bossCopy2\n";
  const DriveRun captain = guild_.crowd().Play(
      {0},
      Cat(kOpenTeamBoss, "press Fight/CityPanel/Boss/Creat\nchoose Fight/CityPanel/Boss/Dialog/Select 0\n",
          "press @tip/Return\nwait 2\ntip\n", membership),
      0)[0];
  ASSERT_TRUE(captain.Says("创建副本成功")) << captain.printed << captain.logged;
  std::vector<int> joiners;
  for (int game = 1; game <= kJoiners; ++game) joiners.push_back(game);
  const std::vector<DriveRun> runs =
      guild_.crowd().Play(joiners,
                          Cat(kOpenTeamBoss, "press \"Fight/CityPanel/Boss/Viewport/Content/GemItem0 (0)/Button\"\n",
                              "press @tip/Return\nwait 30\n", membership),
                          0);
  const TeamBoss rooms = FromJson<TeamBoss>(guild_.Operate().ShowDocument("47203958X260813", 1));
  ASSERT_EQ(rooms.boss.size(), 1u);
  const BOSSItem& room = rooms.boss[0];
  size_t told = 0;
  for (size_t joiner = 0; joiner < runs.size(); ++joiner) {
    EXPECT_EQ(runs[joiner].status, 0) << runs[joiner].logged;
    const bool member = runs[joiner].Says(Cat("\"", ids[0], "\""));
    told += member;
    const std::string& id = ids[joiner + 1];
    EXPECT_EQ(std::ranges::count(room.lsp, id, &PlayerHit::id), member ? 1 : 0) << id;
  }
  EXPECT_GT(told, 0u);
  EXPECT_EQ(room.lsp.size(), 1 + told) << "the captain's fight and the members'";
  EXPECT_LT(room.mIndex, 1);
}

}  // namespace
}  // namespace biluo
