#include "engine/strings.h"
#include "game/battle/realm/realm_fight.h"
#include "game/battle/realm/realm_tables.h"
#include "game/battle/realm/soar_fight.h"
#include "game/core/records/player.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class RealmFightTest : public testing::Test {
 protected:
  RealmFightTest() {
    hero.attack = 1100, hero.maxHp = 1000, hero.finalHit = 2, hero.defence = 0;
    monster.maxHp = 100'000, monster.defence = 100, monster.attack = 10;
    Equip("仙法·基本剑术");
  }
  // With one skill in all five slots the result does not depend on which slot a round picks.
  void Equip(const char* skill) { hero.mo.alreadySkill.assign(5, {.nickName = skill}); }

  Player hero;
  Monster monster;
};

TEST_F(RealmFightTest, SkillsAndBonusesShapeTheFirstBlow) {
  // A damage figure holds for its rules alone: the same hero and skill deal 3000 under the stage
  // rules and 1500 under the dungeon rules.
  const struct {
    const char* skill;
    RealmRules rules;
    float damage;
  } cases[] = {{"仙法·基本剑术", kStageRules, 3000},  {"仙法·基本剑术", kDungeonRules, 1500},
               {"仙法·天罚", kStageRules, 14'000},    {"仙法·圣疗术", kStageRules, 1800},
               {"仙法·咸鱼跃击", kStageRules, 6000},  {"仙法·越战越勇", kStageRules, 3300},
               {"仙法·星澜一掷", kDungeonRules, 1800}};
  hero.mo.HN1 = hero.mo.HN2 = 1;
  hero.mo.LT[4].lv = 60;
  for (const auto& test : cases) {
    Equip(test.skill);
    // RealmFight can change the opponent's maxHp, as the tempering test shows, so it gets a copy
    // and the subtraction below uses the original.
    Monster opponent = monster;
    const FightResult result = RealmFight(hero, opponent, test.rules);
    EXPECT_NEAR(monster.maxHp - result.log.lines()[0].hp, test.damage, 0.1) << test.skill;
  }
}

TEST_F(RealmFightTest, TemperingAndTheTigerTierSoftenTheMonster) {
  hero.mo.HN3 = 1;
  hero.mo.LT[1].lv = hero.mo.LT[3].lv = hero.mo.LT[5].lv = 100;
  const FightResult result = RealmFight(hero, monster, kStageRules);
  // The fight halves maxHp in the monster it was given, from 100000.
  EXPECT_FLOAT_EQ(monster.maxHp, 50'000);
  EXPECT_EQ(result.log.lines()[9].hp, 995);
  EXPECT_FLOAT_EQ(result.log.lines()[11].hp, 995 - 7 * 0.9f * 0.8f);
}

TEST_F(RealmFightTest, AHealAboveFullIsLoggedAsItIs) {
  Equip("仙法·圣疗术");
  const FightResult result = RealmFight(hero, monster, kStageRules);
  // Each round heals 250 and costs 10, so hp climbs to 1240 and then 1480 over a maxHp of 1000.
  EXPECT_FLOAT_EQ(result.log.lines()[1].hp, 1000 + 250 - 10);
  EXPECT_FLOAT_EQ(result.log.lines()[3].hp, 1000 + 500 - 20);
}

TEST_F(RealmFightTest, RoundsCountFromZeroAndJudgementEndsAfterThirty) {
  Equip("仙法·天罚");
  hero.mo.soarCount = 31;
  // The monster needs enough hp to outlast thirty rounds of this skill.
  monster.maxHp = 1e12f;
  const FightResult result = RealmFight(hero, monster, kStageRules);
  EXPECT_FALSE(result.won);
  ASSERT_EQ(result.log.lines().size(), 66u);
  EXPECT_THAT(result.log.lines()[60].text, HasSubstr("[30]你使出<color=red><size=30>仙法·天罚"));
  EXPECT_THAT(result.log.lines()[62].text, HasSubstr("仙法·咸鱼跃击"));
}

// Twenty stages and a boss that fall to one blow, and a dungeon whose fourth floor cannot be won.
class RealmTest : public UnstartedGameTest {
 protected:
  void SetUp() override {
    // The table opens with an empty and a short row, which must not upset the reading: the lists
    // below still start at 天兵0. The 3 after the boss's level is the number of stones its first
    // clear pays.
    std::string stages = "&&0,short row&0,b,仙君,350,3,1,0,1,0,0,x";
    for (int stage = 0; stage < 20; ++stage) stages += Cat("&0,s,天兵", stage, ",", 350 + stage, ",1,1,0,1,0,0,x");
    game.options().texts["Config/MonsterSoar"] = stages;
    // The third field is the floor and the fourth the dungeon. The first dungeon has 猿, 螭, 雕 and
    // 涧主 on floors 1 to 4, the second just 鲛 on floor 1.
    game.options().texts["A_New_Config/xianjieFuben"] =
        "&a^猿^1^1^1^0^1&x^鲛^1^2^1^0^1&b^螭^2^1^1^0^1&c^雕^3^1^1^0^1&d^涧主^4^1^1e24^0^1000000000000000000000000";
    game.NewGame();
    player().level = 450;
    player().mo.soarState = 1;
    // The level and the realm state go through a save and a restart, so the tests begin in a game
    // that was loaded with them.
    SaveGame();
    game.Start();
    game.Dismiss();
  }
  void OpenDungeons() {
    // The dungeons ask for 1000兆, which is 1e15, so this value is well above the threshold.
    player().ce2 = 2e15f;
    game.Press("UpFunction/FunctionBar_Fight/Button (1)");
  }
  bool CanLeave(const std::string& log) { return game.Find("Fight/" + log).button("Return").interactable(); }
};

// Entering says so and writes nothing: the next save of the game carries it.
TEST_F(RealmTest, EnteringTheRealmTellsItAndSavesNothing) {
  player().mo.soarState = 0;
  StepRecorder steps(game);
  game.Find("Fight/BigLog/Soar").Show();
  game.Press("Fight/BigLog/Soar");
  // The mark is set after the first press, which leaves the question it opened out of the recorded
  // steps.
  const size_t mark = steps.Mark();
  game.Press("@tip/Return");
  EXPECT_EQ(player().mo.soarState, 1);
  EXPECT_THAT(steps.Since(mark, {GameStep::Kind::kTip, GameStep::Kind::kRollTip, GameStep::Kind::kSave}),
              testing::ElementsAre(RollTip("进入了仙界")));
}

// The realm's views are none of the six tabs' panels, so opening another tab puts them away.
TEST_F(RealmTest, AnotherTabPutsTheRealmViewsAway) {
  game.Press("UpFunction/FunctionBar_Fight/Button");
  ASSERT_TRUE(game.Find("Fight/SoarPanel").shown());
  game.Press("UpFunction/FunctionBar_Fight/Button (4)");
  EXPECT_FALSE(game.Find("Fight/SoarPanel").shown());
  EXPECT_TRUE(game.Find("Fight/Collection").shown());
}

TEST_F(RealmTest, TheListEndsWithTheNextStage) {
  // The list holds at most twelve stages and ends with the next one to clear. With 12 cleared the
  // window has moved on to 天兵1 to 天兵12. With all 20 cleared the next stage wraps round, which
  // gives 天兵9 to 天兵19 and then 天兵0.
  const struct {
    size_t cleared, shown;
    const char *first, *last;
  } cases[] = {
      {0, 1, "天兵0", "天兵0"}, {11, 12, "天兵0", "天兵11"}, {12, 12, "天兵1", "天兵12"}, {20, 12, "天兵9", "天兵0"}};
  for (const auto& test : cases) {
    player().mo.normalLV.resize(test.cleared);
    const std::vector<Monster> listed = ListedOpponents(kRealmStages, player().mo);
    ASSERT_EQ(listed.size(), test.shown);
    EXPECT_EQ(listed.front().nickName, test.first);
    EXPECT_EQ(listed.back().nickName, test.last);
  }
}

TEST_F(RealmTest, OnlyAFirstClearPaysAndEveryEndingFreesTheWayOut) {
  const int stones = player().lingshi;
  game.Press("UpFunction/FunctionBar_Fight/Button (3)");
  game.Press("Fight/SoarPanel/NormalLevelItem0");
  EXPECT_FALSE(CanLeave("SoarFightLog"));
  game.Wait(1);
  // The first fight is left through its own Return, the second by changing the page right after it
  // starts; both ways must free the button again.
  game.Press("Fight/SoarFightLog/Return");
  game.Press("Fight/SoarPanel/NormalLevelItem0");
  game.Press("DownFunction/Role");
  EXPECT_TRUE(CanLeave("SoarFightLog"));
  // Two wins but one payment: the boss's 3 stones come once, and its level 350 is recorded once.
  EXPECT_EQ(player().lingshi, stones + 3);
  EXPECT_EQ(player().mo.boss, std::vector{350});
}

TEST_F(RealmTest, ADungeonIsClimbedUntilALoss) {
  player().ce2 = 1e15f;  // just short of 1e15
  game.Press("UpFunction/FunctionBar_Fight/Button (1)");
  EXPECT_EQ(game.Tip(), "战力达到1000兆可挑战仙界副本");
  game.Dismiss();

  const int64_t essence = game.Count("神级宝石精华");
  OpenDungeons();
  game.Press("Fight/XianJieFubenPanel/NormalLevelItem0");
  game.Wait(5);
  // Floors 1 to 3 are won in one go and pay 50 essence each. Floor 4 is lost, so its monster is
  // the last one shown while the list stays at Lv.3.
  EXPECT_EQ(player().mo.copy1, (std::vector{1, 2, 3}));
  EXPECT_EQ(game.Count("神级宝石精华"), essence + 150);
  EXPECT_EQ(game.TextAt("Fight/XianjieFightLog/Battle/Enemy/Name"), "Lv.4 涧主[仙界]");
  EXPECT_EQ(game.TextAt("Fight/XianJieFubenPanel/NormalLevelItem0/Text"), "乱云涧 Lv.3");
}

TEST_F(RealmTest, ASecondDungeonEndsTheFirstChain) {
  OpenDungeons();
  game.Press("Fight/XianJieFubenPanel/NormalLevelItem0");
  // Floor 3 could still be won, so leaving after two floors would expose an old chain that goes on
  // behind the new dungeon.
  ASSERT_TRUE(game.WaitUntil([] { return player().mo.copy1.size() == 2; }));
  game.Press("Fight/XianjieFightLog/Return");
  game.Press("Fight/XianJieFubenPanel/NormalLevelItem1");
  EXPECT_FALSE(CanLeave("XianjieFightLog"));
  game.Wait(5);
  EXPECT_EQ(player().mo.copy1.size(), 2u);
  EXPECT_EQ(player().mo.copy2.size(), 1u);
  EXPECT_TRUE(CanLeave("XianjieFightLog"));
}

TEST_F(RealmTest, TheDailySweepPaysOnceAndExchangesWhatIsOfNoMoreUse) {
  MMOrpg& progress = player().mo;
  progress.normalLV.resize(10), progress.boss.resize(2), progress.copy5.resize(2), progress.copy6.resize(1);
  // These values put the player where 天晶石 has no more use, so the sweep exchanges all seven for
  // other goods.
  std::fill_n(player().xo.petHelp.begin(), 35, 2);
  player().xo.goldIndex = 11;
  game.Give("天晶石", 7);
  const int stones = player().lingshi;

  SoarFight::instance->ClearSoar();
  EXPECT_EQ(game.Tip(), "扫荡仙界BOSS、关卡、副本完毕\n获得灵石*44+100%");
  SoarFight::instance->ClearSoar();
  EXPECT_THAT(game.Tip(), HasSubstr("每天只能扫荡一次"));
  // Checked after both calls: 44 and not 88 means that the refused call paid nothing.
  EXPECT_EQ(player().lingshi, stones + 44);
  EXPECT_EQ(game.Count("天晶石"), 0);
  EXPECT_EQ(game.Count("圣装碎片"), 17);
  EXPECT_EQ(game.Count("燚焱炎火"), 5);
}

}  // namespace
}  // namespace biluo
