// Many players write one guild at the same moment, each game a process of its own against a real durable server:
// whatever a game told its player was done is in the document afterwards, and nothing that it was not told.
#include "game/guild/guild_buildings.h"
#include "game/guild/guild_donation.h"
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

}  // namespace
}  // namespace biluo
