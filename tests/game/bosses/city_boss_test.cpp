// The city boss: its rules, and a week of daily fights through the outer city's panel.
#include "game/bosses/city_boss.h"

#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/random.h"
#include "engine/record.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "support/game_test.h"
#include "support/server_process.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

// A Monday, so adding 6 days gives the Sunday of the same week and adding 7 the start of the next.
const DateTime kMonday(2027, 1, 4, 10, 0);

// The nickname carries the id, so a test can look for a fighter in the ranking's text. Server 0
// stands for the test builds, and the default of 1 is an ordinary area.
CityGroup Fighter(int id, int64_t hit, int server = 1) {
  CityGroup fighter;
  fighter.id = id;
  fighter.nick = Cat("城客", id);
  fighter.hit = hit;
  fighter.server = server;
  return fighter;
}

class CityBossTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().ce = 1e17f;  // one unit of damage a strike
    player().maxHp = 1e9f;
  }
};

TEST(CityBossRules, TheCoinsFollowTheUncappedPowerInTiers) {
  const struct { float power, base; } cases[] = {{1e9f, 100}, {1e10f, 251.19f}, {8e11f, 2501}, {2e12f, 3679}};
  // A fight pays a quarter of the base: at a power of 1e9 the base is 100 and the coins are 25.
  // The tolerance applies to the fourfold figure.
  for (const auto& tier : cases) EXPECT_NEAR(DemonCoinsOfFight(tier.power) * 4, tier.base, 0.5f) << tier.power;
  // A hundredth of a percent more power brings over 40 coins more, which only a step at 1e12 can
  // give.
  EXPECT_GT(DemonCoinsOfFight(1.0001e12f) - DemonCoinsOfFight(1e12f), 40) << "the tiers jump";
}

TEST_F(CityBossTest, AFightNeedsLevel255AndFourteenDaysOfSignIns) {
  // Each refused case misses one condition by one and meets the other, so neither check can stand
  // in for the other.
  const struct {
    float level;
    int days;
    bool fights;
  } cases[] = {{255, 14, true}, {254, 14, false}, {255, 13, false}};
  for (const auto& gate : cases) {
    player().level = gate.level;
    player().log.signlist.clear();
    // Starting at the 10th gives distinct dates that need no zero padding, up to the 23rd for
    // fourteen days.
    for (int day = 10; day < 10 + gate.days; ++day) player().log.signlist.push_back(Cat("2026-12-", day));
    EXPECT_EQ(MayFightCityBoss(player()), gate.fights) << gate.level << " " << gate.days;
  }
}

TEST_F(CityBossTest, TheRankingListsEveryAreaByDamageAndFindsTheViewer) {
  CityWolrdBoss boss;
  boss.lv = 3;
  boss.numberlist = {Fighter(1, 5), Fighter(2, 9, 7), Fighter(3, 0), Fighter(4, 5), Fighter(5, 3, 0)};
  const std::string text = CityRanking(boss, 4, CityRankingLines(boss), false);
  // Area 0 is left out of the count, but fighter 3 is in it: no damage means no line in the list,
  // and still one of the 4 members.
  EXPECT_THAT(text, testing::StartsWith("本次共有 4 名成员参与讨伐世界BOSS"));
  // The order is fighter 2 with 9, then 1 and 4 with 5 each. The tie keeps the list's order, so
  // viewer 4 comes third.
  EXPECT_THAT(text, HasSubstr("当前输出排行第 3 名"));
  EXPECT_LT(text.find("城客1"), text.find("城客4")) << "equal sums keep the document's order";
  EXPECT_THAT(text, Not(HasSubstr("城客3"))) << "no damage, no line";
  EXPECT_THAT(text, Not(HasSubstr("城客5"))) << "area 0 belongs to the test builds";
  const std::string tested = CityRanking(boss, 5, 100, true);
  EXPECT_THAT(tested, HasSubstr("城客5"));
  EXPECT_THAT(tested, HasSubstr("当前输出排行第 1 名"));
  EXPECT_THAT(tested, Not(HasSubstr("城客1"))) << "a test build ranks area 0 alone";
  EXPECT_EQ(CityRanking(boss, 99, 1, false).find("第2名"), std::string::npos) << "at most the lines asked for";
  // Rank 0 stands for a viewer who is not in the list.
  EXPECT_THAT(CityRanking(boss, 99, 100, false), HasSubstr("当前输出排行第 0 名"));
  // A share of 2 is what a kill leaves behind, as AKillMarksTheWeekAndABossDownWaitsForSunday
  // shows. The ranking prints it as it is, 200%, and beside it says that the boss is beaten.
  boss.cHp = 2;
  EXPECT_THAT(CityRanking(boss, 4, 100, false), HasSubstr("BOSS剩余血量：200.0000%"));
  EXPECT_THAT(CityRanking(boss, 4, 100, false), HasSubstr("已经被击败"));
  boss.numberlist = {Fighter(1, 5)};
  EXPECT_EQ(CityRanking(boss, 1, 100, false), "<color=red>NULL</color>");
}

