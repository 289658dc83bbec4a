// The dusk boss as it is played, through a week of the server's clock: on a game's own backend, and with three games
// that share one server.

#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/json.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/bosses/dusk_fight.h"
#include "game/bosses/world_boss.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "support/game_test.h"
#include "support/server_process.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

constexpr char kPanel[] = "Role/Activity/Node/Panle_15";
const DateTime kMonday(2027, 1, 4, 9, 0);

DateTime Day(int offset, int hour = 10) { return kMonday + TimeSpan::Days(offset) + TimeSpan::Hours(hour - 9); }

WorldBoss Stored(Operator& commands) { return FromJson<WorldBoss>(commands.ShowDocument("OVERLOAD2", 0)); }

// A fighter who may attack: old enough and signed in on three days.
void MakeFighter(HeadlessGame& game) {
  Player& player = CurrentPlayer();
  player.level = 200;
  player.log.signlist = {"2026-12-01", "2026-12-02", "2026-12-03"};
  player.log.signCount = 3;
  player.log.maxItemBagCount = 200;
  SaveGame();
  game.Start();
  game.Dismiss();
}

void GoTo(HeadlessGame& game, DateTime moment) {
  game.SetClock(moment);
  LoginRole::instance->nowtime = moment;
}

// Opens the panel for a fighter of that attack, strong enough for the gate; a page switch computes the figures anew.
void OpenPanel(HeadlessGame& game, float attack) {
  game.Dismiss();
  game.Press("DownFunction/Role");
  game.Press("UpFunction/FunctionBar_Role/Button (7)");
  game.Wait(1);
  game.Dismiss();
  Activitys::instance->SelectOther(false);
  Activitys::instance->Copy_15();
  game.Wait(0.1);
  CurrentPlayer().attack = attack;
  CurrentPlayer().ce = 2e6f;
  CurrentPlayer().maxHp = 1e12f;
}

// What the day's sign-in does for the boss.
void SignIn() { CurrentPlayer().activity.overloadreward = true; }

// Presses a button of the panel and waits for its sequence: the tip it ends with, if any.
std::string PressAndWait(HeadlessGame& game, const std::string& button) {
  game.Dismiss();
  game.Press(Cat(kPanel, "/", button));
  game.Wait(2);
  return game.Tip();
}

// The replay has shown its closing lines.
bool Replayed(HeadlessGame& game) { return Contains(game.TextAt("NewLog/FightLog/Viewport/Content"), "第一次随便打"); }

class DuskBossPanel : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    MakeFighter(game);
  }
  // A new run of the game, as the panel allows one fight a run.
  void Restart(DateTime moment) {
    SaveGame();
    game.Start();
    game.Dismiss();
    GoTo(game, moment);
    OpenPanel(game, attack);
  }
  float attack = 1e9f;
  Operator commands = game.backend().Operate();
};

