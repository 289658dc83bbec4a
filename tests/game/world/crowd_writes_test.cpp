// Many players write one guild at the same moment, each game a process of its own against a real durable server:
// whatever a game told its player was done is in the document afterwards, and nothing that it was not told.
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "game/guild/guild_buildings.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_donation.h"
#include "support/drive_crowd.h"
#include "support/game_test.h"

namespace biluo {
namespace {

constexpr char kGuildAccount[] = "GangAccount2";
const DateTime kArrival(2026, 3, 3, 0);
const DateTime kGiving(2026, 3, 4, 10);
constexpr int kGiftUnits = 30;       // the smallest gift of gold, 30兆
constexpr int kGiftPoints = 300000;  // its contribution

// A character old and rich enough for the guild joins it, and says who it is.
constexpr char kJoin[] = R"play(newgame 星客
set level 130
set gold 1e15
set log.signlist '["2020-01-01 00:00"]'
press DownFunction/Role
press "UpFunction/FunctionBar_Role/Button (5)"
wait 1
dismiss
press Role/Gang/Content/GangList/Join
wait 1
tip
dismiss
get id
)play";

constexpr char kOpenGuild[] = R"play(start
dismiss
press DownFunction/Role
press "UpFunction/FunctionBar_Role/Button (5)"
wait 1
dismiss
press Role/Gang/Content/GangList/Builds
)play";

// Long enough in the game's time for every try that a crowded document asks.
constexpr char kLetItEnd[] = "wait 30\n";

class CrowdWrites : public testing::Test {
 protected:
  CrowdWrites() : server_(world_.path() / "server", kArrival) {
    Operator commands = Operate();
    // A guild whose treasury takes every gift, and whose level lets every building rise.
    commands.ReplaceDocument(kGuildAccount, 1,
                             R"({"gangNickname":"青云帮","gangId":"G000000001","gangGoldCurrent":1e16,)"
                             R"("gangBuild":{"Level":200,"Gold":20}})");
    crowd_.emplace(world_.path() / "games", server_, Backend(world_.path() / "server").ClientSettings());
  }

  Operator Operate() const { return Backend(world_.path() / "server").Operate(); }
  Gang Stored() const { return Getgangdata(Operate().ShowDocument(kGuildAccount, 1)).value(); }

  // Every game joins; the ids of the characters, in the games' order.
  std::vector<std::string> Arrive(int games) {
    std::vector<std::string> ids;
    for (const DriveRun& run : crowd_->Arrive(games, kJoin, kArrival)) {
      EXPECT_EQ(run.status, 0) << run.logged;
      EXPECT_TRUE(run.Says("恭喜你加入本帮")) << run.printed;
      const auto quoted = Split(Trim(run.printed), "\n");
      ids.push_back(Replace(quoted.back(), "\"", ""));
    }
    const Gang gang = Stored();
    for (const std::string& id : ids) EXPECT_TRUE(HasMember(gang, id)) << "the join of " << id << " is lost";
    EXPECT_EQ(gang.gangNumberList.size(), ids.size());
    server_.SetClock(kGiving);
    return ids;
  }

  // Every game gives the smallest gift; the games that were told it was given.
  std::vector<bool> Give(int games, double spreadSeconds) {
    const std::string script = Cat(kOpenGuild, R"(press Role/Gang/Build/Buildings/Gold
set log.donate false
press Role/Gang/Build/Donate
press Role/Gang/Build/DonatePanel/3
press @tip/Return
)",
                                   kLetItEnd, "tip\n");
    std::vector<bool> given;
    for (const DriveRun& run : crowd_->PlayAll(games, script, spreadSeconds)) {
      EXPECT_EQ(run.status, 0) << run.logged;
      given.push_back(run.Says("捐献成功，失去金币 30.0兆"));
    }
    return given;
  }

  // Gifts from that many games lose nothing that a game reported as given, and add nothing that it did not.
  void GiftsLoseNothing(int games, double spreadSeconds) {
    const std::vector<std::string> ids = Arrive(games);
    const std::vector<bool> given = Give(games, spreadSeconds);
    const Gang gang = Stored();
    const auto told = std::ranges::count(given, true);
    EXPECT_GT(told, 0);
    EXPECT_DOUBLE_EQ(gang.gangGoldCurrent,
                     kTreasury + static_cast<double>(DonationGold(kGiftUnits)) * static_cast<double>(told));
    for (size_t game = 0; game < ids.size(); ++game) {
      const GangGroup* member = FindMember(gang, ids[game]);
      ASSERT_TRUE(member) << ids[game] << " is no longer listed";
      EXPECT_EQ(member->contribution, given[game] ? kGiftPoints : 0) << ids[game];
    }
    RecordProperty("told", static_cast<int>(told));
  }

  static constexpr double kTreasury = 1e16;  // as seeded: every upgrade's cost, and exact in sums of gifts

  const TemporaryFolder world_;
  ServerProcess server_;
  std::optional<DriveCrowd> crowd_;
};

TEST_F(CrowdWrites, GiftsFromTwoGamesAtOnceLoseNothing) { GiftsLoseNothing(2, 0); }
TEST_F(CrowdWrites, GiftsFromEightGamesAtOnceLoseNothing) { GiftsLoseNothing(8, 0); }
TEST_F(CrowdWrites, GiftsFromSixteenGamesOverASecondLoseNothing) { GiftsLoseNothing(16, 1); }

// Every game heads the guild and raises the same building at once: it rises once for each game told "升级成功",
// each rise at the cost of the level it rose from.
TEST_F(CrowdWrites, UpgradesOfOneBuildingFromEightMastersAtOnceEachRaiseItOnce) {
  constexpr int kGames = 8;
  const std::vector<std::string> ids = Arrive(kGames);
  Operate().PublishNotice(1, Cat(R"({"guildMasters":")", Join(ids, "-"), R"("})"));
  // Every roll tip is kept in the battle log as well.
  const std::string script = Cat(kOpenGuild, "press Role/Gang/Build/Buildings/Attack\npress Role/Gang/Build/Upgrade\n",
                                 kLetItEnd, "text Fight/BigLog/Viewport/Content\n");
  int told = 0;
  for (const DriveRun& run : crowd_->PlayAll(kGames, script, 0)) {
    EXPECT_EQ(run.status, 0) << run.logged;
    told += run.Says("升级成功") ? 1 : 0;
  }
  EXPECT_GT(told, 0);
  const Gang gang = Stored();
  EXPECT_EQ(gang.gangBuild.Attack, 1 + told);
  double spent = 0;
  for (int level = 1; level <= told; ++level) spent += UpgradeCost(kBuildings[3], Gang{.gangBuild = {.Attack = level}});
  EXPECT_NEAR(gang.gangGoldCurrent, kTreasury - spent, 1e3) << "as rounded in another order";
}

}  // namespace
}  // namespace biluo