TEST_F(CityBossTest, AFightOfThirtyRoundsAddsItsDamageAndBooksTheDay) {
  CityWolrdBoss boss;
  boss.lv = 1;
  // Days are numbered from a fixed date, so one fight a day comes down to comparing two whole
  // numbers.
  const int day = (kMonday - DateTime(2020, 8, 10)).WholeDays();
  const auto entry = EnterCityFight(boss, player(), 777, 3, day);
  ASSERT_EQ(entry, 0);
  ScriptedDice dice{0.0001};
  dice.RepeatLast();
  const CityResult result = FightCityBoss(player(), boss, *entry, kMonday);
  EXPECT_FALSE(result.won);
  // 1e17 × 1e-16 in single precision is just short of 10, and cut to 9.
  EXPECT_EQ(boss.numberlist[0].hit, 270);
  EXPECT_EQ(boss.numberlist[0].id, 777) << "the role id, with or without a guild";
  EXPECT_EQ(player().htc, 30);
  EXPECT_EQ(player().hit, 270);
  EXPECT_THAT(result.log.lines()[result.log.lines().size() - 2].text, HasSubstr("说:跟你打太无聊啦"));
  // The log adds up the uncut 10 of each round and says 300, while the entry and the player book
  // 270.
  EXPECT_THAT(result.log.lines().back().text, HasSubstr("本次累计输出: 300占boss总血量的0.0000%"));
  // A unit is 1e8 hit points of the boss's 5e21, and cHp is the share that is left, not a number
  // of hit points.
  EXPECT_FLOAT_EQ(boss.cHp, 1 - 270 * 1e8f / 5e21f);
  EXPECT_EQ(EnterCityFight(boss, player(), 777, 3, day), std::nullopt) << "once a day";
  // The next day finds the same fighter's entry again, still at place 0, instead of adding a
  // second one.
  EXPECT_EQ(EnterCityFight(boss, player(), 777, 3, day + 1), 0);

  // A power too large for the document's units saturates.
  player().ce = 3e38f;
  // Calls the fight straight on entry 0. The damage no longer fits an int, and has to stop at its
  // largest value instead of wrapping round.
  FightCityBoss(player(), boss, 0, kMonday + TimeSpan::Days(1));
  EXPECT_EQ(player().hit, std::numeric_limits<int>::max());
}

TEST_F(CityBossTest, AKillMarksTheWeekAndABossDownWaitsForSunday) {
  CityWolrdBoss boss;
  boss.lv = 1;
  // So small a share is left that this one fight brings the boss down.
  boss.cHp = 1e-10f;
  const auto entry = EnterCityFight(boss, player(), 777, 3, 1);
  const CityResult result = FightCityBoss(player(), boss, *entry, kMonday);
  EXPECT_TRUE(result.won);
  // A kill sets the share to 2 rather than 0. Together with the week noted in timer this closes
  // the boss for the rest of that week only.
  EXPECT_EQ(boss.cHp, 2);
  EXPECT_EQ(boss.timer, std::vector<int>{WeekNumber(kMonday)});
  EXPECT_EQ(CityFightRefusal(boss, kMonday)->text, "世界BOSS已经被击败\n请明日再来！！！");
  // cHp is still 2 here, so it is the new week number alone that opens the boss again.
  EXPECT_FALSE(CityFightRefusal(boss, kMonday + TimeSpan::Days(7))) << "the next week";
  // With a share of 0 the week no longer matters: the next week's Tuesday is refused, with a
  // message lacking the exclamation marks, and its Sunday is open.
  boss.cHp = 0;
  EXPECT_EQ(CityFightRefusal(boss, kMonday + TimeSpan::Days(8))->text, "世界BOSS已经被击败\n请明日再来");
  EXPECT_FALSE(CityFightRefusal(boss, kMonday + TimeSpan::Days(13))) << "Sunday";
}