TEST_F(DuskBossPanel, AWeekOfTheBossOnTheGamesOwnBackend) {
  Restart(Day(0));
  EXPECT_FALSE(game.Find(kPanel).shown()) << "the window opens it on the boss's days alone";

  Restart(Day(1));
  PressAndWait(game, "JoinFight");
  ASSERT_TRUE(game.Find("NewLog").shown());
  EXPECT_TRUE(game.WaitUntil([this] { return Replayed(game); }, 20));
  const WorldBoss opened = Stored(commands);
  EXPECT_EQ(opened.copyLV, 11) << "the Tuesday opened a new generation";
  ASSERT_EQ(opened.gangNumberList.size(), 1U);
  EXPECT_EQ(opened.gangNumberList[0].id, CurrentPlayer().id);
  EXPECT_EQ(opened.gangNumberList[0].cycleCount, 30);
  EXPECT_GT(opened.gangNumberList[0].cycleHit, 0);
  EXPECT_THAT(game.TextAt("NewLog/FightLog/Viewport/Content"), HasSubstr("本次累计输出: "));
  EXPECT_THAT(game.TextAt("NewLog/Battle/Enemy/Name"), HasSubstr("[BOSS]"));
  EXPECT_FALSE(game.Find(Cat(kPanel, "/JoinFight")).button().interactable()) << "one press a run";
  game.Press("NewLog/Return");
  EXPECT_FALSE(game.Find("NewLog").shown());
  EXPECT_EQ(PressAndWait(game, "GetReward"), "") << "no claim after a fight in this run";

  Restart(Day(1, 15));
  EXPECT_THAT(PressAndWait(game, "JoinFight"), testing::StartsWith("每天只能出手2次，每次出手后需要等待6小时"));
  Restart(Day(1, 16));
  PressAndWait(game, "JoinFight");
  EXPECT_TRUE(game.WaitUntil([this] { return Replayed(game); }, 20));
  WorldBoss fought = Stored(commands);
  EXPECT_GT(fought.gangNumberList[0].cycleCount, 30) << "a second fight of up to 30 rounds";
  fought.gangNumberList[0].cycleCount = 60;  // as two fights of 30 rounds leave it
  commands.EditDocument("OVERLOAD2", 0, ToJson(fought));
  game.Press("NewLog/Return");
  Restart(Day(1, 23));
  EXPECT_EQ(PressAndWait(game, "JoinFight"), "每天只能出手2次，请明日再来");
  EXPECT_TRUE(game.Find("NewLog").shown()) << "the view opens before the limits are looked at";
  game.Dismiss();
  game.Press("NewLog/Return");

  PressAndWait(game, "Rank");
  EXPECT_THAT(game.TextAt(Cat(kPanel, "/Ranking/Scroll View/Viewport/Content/Text")), HasSubstr("当前输出排行第 1 名"));

  Restart(Day(2));
  EXPECT_EQ(PressAndWait(game, "JoinFight"), "黄昏已经被击退，快去领取奖励吧！") << "closed on Wednesday";
  EXPECT_EQ(Stored(commands).numberOfWIN, std::vector<std::string>{"0_11"}) << "the claim day closed the cycle";
  Restart(Day(2, 11));
  SignIn();
  EXPECT_THAT(PressAndWait(game, "GetReward"), HasSubstr("你获得了第1名"));
  EXPECT_EQ(Bag().Count("9级黄昏礼包"), 1);
  EXPECT_EQ(Bag().Count("3级黄昏礼包"), 1);
  EXPECT_TRUE(game.Find("Fight").shown()) << "the claim goes back to the fight page";
  OpenPanel(game, attack);
  EXPECT_EQ(PressAndWait(game, "GetReward"), "没有可领取的奖励");

  Restart(Day(5));
  EXPECT_EQ(PressAndWait(game, "GetReward"), "") << "Saturday rolls its refusal";
  EXPECT_THAT(game.BattleLog(), HasSubstr("奖励时间已过，只有周三和周日才可以领奖"));
  PressAndWait(game, "JoinFight");
  EXPECT_TRUE(game.WaitUntil([this] { return Replayed(game); }, 20));
  const WorldBoss saturday = Stored(commands);
  EXPECT_EQ(saturday.copyLV, 12);
  EXPECT_EQ(saturday.gangNumberList[0].cycleCount, 30) << "the new cycle counts afresh";
}

// A fight reads the boss, writes it back after its login, saves with an upload, and saves again once the replay has
// ended; an attack in its cooldown reads the boss and says when the next may come.
TEST_F(DuskBossPanel, AnAttackReadsWritesAndSavesInTurn) {
  using testing::ElementsAre;
  Restart(Day(1));
  StepRecorder steps(game);
  PressAndWait(game, "JoinFight");
  ASSERT_TRUE(game.WaitUntil([this] { return Replayed(game); }, 20));
  game.Wait(1);
  EXPECT_THAT(steps.all(),
              ElementsAre(Request("getRole"), Request("login"), Request("update"), Save(true), Upload(), Save()));

  Restart(Day(1, 15));
  steps.Clear();
  PressAndWait(game, "JoinFight");
  EXPECT_THAT(steps.all(),
              ElementsAre(Request("getRole"), Tip(testing::StartsWith("每天只能出手2次，每次出手后需要等待6小时"))));
  steps.Clear();
  game.Dismiss();
  game.Find(Cat(kPanel, "/JoinFight")).button().Click();  // the button rests; its action still reads, and is silent
  game.Wait(2);
  EXPECT_THAT(steps.all(), ElementsAre(Request("getRole")));
}

// Another fighter's attack lands between this game's login and its write: both stay, and the share counts both.
TEST_F(DuskBossPanel, AFightIsBookedBesideTheFightsWrittenMeanwhile) {
  Restart(Day(1));
  // The other game opened the Tuesday's cycle as this one does, and fought in it.
  game.intercept = [this, landed = false](const HttpRequest& request) mutable -> std::optional<HttpReply> {
    if (landed || !request.url.ends_with("/update") || !Contains(request.body, "OVERLOAD2")) return std::nullopt;
    landed = true;
    WorldBoss other = Stored(commands);
    ApplyWeeklySchedule(other, Day(1).DayOfWeek());
    other.gangNumberList.push_back({.nickname = "朱雀", .id = "999999", .cycleCount = 30, .cycleHit = 5e20f});
    commands.ReplaceDocument("OVERLOAD2", 0, ToJson(other));
    return std::nullopt;
  };
  PressAndWait(game, "JoinFight");
  EXPECT_TRUE(game.WaitUntil([this] { return Replayed(game); }, 20));
  const WorldBoss stored = Stored(commands);
  ASSERT_EQ(stored.gangNumberList.size(), 2U);
  EXPECT_EQ(stored.gangNumberList[0].cycleHit, 5e20f) << "the other fight stays";
  const GangGroup& mine = stored.gangNumberList[1];
  EXPECT_EQ(mine.id, CurrentPlayer().id);
  EXPECT_EQ(mine.cycleCount, 30);
  const float maxHp = DuskMaxHp(stored);
  EXPECT_FLOAT_EQ(stored.mIndex, (maxHp - 5e20f - mine.cycleHit) / maxHp);
}

