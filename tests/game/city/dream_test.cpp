/*
 * Checks the dream realms: how strong a floor's monster is, what sweeps and fights pay, and how
 * the realm pages and messages follow. In a realm's log fields, cur is the next floor to take and
 * max the best floor reached; a sweep covers the floors from cur to max, and with cur past max the
 * realm button fights instead. Some tests call the sweep and fight functions directly, others
 * press the buttons of the DreamLand page. The order of tips, log lines and saves is read through
 * a StepRecorder, which has to exist before the press it observes.
 */
#include "city_test.h"
#include "game/battle/dream/dream_fight.h"
#include "game/battle/dream/dream_land.h"
#include "game/battle/dream/dream_realms.h"
#include "game/core/table.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class DreamTest : public CityTest {
 protected:
  // Dereferences the lookup at once, so the id must be that of an existing realm.
  static const DreamRealm& Realm(std::string_view id) { return *FindDreamRealm(id); }
  static std::string IdentityName(std::string_view id, int row) {
    return Trim(Table(Cat("Config/S0/", id)).Row(row).Text(1));
  }
  // A fighter who kills any floor of the tables in one blow and takes no harm.
  static void MakeInvincible() {
    // Must stay far above the strength of the floors used here; at floor 100000 a monster of the
    // gold realm already has about 5.8e21 health.
    player().attack = 1e30f;
    player().defence = 1e30f;
    player().maxHp = 1e10f;
    player().finalHit = 1;
  }
};