TEST_F(CityBossTest, TheBossChangesEveryWeekAndItsLevelRisesByTheEntry) {
  CityWolrdBoss boss;
  EXPECT_EQ(CityBossOf(boss, 0).level, 0);
  // Twelve entries, so week 12 is back at the first. The level is a thousand for each step, as
  // 3000 for entry 3, except that the last is 9999 and not 11'000.
  EXPECT_EQ(CityBossOf(boss, 12).level, 0) << "the list repeats";
  EXPECT_EQ(CityBossOf(boss, 3).level, 3000);
  EXPECT_EQ(CityBossOf(boss, 11).level, 9999);
  EXPECT_NE(CityBossOf(boss, 1).nickName, CityBossOf(boss, 2).nickName);
  EXPECT_EQ(CityBossOf(boss, 0).maxHp, 5000 * 1e18f);
}

constexpr char kPanel[] = "Fight/CityPanel/WorldBoss";

// The panel allows one fight in a run of the game, so these tests live through a week by
// restarting at a later moment. The player travels from run to run in the save, and the boss in
// the backend's document.
class CityBossPanel : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 300;
    player().log.signlist.clear();
    for (int day = 10; day < 24; ++day) player().log.signlist.push_back(Cat("2026-12-", day));
    SaveGame();
  }
  // A new run of the game at that moment, with the panel open: one fight a run.
  void Restart(DateTime moment) {
    // Saved first, because the start reads the player back from the save and would lose what the
    // last run earned.
    SaveGame();
    game.Start();
    game.Dismiss();
    game.SetClock(moment);
    // The login role keeps a time of its own, which has to agree with the clock, or the game would
    // work with two different days.
    LoginRole::instance->nowtime = moment;
    game.Find("Fight/CityPanel").Show();
    game.Find(kPanel).Show();
    // Put on after the start, which replaces the player. A power of 1e19 is a hundred times that
    // of CityBossTest and deals about 1000 units a strike.
    player().ce = player().ce2 = 1e19f;
    player().maxHp = 1e12f;
  }
  std::string Press(const std::string& button) {
    // Clears an earlier tip, so that the returned text belongs to this press. It is empty when the
    // press brought up no tip.
    game.Dismiss();
    game.Press(Cat(kPanel, "/", button));
    game.Wait(4);
    return game.Tip();
  }
  void Back() {
    game.Dismiss();
    game.Press("NewLog/Return");
  }
  // Reads the document from the backend itself, so the checks see what was written and not what
  // the game holds in memory.
  CityWolrdBoss Stored() { return FromJson<CityWolrdBoss>(commands.ShowDocument("84062731X1City2", 1)); }
  Operator commands = game.backend().Operate();
};

