/*
 * Plays the cave's event tab against a test player: a test sets the player's fields, fills the
 * bag, opens the tab and presses a button, then reads the bag, the tip or the player again.
 * Opening the tab brings its buttons up to date, so tests open it after changing a level or the
 * bag, except where a tab gone stale is the point. A few tests skip the tab and call the handler
 * directly. Tables of cases run on one player, so whatever one row leaves behind is there for the
 * next unless the loop resets it.
 */
#include "cave_test.h"
#include "game/items/special_slots.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

constexpr const char* kPearls[] = {"青龙宝珠", "朱雀宝珠", "白虎宝珠", "玄武宝珠"};

TEST_F(CaveTest, TheMagicBoxGivesAPieceThenStonesOnceADay) {
  for (const float level : {119.f, 120.f}) {
    player().level = level;
    // Set again in both rounds, because the press in the first leaves the box hidden at the next
    // opening.
    player().magicevent = "MAGIC";
    Open("Event");
    game.Press("Other/Event/MagicBox");
    EXPECT_EQ(Bag().equipmentList.size(), 1u);
    EXPECT_EQ(game.Count("极冰石胆") > 0, level == 120);
    Open("Event");
    EXPECT_FALSE(game.Find("Other/Event/MagicBox").shown());
  }
}

TEST_F(CaveTest, TheBreakthroughIsOfferedExactlyAtTheCap) {
  // No button is pressed in this test, so a change in rebirths comes from opening the tab. At 7
  // rebirths and level 299 the count is already 8 when the offer is read, while at 0 and at 16 the
  // offer shows and the count stays.
  const struct {
    int rebirths;
    float level;
    bool offered;
    int rebirthsAfter;
  } cases[] = {{0, 58, false, 0}, {0, 59, true, 0},    {1, 59, false, 1},
               {7, 299, true, 8}, {16, 699, true, 16}, {17, 749, false, 17}};
  for (const auto& one : cases) {
    player().rb = one.rebirths;
    player().level = one.level;
    Open("Event");
    EXPECT_EQ(game.Find("Other/Event/Transfer").shown(), one.offered) << one.level;
    EXPECT_EQ(player().rb, one.rebirthsAfter);
  }
}

TEST_F(CaveTest, AnExchangeWorksUnopenedAndChecksAgainAtThePress) {
  game.Give("龙血石", 100);
  // The tab has not been opened yet, so the exchange has to work without anything that an opening
  // would prepare.
  Other::instance->Mounts_1(false);
  EXPECT_EQ(player().equipmentlist[Slot::Mount].level, 10);

  game.Give("龙鳞", 100);
  Open("Event");
  // One scale goes after the tab was drawn with the full 100. The press has to count again: with
  // 99 it must neither hand out the armour nor take the scales that are left.
  Bag().Remove("龙鳞", 1);
  game.Press("Other/Event/Armor");
  EXPECT_FALSE(player().equipmentlist[Slot::Fashion].use);
  EXPECT_EQ(game.Count("龙鳞"), 99);
}