// A write that fails does not undo the fight, which has cost its try: it is played out and saved all the same.
TEST_F(DuskBossPanel, AFightWhoseWriteFailedIsStillPlayedOutAndSaved) {
  Restart(Day(1));
  game.intercept = [](const HttpRequest& request) -> std::optional<HttpReply> {
    if (!request.url.ends_with("/update") || !Contains(request.body, "OVERLOAD2")) return std::nullopt;
    return HttpReply{.error = kHttpCannotConnect};
  };
  PressAndWait(game, "JoinFight");
  EXPECT_TRUE(game.WaitUntil([this] { return Replayed(game); }, 20)) << "played out";
  game.intercept = nullptr;
  for (const GangGroup& fighter : Stored(commands).gangNumberList) {
    EXPECT_NE(fighter.id, CurrentPlayer().id) << "the board holds none of it";
  }
  const int triesLeft = CurrentPlayer().log.battleHH;
  game.Stop();
  game.Start();
  EXPECT_EQ(CurrentPlayer().log.battleHH, triesLeft) << "the spent try was saved";
}

TEST_F(DuskBossPanel, MaintenanceAndAKilledBossStopTheAttack) {
  commands.EditDocument("OVERLOAD2", 0, R"({"sw":true})");
  Restart(Day(1));
  EXPECT_EQ(PressAndWait(game, "JoinFight"), "活动正在维护中，请关注群内公告");
  EXPECT_EQ(PressAndWait(game, "Rank"), "活动正在维护中，请关注群内公告");

  commands.EditDocument("OVERLOAD2", 0, R"({"sw":false,"timer":["2027/1/5"]})");
  Restart(Day(1));
  EXPECT_EQ(PressAndWait(game, "JoinFight"), "黄昏已经被击退，快去领取奖励吧！！！");

  // A fighter strong enough to kill it at once.
  commands.EditDocument("OVERLOAD2", 0, R"({"timer":[],"reset":0,"output":true,"mIndex":1e-10})");
  attack = 1e13f;
  Restart(Day(1));
  PressAndWait(game, "JoinFight");
  EXPECT_TRUE(game.WaitUntil([this] { return Replayed(game); }, 20));
  const WorldBoss killed = Stored(commands);
  EXPECT_EQ(killed.reset, 2);
  EXPECT_EQ(killed.timer, std::vector<std::string>{"2027/1/5"});
  EXPECT_EQ(killed.numberOfWIN.size(), 1U);
  EXPECT_THAT(game.TextAt("NewLog/FightLog/Viewport/Content"), HasSubstr("你赢了这场战斗"));
}

// One engine runs at a time, so the players take turns on the program biluo-server, whose clock the test moves.
TEST(SharedDuskBoss, ThreePlayersAreRankedTogetherAndEachClaimsByRank) {
  const TemporaryFolder world;
  const ServerProcess server(world.path(), Day(1));
  const Backend files(world.path());
  Operator commands = files.Operate();
  EXPECT_EQ(Stored(commands).copyLV, 10) << "seeded at the first start";
  const std::string url = server.url();
  const auto settings = files.ClientSettings();
  const float attacks[] = {1e11f, 1e13f, 1e12f};  // far apart, whatever the skills drawn
  const std::array<TemporaryFolder, 3> saves;
  for (int index = 0; index < 3; ++index) {
    server.SetClock(Day(1, 10 + index));
    HeadlessGame player({.dataFolder = saves[index].path(), .server = url, .settings = settings});
    player.NewGame(Cat("侠客", index));
    MakeFighter(player);
    OpenPanel(player, attacks[index]);
    PressAndWait(player, "JoinFight");
    EXPECT_TRUE(player.WaitUntil([&player] { return Replayed(player); }, 20)) << index;
    player.Stop();
  }
  const WorldBoss tuesday = Stored(commands);
  EXPECT_EQ(tuesday.copyLV, 11);
  ASSERT_EQ(tuesday.gangNumberList.size(), 3U) << "each attack kept the earlier fighters";

  const struct {
    int index;
    const char* place;
  } claims[] = {{1, "你获得了第1名"}, {2, "你获得了第2名"}, {0, "你获得了第3名"}};
  server.SetClock(Day(6));  // Sunday
  for (const auto& claim : claims) {
    HeadlessGame player({.dataFolder = saves[claim.index].path(), .server = url, .settings = settings});
    player.Start();
    player.Dismiss();
    OpenPanel(player, 1);
    SignIn();
    EXPECT_THAT(PressAndWait(player, "GetReward"), HasSubstr(claim.place));
    EXPECT_EQ(player.Count("9级黄昏礼包"), 1) << "the first ten share the best pack";
    player.Stop();
  }
  EXPECT_EQ(Stored(commands).numberOfWIN.size(), 1U) << "the first claim closed the cycle, the others found it closed";
}

}  // namespace
}  // namespace biluo