TEST_F(CityBossPanel, OneFightADayPaysDemonCoinsAndTheRankingShowsThroughTheWeek) {
  Restart(kMonday);
  const float coins = player().k2b;
  EXPECT_EQ(Press("Fight"), "");
  EXPECT_TRUE(game.Find("NewLog").shown());
  EXPECT_TRUE(game.WaitUntil([this] { return Contains(game.TextAt("NewLog/FightLog/Viewport/Content"), "黑市"); }, 20));
  ASSERT_EQ(Stored().numberlist.size(), 1U);
  // The tolerance is one unit a strike, for the fraction that is cut off each time.
  EXPECT_NEAR(Stored().numberlist[0].hit, 30 * 1000, 30) << "thirty strikes of about 1000 units";
  EXPECT_GT(player().k2b - coins, 0) << "paid after the write";
  EXPECT_FALSE(game.Find(Cat(kPanel, "/Fight")).button().interactable());
  Back();

  // The new run has its button back, so this refusal comes from the day booked in the document.
  Restart(kMonday + TimeSpan::Hours(5));
  EXPECT_EQ(Press("Fight"), "一天只能攻打一次，请明日再来");
  Back();
  Press("Rank");
  EXPECT_EQ(game.TextAt(Cat(kPanel, "/Ranking/Scroll View/Viewport/Content/Text")), "<color=red>NULL</color>")
      << "one fighter is no ranking";

  for (int day = 1; day < 7; ++day) {
    Restart(kMonday + TimeSpan::Days(day));
    EXPECT_EQ(Press("Fight"), "") << day;
    EXPECT_TRUE(
        game.WaitUntil([this] { return Contains(game.TextAt("NewLog/FightLog/Viewport/Content"), "黑市"); }, 20));
    Back();
  }
  // A day's fight adds five numbers to aAttack, so its length tells how many days were booked.
  EXPECT_EQ(Stored().numberlist[0].aAttack.size(), 7 * 5U) << "seven days booked";

  // An error mark in the document closes both the fight and the ranking, while the shop still
  // opens.
  commands.EditDocument("84062731X1City2", 1, R"({"error":true})");
  Restart(kMonday + TimeSpan::Days(7));
  EXPECT_EQ(Press("Fight"), "活动正在维护中，请关注群内公告");
  EXPECT_EQ(Press("Rank"), "活动正在维护中，请关注群内公告");

  game.Dismiss();
  game.Press(Cat(kPanel, "/Shop"));
  EXPECT_THAT(game.Tip(), HasSubstr("黑市使用<color=yellow>魔币</color>进行交易"));
  EXPECT_TRUE(game.Find("Shop").shown());
}

// A day's fight reads the boss, writes it after a login, saves with an upload and, after the replay, saves again; a
// second fight that day reads and refuses; a level below 255 is told at once and asks nothing.
TEST_F(CityBossPanel, AFightReadsWritesAndSavesInTurn) {
  using testing::ElementsAre;
  Restart(kMonday);
  // Made after the restart, whose own save would otherwise head the list.
  StepRecorder steps(game);
  Press("Fight");
  ASSERT_TRUE(game.WaitUntil([this] { return Contains(game.TextAt("NewLog/FightLog/Viewport/Content"), "黑市"); }, 20));
  // The last save comes after the replay's closing lines, so it needs a moment more.
  game.Wait(1);
  EXPECT_THAT(steps.all(),
              ElementsAre(Request("getRole"), Request("login"), Request("update"), Save(true), Upload(), Save()));
  Back();

  Restart(kMonday + TimeSpan::Hours(5));
  steps.Clear();
  Press("Fight");
  EXPECT_THAT(steps.all(), ElementsAre(Request("getRole"), Tip("一天只能攻打一次，请明日再来")));

  Restart(kMonday + TimeSpan::Days(1));
  // Lowered after the restart, so that the refusal comes from the player's present level.
  player().level = 254;
  steps.Clear();
  Press("Fight");
  EXPECT_THAT(steps.all(), ElementsAre(RollTip("255级才可参与")));
}