TEST_F(CaveTest, UpgradeCostsFollowTheLevel) {
  // Each row hands over exactly its cost, so an empty stack afterwards proves the price. The price
  // does not simply climb with the level: from 100, 123 stones buy twelve levels, while from 101,
  // 100 stones buy ten. The privileged row turns 1,000,000 stones into 100,000 levels in one
  // press.
  const struct {
    int level, cost, after;
    bool privileged = false;
  } cases[] = {{10, 15, 11},
               {50, 38, 53},
               {90, 97, 99},
               {91, 100, 101},
               {100, 123, 112},
               {101, 100, 111},
               {150, 1'000'000, 100'150, true}};
  for (const auto& one : cases) {
    BuildHiddenWeapon(player(), one.level);
    player().cardB = one.privileged;
    game.Give("空冥石", one.cost);
    Open("Event");
    game.Press("Other/Event/HiddenWeaponLV");
    EXPECT_EQ(player().equipmentlist[Slot::HiddenWeapon].level, one.after);
    EXPECT_EQ(game.Count("空冥石"), 0) << one.level;
  }
}

TEST_F(CaveTest, PearlsTakenAlwaysRaiseTheMagicWeapon) {
  // Pearls are counted per kind. At grade 0 the price grows with the stars: 90 lift star 8 to 9,
  // and 100 lift star 9 into grade 1 with no stars. At grade 12, 2000 pearls buy two stars and
  // leave 200, but 999 buy nothing and stay in the bag.
  const struct {
    float level;
    int grade, stars, pearls, gradeAfter, starsAfter, left;
  } cases[] = {{89, 0, 0, 10, 0, 0, 10},       {200, 0, 8, 90, 0, 9, 0},     {200, 0, 9, 100, 1, 0, 0},
               {300, 12, 0, 2000, 12, 2, 200}, {300, 12, 7, 1800, 13, 0, 0}, {300, 12, 9, 1800, 13, 1, 0},
               {300, 12, 0, 999, 12, 0, 999},  {300, 0, 0, 1000, 0, 1, 990}};
  for (const auto& one : cases) {
    SCOPED_TRACE(Cat(one.level, " ", one.grade, " ", one.stars, " ", one.pearls));
    // The first row leaves its 10 pearls unspent; without the clearing they would be added to the
    // next row's 90 and spoil the count.
    Bag().itemList.clear();
    for (const char* pearl : kPearls) game.Give(pearl, one.pearls);
    player().level = one.level;
    player().artifact2 = one.grade;
    player().artifact = one.stars;
    Other::instance->MagicWeaponLV(false);
    EXPECT_EQ(player().artifact2, one.gradeAfter);
    EXPECT_EQ(player().artifact, one.starsAfter);
    EXPECT_EQ(game.Count("玄武宝珠"), one.left);
  }
}

TEST_F(CaveTest, TheQuickUpgradeRunsItsPassesAndSaves) {
  player().level = 250;
  player().artifact2 = 10;
  BuildMount(player(), 110);
  // Going from grade 10 to 110 takes 100 grades of ten stars, so 1000 stars at 900 pearls each. Of
  // 900 * 1500 pearls, 900 * 500 must therefore remain.
  for (const char* pearl : kPearls) game.Give(pearl, 900 * 1500);
  game.Give("龙血石", 1'000'100);
  Open("Event");
  game.Press("Other/Event/Quick");
  EXPECT_EQ(game.Tip(), "快速升级完毕");
  // The game starts again before the values are read, so they pass only if the upgrade was saved.
  game.Start();
  EXPECT_EQ(player().artifact2, 110);
  EXPECT_EQ(game.Count("青龙宝珠"), 900 * 500);
  EXPECT_EQ(game.Count("龙血石"), 100);
}

TEST_F(CaveTest, OneKeyBlessingClaimsSuccessOnlyWhenSomethingRose) {
  player().level = 231;
  WearGodSet(320, 105);
  game.Give("玄星石", 5000);
  game.Give("极冰石胆", 1000);
  Open("Event");
  PressAndConfirm("Other/Event/QuickOrgan");
  EXPECT_THAT(game.Tip(), HasSubstr("升级成功\n当前神佑等级最低为1\n最高等级为1"));
  // With the bag emptied there is nothing left to spend, so pressing the tip's button must not
  // bring up a second claim of success.
  Bag().itemList.clear();
  game.Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "");
}

TEST_F(CaveTest, AFullPurseBecomesTicketsInPlaceOfOneSweep) {
  game.Give("BOSS刷新卡", 1499);
  player().ce = 1e9f;
  // At 1e9 nothing may happen: the cards stay at 1499 and no exchange takes place.
  UseUpBossCards();
  EXPECT_EQ(game.Count("BOSS刷新卡"), 1499);

  player().ce = 2e9f;
  player().YB = 9.5e8f;
  UseUpBossCards();
  // The round spends 500 cards, yet the log must speak of 0 sweeps, because the tickets and stones
  // were handed out in place of the sweep.
  EXPECT_EQ(game.Count("BOSS刷新卡"), 999);
  EXPECT_EQ(game.Count("10000元宝"), 25'000);
  EXPECT_EQ(game.Count("空冥石"), 3000);
  EXPECT_NEAR(player().YB, 7.26e8f, 1e4f);
  EXPECT_THAT(game.BattleLog(), HasSubstr("扫荡0次BOSS成功"));
}

TEST_F(CaveTest, TheDungeonSweepNeedsItsPriceAndSaysSo) {
  player().level = 241;
  // One below the price of 14,000,000. The 300 cards are given only once, so the refused attempt
  // must leave them for the one that succeeds below.
  player().YB = 13'999'999;
  game.Give("副本重置卡", 300);
  Open("Event");
  PressAndConfirm("Other/Event/QuickCopy");
  EXPECT_THAT(game.Tip(), HasSubstr("扫荡0次副本成功，每次超级扫荡需要消耗1400万元宝"));

  player().YB = 1.4e7f;
  Open("Event");
  PressAndConfirm("Other/Event/QuickCopy");
  // The price is seen here as a negative MB.
  EXPECT_EQ(player().MB, -1.4e7f);
  EXPECT_EQ(game.Count("精金石"), 10'000);
  EXPECT_EQ(game.Count("副本重置卡"), 0);
}

TEST_F(CaveTest, BooksAreRefundedForWhatIsTaken) {
  // Three copies of a book go in each time, and the refund is for the stack, not for a single
  // copy. The last book is not taken at all: no refund is paid and its three copies stay.
  const struct {
    const char *book, *refund;
    int refunded, left;
  } cases[] = {{"技能·天罚", "天罚残页", 1000, 0},  // the pages pay for the whole stack
               {"技能·越战越勇", "天罚残页", 1600, 0},
               {"技能·不败佛指", "100元宝", 30, 0},
               {"技能·摩诃无量", "100元宝", 15, 0},
               {"技能·不死之身", "100元宝", 0, 3}};
  for (const auto& one : cases) {
    Bag().itemList.clear();
    game.Give(one.book, 3);
    Open("Event");
    game.Press("Other/Event/RecoverySkill");
    EXPECT_EQ(game.Count(one.refund), one.refunded) << one.book;
    EXPECT_EQ(game.Count(one.book), one.left) << one.book;
  }
  Bag().itemList.clear();
  // The tab is not opened again, so the button meets a bag that was emptied behind it and must
  // neither fail nor give anything.
  game.Press("Other/Event/RecoverySkill");
  EXPECT_TRUE(Bag().itemList.empty());
}

TEST_F(CaveTest, ARecycledStackIsToldOfOnceAndSavedOnce) {
  game.Give("技能·越战越勇", 3);
  Open("Event");
  // Recording starts after the tab is open, so only the steps of the press are compared.
  // ElementsAre also fixes their order and number: one roll tip for the three books, then one
  // save.
  StepRecorder steps(game);
  game.Press("Other/Event/RecoverySkill");
  EXPECT_THAT(steps.all(), testing::ElementsAre(RollTip("回收成功，获得天罚残页*1600"), Save()));
  EXPECT_FALSE(game.Find("Other/Event/RecoverySkill").shown());
}

TEST_F(CaveTest, StonesGoInLotsOfTenThousand) {
  player().level = 300;
  game.Give("碎石头", 25'300);
  Open("Event");
  // Emptied after the opening, so that only what the press pays is measured. Of 25,300 stones two
  // lots of 10,000 are taken and 5,300 stay; 13,980,000 for 20,000 stones is 699 each before the
  // player's multiplier.
  player().gold = 0;
  game.Press("Other/Event/StoneMan");
  EXPECT_EQ(game.Count("碎石头"), 5300);
  EXPECT_FLOAT_EQ(player().gold, 13'980'000 * player().speGold);
}

}  // namespace
}  // namespace biluo