TEST_F(DreamTest, FloorsTakeTheirNamesFromACycleAndTheirStrengthFromTheTableOrTheFormula) {
  const DreamRealm& gold = Realm("DreamGold");
  // Floor 99 takes the name in row 1 and floor 100 the one in row 2: the name index has wrapped by
  // then and doesn't follow the floor number.
  EXPECT_EQ(DreamMonster(gold, 99).nickName, IdentityName("DreamGold", 1));
  EXPECT_EQ(DreamMonster(gold, 100).nickName, IdentityName("DreamGold", 2));
  EXPECT_THAT(DreamMonster(gold, 0).nickName, HasSubstr("★萌新★"));
  EXPECT_THAT(DreamMonster(gold, 4).nickName, Not(HasSubstr("★萌新★")));
  const Table table("Config/S0/DreamGold");
  // Stops the test if the table is too short, since the floors below are chosen relative to its
  // end.
  ASSERT_GE(table.size(), 101);
  const int last = table.size() - 1;
  // Compares a floor beyond the table's end with one inside it, ten floors lower. Using the ratio
  // keeps the table's own numbers out of the expectation.
  EXPECT_FLOAT_EQ(DreamMonster(gold, last + 9).attack / DreamMonster(gold, last - 1).attack, 1.27f);

  const Monster far = DreamMonster(gold, 100'000);
  EXPECT_FLOAT_EQ(far.attack, 3.951075e17f);
  EXPECT_FLOAT_EQ(far.defence, 6.952168e17f);
  EXPECT_FLOAT_EQ(far.maxHp, 5.312168e21f * 1.1f);
  // Floor 200000 itself still belongs to the lower band; the factor of 1.2 begins one floor later.
  EXPECT_EQ(DreamFloorFactor(200'000), 1);
  EXPECT_FLOAT_EQ(DreamFloorFactor(200'001), 1.2f);
  EXPECT_EQ(far.type, "DreamGold");
}

TEST_F(DreamTest, ARealmSweepPaysEveryFloorUpToTheBestOnceADay) {
  player().log.curzbHJ = 0;
  player().log.maxzbHJ = 35;
  player().log.hjSize5 = 12345;
  SweepDreamRealm(Realm("DreamEquip"));
  // 35 floors at 5 a floor make 175, and the second item comes at 1 a floor.
  EXPECT_EQ(game.Count("玄星石"), 175);
  EXPECT_EQ(game.Count("极冰石胆"), 35);
  // The sweep leaves cur one past the best floor, which is how a later sweep knows that nothing
  // remains.
  EXPECT_EQ(player().log.curzbHJ, 36);
  EXPECT_THAT(game.Tip(), HasSubstr("扫荡装备幻境1-35层获得"));
  EXPECT_EQ(player().log.lzIndex, 35);

  // Two calls over five realms use up 10 sweeps in all, although the log shows that a realm had
  // nothing left to sweep.
  const int before = player().mo.HJcount;
  game.Dismiss();
  SweepAllDreamRealms();
  SweepAllDreamRealms();
  EXPECT_EQ(player().mo.HJcount, before - 10);
  EXPECT_THAT(game.BattleLog(), HasSubstr("已经是最高层数无法扫荡"));
  // A very large amount on an existing stack adds 100000 less, and the report says what was added.
  game.Give("vip积分卡", 1);
  player().log.curvipHJ = 0;
  player().log.maxvipHJ = 400'000;
  SweepDreamRealm(Realm("DreamVip"));
  // 400000 floors at 30 cards make 12000000; the existing card turns that into a grant of
  // 11900000.
  EXPECT_EQ(game.Count("vip积分卡"), 1 + 11'900'000);
  EXPECT_THAT(game.Tip(), HasSubstr("*11900000、"));
  player().mo.HJcount = 0;
  SweepDreamRealm(Realm("DreamExp"));
  EXPECT_EQ(game.Tip(), "一天只能扫荡一次");
}

// Each realm reports in its turn, the log before the tip, and one swept to its last floor then says it is finished; the
// press saves once, then says it is done.
TEST_F(DreamTest, TheOneKeySweepReportsRealmByRealmThenSavesOnce) {
  using testing::ElementsAre;
  using testing::StartsWith;
  player().level = 401;
  OpenDoor("DreamLand");
  player().log.curzbHJ = 0;
  player().log.maxzbHJ = 35;
  // With cur equal to max a realm has nothing to sweep, so these four only report that they are at
  // their highest floor.
  player().log.curgoldHJ = player().log.maxgoldHJ = 20;
  player().log.curexpHJ = player().log.maxexpHJ = 20;
  player().log.curybHJ = player().log.maxybHJ = 20;
  player().log.curvipHJ = player().log.maxvipHJ = 20;
  StepRecorder steps(game);
  game.Press("Fight/CityPanel/DreamLand/OneKey");
  // A realm's report appears twice with the same text, first as the rolling log line and then as
  // the tip.
  const auto swept = [](const char* report) {
    return std::vector{RollTip(StartsWith(report)), Tip(StartsWith(report))};
  };
  std::vector<testing::Matcher<const GameStep&>> expected = swept("扫荡装备幻境1-35层获得");
  for (int realm = 0; realm < 4; ++realm) {
    for (const auto& step : swept("已经是最高层数无法扫荡")) expected.push_back(step);
  }
  expected.push_back(Save());
  for (const auto& step : swept("扫荡完毕\n点击历练可查看扫荡日志")) expected.push_back(step);
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kRollTip, GameStep::Kind::kSave}),
              testing::ElementsAreArray(expected));

  game.Dismiss();
  player().log.curgoldHJ = 0;
  // Sweeping up to floor 499999 moves cur to 500000, the last floor, so this realm reports its
  // sweep and then that it is finished. The second message is a tip without a log line.
  player().log.maxgoldHJ = kLastDreamFloor - 1;
  const size_t mark = steps.Mark();
  game.Press("Fight/CityPanel/DreamLand/OneKey");
  using Steps = std::vector<testing::Matcher<const GameStep&>>;
  // Holds expected by reference, so the list can be cleared and filled again for the second press.
  const auto add = [&expected](const Steps& more) { expected.insert(expected.end(), more.begin(), more.end()); };
  expected.clear();
  // The gold realm is third in the sweep order, with two realms before it and two after.
  for (int realm = 0; realm < 2; ++realm) add(swept("已经是最高层数无法扫荡"));
  add(swept("扫荡金币幻境1-499999层"));
  add({Tip("恭喜你！金币幻境已经通关")});
  for (int realm = 0; realm < 2; ++realm) add(swept("已经是最高层数无法扫荡"));
  add({Save()});
  add(swept("扫荡完毕\n点击历练可查看扫荡日志"));
  EXPECT_THAT(steps.Since(mark, {GameStep::Kind::kTip, GameStep::Kind::kRollTip, GameStep::Kind::kSave}),
              testing::ElementsAreArray(expected));
}

// A realm's sweep shows its page only once it has swept; a finished realm puts the pages away with one word, and a
// sweep with nothing to sweep leaves the page as it was.
TEST_F(DreamTest, ARealmSweepRefreshesItsPageOnlyAsFarAsItWent) {
  using testing::ElementsAre;
  using testing::StartsWith;
  OpenDoor("DreamLand");
  game.Press("Fight/CityPanel/DreamLand/Gold");
  const Node page = game.Find("Fight/CityPanel/DreamLand/DreamGold");
  // Here refreshed means that the page's floor label was written again, and shown that the page
  // was brought up. They differ when the day's sweeps are used up: the label is updated but the
  // page stays hidden.
  const struct {
    int current, best, sweeps;
    testing::Matcher<std::vector<GameStep>> steps;
    bool refreshed, shown;
  } cases[] = {
      {kLastDreamFloor, kLastDreamFloor + 1, 70, ElementsAre(Tip("恭喜你！金币幻境已经通关")), false, false},
      {0, 35, 0, ElementsAre(Tip("一天只能扫荡一次")), true, false},
      {20, 20, 70, ElementsAre(RollTip("已经是最高层数无法扫荡"), Tip("已经是最高层数无法扫荡")), false, false},
      {0, 35, 70, ElementsAre(RollTip(StartsWith("扫荡金币幻境1-35层")), Tip(StartsWith("扫荡金币幻境1-35层"))), true,
       true},
  };
  StepRecorder steps(game);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.current);
    player().log.curgoldHJ = test.current;
    player().log.maxgoldHJ = test.best;
    player().mo.HJcount = test.sweeps;
    // Hiding the page and blanking its label before the call makes a refresh visible even if the
    // floor hasn't changed.
    page.Hide();
    page.text("MapLv").Set("");
    const size_t mark = steps.Mark();
    game.Find("Fight/CityPanel/DreamLand").component<DreamLand>().UpdateUI("DreamGold", true);
    EXPECT_THAT(steps.Since(mark), test.steps);
    // Reads cur after the call: the sweep of floors 1 to 35 has moved it to 36, while the refused
    // sweep leaves it at 0.
    EXPECT_EQ(page.text("MapLv").value(), test.refreshed ? Cat("金币幻境第", player().log.curgoldHJ, "层") : "");
    EXPECT_EQ(page.shown(), test.shown);
    game.Dismiss();
  }
}

