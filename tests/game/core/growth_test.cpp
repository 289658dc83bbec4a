// Resources, levels and sign-in days, in the running game.
#include "engine/strings.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/online/daily_reset.h"
#include "game/online/login_role.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class GrowthTest : public GameTest {
 protected:
  // AddExp2 raises at most one level a call, however much it is given. The assertion also ends the
  // loop when the level stops rising at a cap, which would otherwise run for ever; it leaves this
  // helper, not the test that called it.
  static void LevelUpTo(int level) {
    while (player().level < static_cast<float>(level)) {
      const float before = player().level;
      player().AddExp2(1e30f, 1);
      ASSERT_EQ(player().level, before + 1);
    }
  }

  // Days are counted from 1 January 2026, so 35 of them end on 4 February. The list is cleared
  // first so that earlier sign-ins do not mix with these.
  static void SignIn(int days) {
    player().log.signlist.clear();
    for (int day = 0; day < days; ++day)
      ResetDay(player(), (DateTime(2026, 1, 1) + TimeSpan::Days(day)).Format("yyyy-MM-dd"));
  }
};

TEST_F(GrowthTest, OnlyGainsAreMultipliedAndOnlySpendingIsCounted) {
  player().gold = player().YB = player().k2b = player().MB = 0;
  player().speGold = 2;
  player().AddGold(100, 1);
  player().AddGold(-50, 1);
  // The gain doubles to 200 and the spending of 50 goes off as it is.
  EXPECT_EQ(player().gold, 150);
  player().AddYB(10.7f, 120);
  player().AddYB(-500, 174);
  player().AddYB(7, 105);
  // The 10.7 counts as 10 here, and 10 - 500 + 7 = -483. MB keeps the fraction and takes the 10.7
  // and the 500 spent, but not the 7.
  EXPECT_EQ(player().YB, -483);
  EXPECT_FLOAT_EQ(player().MB, 510.7f);
  player().xo.vip = 4;
  player().AddMB(100);
  player().AddMB(-30);
  EXPECT_EQ(player().k2b, 170);
}

TEST_F(GrowthTest, EnergyStopsAtItsMaximumAndTheCeilingGrowsWithRebirths) {
  for (const auto& [level, tip] : {std::pair{10.f, ""}, {11.f, "精力已经回复满"}}) {
    player().level = level;
    player().AddEnergy(1e9f, 1);
    EXPECT_EQ(player().energy, player().maxenergy);
    EXPECT_EQ(game.Tip(), tip);
  }
  for (const auto& [rebirths, ceiling] : {std::pair{8, 10'000'000}, {12, 15'000'000}, {17, 19'900'000}}) {
    player().rb = rebirths;
    player().eCount = 0;
    player().SetECOUNT();
    EXPECT_EQ(player().eMax, ceiling);
  }
}

TEST_F(GrowthTest, ExperienceGivesOneLevelACallUpToTheCap) {
  player().exp = 0;
  player().AddExp(2.9f, 1);
  EXPECT_EQ(player().exp, 2);
  // The surplus is not spent on further levels: one level is gained, and what is held stops at a
  // hundred times maxExp.
  player().AddExp(1e15f, 1);
  EXPECT_EQ(player().level, 2);
  EXPECT_EQ(player().exp, player().maxExp * 100);

  for (const auto& [rebirths, cap] : {std::pair{0, 59.f}, {7, 255.f}, {18, 749.f}}) {
    player().rb = rebirths;
    player().level = cap - 1;
    // The first call reaches the cap from one level below; the second must not pass it.
    for (int call = 0; call < 2; ++call) player().AddExp2(1e30f, 1);
    EXPECT_EQ(player().level, cap);
  }
}

TEST_F(GrowthTest, TheFirstThirtyLevelsDressThePlayer) {
  LevelUpTo(30);
  for (int slot = 0; slot < Slot::kWithHolesCount; ++slot) {
    EXPECT_TRUE(player().equipmentlist[slot].IsWorn()) << slot;
    for (const Item& gem : player().holelist(slot)) EXPECT_TRUE(gem.use) << slot;
  }
  EXPECT_EQ(player().equipmentlist[Slot::Clothes].level, 8);
  EXPECT_EQ(player().E1hole[0].id, "9010005");
  EXPECT_TRUE(player().heart9.use);
}

TEST_F(GrowthTest, EveryLevelPaysItsGifts) {
  const std::pair<const char*, int64_t> totals[] = {
      {"面包", 2},         {"汉堡", 3},         {"炒面", 2},          {"5000元宝", 1},      {"牛排", 12},
      {"烧鸡", 1},         {"煎饼", 2},         {"咖喱饭", 60},       {"防爆符", 1},        {"卷轴·强化10", 1},
      {"七级体力宝石", 1}, {"10000元宝", 9344}, {"蛋炒饭", 3},        {"卷轴·强化12", 1},   {"青椒肉丝", 80},
      {"重铸石", 5},       {"空冥石", 1},       {"绿松石", 20},       {"碎石头", 1550000},  {"鱼香肉丝", 269},
      {"副本重置卡", 1},   {"极冰石胆", 2},     {"棉布3级", 300},     {"棉布4级", 400},     {"棉布5级", 500},
      {"八级体力宝石", 3}, {"门派转换令", 1},   {"九级体力宝石", 15}, {"技能·驾轻就熟", 1}, {"神行の散", 410}};
  Bag().itemList.clear();
  // The level cap rises with rebirths; without them the climb would stop at 59.
  player().rb = 17;
  {
    const QuietBatch batch;
    LevelUpTo(410);
  }
  for (const auto& [item, total] : totals) EXPECT_EQ(Bag().Count(item), total) << item;
}