// Another player's fight, or a kill, lands between this game's login and its write.
TEST_F(CityBossPanel, AFightIsBookedBesideTheFightsWrittenMeanwhileAndNotOnABossKilledMeanwhile) {
  Restart(kMonday);
  // Makes an interceptor that changes the stored boss just before the game's write goes through,
  // so the write rests on a reading that is out of date. An empty answer lets the request pass on
  // to the backend. It acts once, so a repeated write meets a document that stays still.
  const auto landing = [this](std::function<void(CityWolrdBoss&)> change) {
    return [this, change, landed = false](const HttpRequest& request) mutable -> std::optional<HttpReply> {
      if (landed || !request.url.ends_with("/update") || !Contains(request.body, "84062731X1City2")) {
        return std::nullopt;
      }
      landed = true;
      CityWolrdBoss other = Stored();
      change(other);
      commands.ReplaceDocument("84062731X1City2", 1, ToJson(other));
      return std::nullopt;
    };
  };
  game.intercept = landing([](CityWolrdBoss& boss) { boss.numberlist.push_back(Fighter(777, 5000)); });
  const float coins = player().k2b;
  EXPECT_EQ(Press("Fight"), "");
  CityWolrdBoss stored = Stored();
  ASSERT_EQ(stored.numberlist.size(), 2U);
  EXPECT_EQ(stored.numberlist[0].hit, 5000) << "the other fight stays";
  // The list was empty when the game read it. The other fighter took place 0 meanwhile, so the
  // player's entry has to go behind it.
  EXPECT_NEAR(stored.numberlist[1].hit, 30 * 1000, 30);
  EXPECT_NEAR(stored.cHp, 1 - (5000 + stored.numberlist[1].hit) * 1e8 / 5e21, 1e-6) << "the share counts both";
  EXPECT_GT(player().k2b, coins);
  Back();

  // The week is marked as killed after this game has read the boss as open, so the refusal can
  // only come when it writes.
  game.intercept = landing([](CityWolrdBoss& boss) { boss.timer.push_back(WeekNumber(kMonday)); });
  Restart(kMonday + TimeSpan::Days(1));
  const float before = player().k2b;
  EXPECT_EQ(Press("Fight"), "世界BOSS已经被击败\n请明日再来！！！");
  stored = Stored();
  // Five numbers are the first day's alone.
  EXPECT_EQ(stored.numberlist[1].aAttack.size(), 5U) << "the second day is not booked";
  EXPECT_EQ(player().k2b, before) << "nothing is paid";
  game.Wait(5);
  EXPECT_THAT(game.TextAt("NewLog/FightLog/Viewport/Content"), HasSubstr("黑市"))
      << "a refused write does not undo the fight, which is played out";
}

// One engine runs at a time, so the players take turns on the program biluo-server, on a clock the test holds.
TEST(SharedCityBoss, ThreePlayersFightTheSameBossAndSeeOneRanking) {
  const TemporaryFolder world;
  const ServerProcess server(world.path(), kMonday);
  // Opens the folder the server works in, so the test reads the server's documents without going
  // through a player.
  const Backend files(world.path());
  Operator commands = files.Operate();
  const auto stored = [&commands] { return FromJson<CityWolrdBoss>(commands.ShowDocument("84062731X1City2", 1)); };
  EXPECT_EQ(stored().lv, 1) << "seeded so that fights are written";
  // The second player is the strongest and the third falls between the other two. Each newcomer's
  // rank therefore differs from the order of arrival, first for the second player and second for
  // the third.
  const float powers[] = {1e19f, 3e19f, 2e19f};
  for (int index = 0; index < 3; ++index) {
    HeadlessGame player({.server = server.url(), .settings = files.ClientSettings()});
    player.NewGame(Cat("城客", index));
    CurrentPlayer().level = 300;
    CurrentPlayer().log.signlist.clear();
    for (int day = 10; day < 24; ++day) CurrentPlayer().log.signlist.push_back(Cat("2026-12-", day));
    player.Find("Fight/CityPanel").Show();
    player.Find(kPanel).Show();
    // Set after the panel is shown and right before the fight, so that the damage follows these
    // powers.
    CurrentPlayer().ce = CurrentPlayer().ce2 = powers[index];
    CurrentPlayer().maxHp = 1e12f;
    const float coins = CurrentPlayer().k2b;
    player.Press(Cat(kPanel, "/Fight"));
    EXPECT_TRUE(
        player.WaitUntil([&player] { return Contains(player.TextAt("NewLog/FightLog/Viewport/Content"), "黑市"); }, 20))
        << index;
    EXPECT_GT(CurrentPlayer().k2b, coins) << index;
    player.Dismiss();
    player.Press("NewLog/Return");
    player.Press(Cat(kPanel, "/Rank"));
    player.Wait(2);
    const std::string ranking = player.TextAt(Cat(kPanel, "/Ranking/Scroll View/Viewport/Content/Text"));
    if (index == 0) {
      EXPECT_EQ(ranking, "<color=red>NULL</color>") << "one fighter is no ranking";
    } else {
      EXPECT_THAT(ranking, HasSubstr(Cat("本次共有 ", index + 1, " 名成员")));
      EXPECT_THAT(ranking, HasSubstr(index == 1 ? "当前输出排行第 1 名" : "当前输出排行第 2 名"));
    }
    // Stopped before the next player is made, as two running games cannot share the engine.
    player.Stop();
  }
  EXPECT_EQ(stored().numberlist.size(), 3U) << "each fight kept the others'";
}

}  // namespace
}  // namespace biluo