// The climb stops at the last floor: the finished realm says so once, and no further fight is started or saved.
TEST_F(DreamTest, AClimbEndsAtTheLastFloor) {
  MakeInvincible();
  player().level = 401;
  OpenDoor("DreamLand");
  player().log.curgoldHJ = kLastDreamFloor - 1;
  // Puts the best floor below cur, so the button fights instead of sweeping.
  player().log.maxgoldHJ = 0;
  game.Press("Fight/CityPanel/DreamLand/Gold");
  StepRecorder steps(game);
  game.Press("Fight/CityPanel/DreamLand/DreamGold/Key");
  // A win climbs by a step of several floors, so cur may pass the last floor instead of landing on
  // it.
  EXPECT_GE(player().log.curgoldHJ, kLastDreamFloor);
  const size_t mark = steps.Mark();
  // Waits longer than the pause before an automatic fight, so a further fight would show up in the
  // recorded steps.
  game.Wait(10);
  EXPECT_THAT(steps.Since(mark, {GameStep::Kind::kTip, GameStep::Kind::kSave}),
              testing::ElementsAre(Tip("恭喜你！金币幻境已经通关")));
}

TEST_F(DreamTest, EveryHundredCountedFloorsPayTheStarBallOfTheirPlaceInTheOrder) {
  player().log.hjSize5 = 31524;
  player().log.lzIndex = 250;
  // 250 + 40 = 290 passes no hundred, so the floors are counted but no ball is paid.
  EXPECT_EQ(PayDragonBall(player(), 40, 90), "");
  EXPECT_EQ(player().log.lzIndex, 290);
  player().log.lzIndex = 250;
  // 250 + 60 = 310 passes 300. The place 300 / 100 = 3 is counted from zero, and in 31524 it holds
  // the digit 2, hence the two-star ball.
  EXPECT_EQ(PayDragonBall(player(), 60, 100), "二星龙珠");  // place 3 of 31524
  EXPECT_EQ(player().log.lzIndex, 310);
  // With 101 instead of 100 as the last argument the blind box comes instead, and the floor
  // counter doesn't move.
  EXPECT_EQ(PayDragonBall(player(), 60, 101), "龙珠盲盒");
  EXPECT_EQ(player().log.lzIndex, 310);
  EXPECT_EQ(game.Count("二星龙珠"), 1);

  player().log.hjSize5 = 10'000;
  DrawDragonBallOrder(player());
  std::string digits = Cat(player().log.hjSize5);
  // The drawn order isn't fixed, so the digits are sorted to show that 1 to 5 each occur once.
  std::ranges::sort(digits);
  EXPECT_EQ(digits, "12345");
}