// A level-up's messages and its one save, in their order: the fifth level's gift, the reward line, then the save,
// which uploads past level 50.
TEST_F(GrowthTest, ALevelUpTellsItsGiftsThenSavesOnce) {
  using testing::ElementsAre;
  using testing::StartsWith;
  StepRecorder steps(game);
  // Setting the level directly records no step; the call below makes it 25, a fifth level.
  player().level = 24;
  player().AddExp2(1e30f, 1);
  EXPECT_THAT(steps.all(), ElementsAre(RollTip(StartsWith("得到神行の散*5\n碧落星澜五周年")),
                                       RollTip("获得升级奖励：煎饼*1"), Save()));

  player().level = 58;
  size_t mark = steps.Mark();
  player().AddExp2(1e30f, 1);
  EXPECT_THAT(steps.Since(mark), ElementsAre(RollTip("修炼已至瓶颈前往洞府可以突破"), Tip(StartsWith("恭喜你升到59级")),
                                             RollTip(StartsWith("恭喜你升到59级")), Save(true)));
  // The mark is taken after the save, so what follows holds the upload alone.
  mark = steps.Mark();
  game.Wait(1);
  EXPECT_THAT(steps.Since(mark), ElementsAre(Upload()));
}

TEST_F(GrowthTest, TheSeventhSundayRefillsAndRewards) {
  SignIn(35);
  // This date is a Sunday, and 35 sign-ins are a multiple of seven.
  LoginRole::instance->nowtime = DateTime(2026, 3, 1, 10);
  // Emptied after the sign-ins and before ResetCount, so that the counts below are what ResetCount
  // gave.
  Bag().itemList.clear();
  player().vipscore = 10'000'000;
  player().vip = 3;
  player().xo.vip = 1;
  player().log.clearBag = false;
  player().logCopy = {{.maptype = MapType::Copy, .limitCount = 9, .alreadyCount = 9},
                      {.maptype = MapType::Fam, .limitCount = 9},
                      {.maptype = MapType::BOSS, .birthtime = "later"}};
  ResetCount(player());
  EXPECT_EQ(Bag().Count("青椒肉丝"), 600 + 600);
  EXPECT_EQ(Bag().Count("神壕礼包"), 60);
  EXPECT_EQ(Bag().Count("神器の碎片"), 70);
  EXPECT_EQ(player().maxNum, 82);
  EXPECT_EQ(player().shtc, 80);
  EXPECT_EQ(player().activity.maxnineCount, 16);
  EXPECT_TRUE(player().log.clearBag);
  // What is left is compared, 3 runs after all 9 were used, whichever of the two numbers was
  // changed.
  EXPECT_EQ(player().logCopy[0].limitCount - player().logCopy[0].alreadyCount, 3);
  EXPECT_EQ(player().logCopy[1].limitCount, 1);
  EXPECT_EQ(player().logCopy[2].birthtime, "later");
}

TEST_F(GrowthTest, TheDayGiftIsGivenOnceWithItsCycles) {
  SignIn(21);
  // The 21st day is signed a second time, and the gifts below must come out as for one.
  ResetDay(player(), "2026-01-21");
  Bag().itemList.clear();
  DayGift(player());
  DayGift(player());
  EXPECT_EQ(Bag().Count("鱼香肉丝"), 1);
  EXPECT_EQ(Bag().Count("神行の散"), 3);
  EXPECT_EQ(Bag().Count("玄星石"), 100);
  EXPECT_EQ(player().active.back(), "2026-01-21签到神装");
  ResetDay(player(), "2026-2-1");
  // A new month starts the count again, and the date is accepted without its leading zeros.
  EXPECT_EQ(player().log.signCount, 1);
}

TEST_F(GrowthTest, WaveScoresCountOpenStagesUpToAHundredWaves) {
  player().logCopy = {{.id = "5070095", .maxFloor = 300},
                      {.id = "5070103", .maxFloor = 150},
                      {.id = "5070104", .maxFloor = 7},
                      {.id = "5070105", .maxFloor = 50}};
  player().TotalScore();
  EXPECT_EQ(player().EndlessScore2, 301);
  // The 150 is cut to 100 and 7 is added; the 50 of the last stage does not count. The cut is
  // written back to the record as well.
  EXPECT_EQ(player().AnswerScore2, 107);
  EXPECT_EQ(player().logCopy[1].maxFloor, 100);
}

TEST_F(GrowthTest, EssencesWaitForLevelsAndForEachOther) {
  // Kind 0 is strongOrigin. In the first case 30 + 3 * 10 = 60 falls short of the 80 needed in
  // all, so strength waits, while a kind that is still at 10 may go on. At level 470 the last step
  // from 159 to 160 is allowed and the next is not.
  const struct {
    float level;
    int strength, others, kind;
    std::string refusal;
  } cases[] = {{100, 30, 10, 0, "所有本质数量需要达到80才可以进入下一阶段，当前进度：60/80"},
               {100, 30, 10, 1, ""},
               {269, 70, 70, 2, "当前最多可使用70个，270级可继续使用"},
               {470, 160, 159, 3, ""},
               {470, 160, 160, 3, "每种本质最多可以使用160个"}};
  for (const auto& [level, strength, others, kind, refusal] : cases) {
    player().level = level;
    player().strongOrigin = strength;
    player().bodyOrigin = player().heathOrigin = player().enduranceOrigin = others;
    EXPECT_EQ(player().CheckMaxOri(kind), refusal.empty());
    EXPECT_EQ(game.Tip(), refusal);
    // Dismissed so that a case without a refusal does not find the tip of the one before.
    game.Dismiss();
  }
}

}  // namespace
}  // namespace biluo