// The day's super sweep is spent also when too little power refuses it; its report goes to the log before the tip.
TEST_F(DreamTest, TheSuperSweepRaisesBestFloorsOnceADay) {
  // Just under the required 1e16, which is the 10000兆 named in the tip.
  player().ce = 9e15f;
  SuperSweepDreamRealms();
  EXPECT_THAT(game.Tip(), HasSubstr("战力达到10000兆"));
  EXPECT_TRUE(player().mo.cly);
  game.Dismiss();
  SuperSweepDreamRealms();
  EXPECT_EQ(game.Tip(), "每天可扫荡一次");

  player().mo.cly = false;
  player().ce = 1e16f;
  player().log.maxgoldHJ = 5000;
  StepRecorder steps(game);
  SuperSweepDreamRealms();
  EXPECT_THAT(steps.all(), testing::ElementsAre(Save(), RollTip(testing::StartsWith("扫荡完毕\n装备幻境达到6000层")),
                                                Tip(testing::StartsWith("扫荡完毕\n装备幻境达到6000层"))));
  EXPECT_EQ(player().log.maxzbHJ, 6000);
  EXPECT_EQ(player().log.maxexpHJ, 4200);
  EXPECT_EQ(player().log.maxgoldHJ, 5000);
  EXPECT_EQ(player().log.maxvipHJ, 3500);
  // Two dishes for each floor gained: 17900 floors make 35800. The gold realm adds none, because
  // its best floor of 5000 wasn't raised.
  EXPECT_EQ(game.Count("青椒肉丝"), 2 * (6000 + 4200 + 4200 + 3500));
  EXPECT_THAT(game.Tip(), HasSubstr("金币幻境达到5000层，获得青椒肉丝*0"));
  EXPECT_TRUE(player().mo.cly);
  game.Dismiss();
  SuperSweepDreamRealms();
  EXPECT_EQ(game.Tip(), "每天可扫荡一次");

  // Far above the last target: a floor already past it stays, and nothing unpaid is reported.
  player().mo.cly = false;
  player().ce = 1e22f;
  player().log.maxzbHJ = 150'000;
  SuperSweepDreamRealms();
  EXPECT_EQ(player().log.maxzbHJ, 150'000);
  EXPECT_EQ(player().log.maxexpHJ, 100'000);
  EXPECT_THAT(game.Tip(), HasSubstr("经验幻境达到100000层，获得青椒肉丝*0"));
}

TEST_F(DreamTest, AWinClimbsByTheFloorStepAndALongFightIsLost) {
  MakeInvincible();
  player().log.curgoldHJ = 36;
  player().log.maxgoldHJ = 35;
  EXPECT_TRUE(FightDreamFloor(player(), DreamMonster(Realm("DreamGold"), 36)).won);
  // At floor 36 a win climbs 5 floors to 41, and the best floor becomes 40, one below cur; from
  // floor 1001 the step is 100.
  EXPECT_EQ(player().log.curgoldHJ, 41);
  EXPECT_EQ(player().log.maxgoldHJ, 40);
  EXPECT_EQ(game.Count("青椒肉丝"), 10);
  player().log.curgoldHJ = 1001;
  FightDreamFloor(player(), DreamMonster(Realm("DreamGold"), 1001));
  EXPECT_EQ(player().log.curgoldHJ, 1101);

  // Neither side can hurt the other: thirty rounds of blows of 1, then the monster tires of it.
  Monster wall = DreamMonster(Realm("DreamGold"), 50);
  // Equals the player's attack, so the blow has nothing left over and falls to the minimum of 1.
  wall.defence = 1e30f;
  wall.attack = 0;
  const DreamFightResult stalemate = FightDreamFloor(player(), wall);
  EXPECT_FALSE(stalemate.won);
  // One opening line, two blows in each of thirty rounds, and the closing line.
  EXPECT_EQ(stalemate.log.lines().size(), 1u + 60u + 1u);
  EXPECT_THAT(stalemate.log.lines().back().text, HasSubstr("说:跟你打太无聊啦"));
}

TEST_F(DreamTest, TheRealmButtonFightsWhereThereIsNothingToSweepAndTheClimbGoesOn) {
  MakeInvincible();
  player().level = 401;
  OpenDoor("DreamLand");
  player().log.curgoldHJ = 20;
  player().log.maxgoldHJ = 20;  // nothing to sweep: a fight
  game.Press("Fight/CityPanel/DreamLand/Gold");
  EXPECT_EQ(game.TextAt("Fight/CityPanel/DreamLand/DreamGold/Key/Text"), "战斗");
  game.Press("Fight/CityPanel/DreamLand/DreamGold/Key");
  EXPECT_TRUE(game.Find("Fight/CityPanel/DreamLand/PetLog").active());
  EXPECT_EQ(player().log.curgoldHJ, 25);
  game.Wait(3);
  EXPECT_EQ(player().log.curgoldHJ, 30);  // the next floor by itself
  // Closing the fight log ends the automatic climb, so the next wait leaves the floor at 30.
  game.Press("Fight/CityPanel/DreamLand/PetLog/Return");
  game.Wait(3);
  EXPECT_EQ(player().log.curgoldHJ, 30);

  // The dish that wins pay out also limits the climb: above 30000 of it, a fight is refused before
  // it starts.
  game.Give("青椒肉丝", 30'001);
  game.Press("Fight/CityPanel/DreamLand/DreamGold/Key");
  EXPECT_THAT(game.Tip(), HasSubstr("数量超过30000，不能继续战斗"));
  EXPECT_EQ(player().log.curgoldHJ, 30);
}

}  // namespace
}  // namespace biluo
