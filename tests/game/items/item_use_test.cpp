/*
 * Uses bag items by name and typed count, then checks what was taken, what changed on the player
 * and what was said. A test first sets the player fields that decide the outcome, gives the items,
 * calls Use, and reads counts, tips and the log. Where order or silence matters, a StepRecorder is
 * made beforehand and a mark taken just ahead of the use, so that the steps since the mark belong
 * to that use alone. Several tests rest on a batch running unit by unit, where a refusal part-way
 * does not give back what was already taken.
 */
#include "game/core/screen_requests.h"
#include "game/items/bag_test.h"
#include "game/online/login_role.h"
#include "game/progression/attributes.h"
#include "game/ui/vivaz_evud.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ItemUseTest = BagTest;

TEST_F(ItemUseTest, EveryUnitTakenIsPaidWhateverWasTyped) {
  // Empty, negative, unreadable and overlong numbers all count as 1, while 200000 is cut to the
  // cap of 100,000. So 99999999999 gives 1 and not the cap.
  for (const auto& [typed, used] :
       {std::pair{"", 1}, {"-5", 1}, {"abc", 1}, {"99999999999", 1}, {"3", 3}, {"200000", 100'000}}) {
    Bag().itemList.clear();
    player().YB = 0;
    // More than the cap, so that the cap and not the stock limits the largest case.
    game.Give("1000000元宝", 150'000);
    Use("1000000元宝", typed);
    EXPECT_EQ(game.Count("1000000元宝"), 150'000 - used) << typed;
    // The largest case comes to 1e11, which a float cannot hold exactly, so the expected value is
    // rounded to float too.
    EXPECT_EQ(player().YB, static_cast<float>(1e6 * used)) << typed;
  }
  EXPECT_THAT(Log(), HasSubstr("元宝+1000000\n"));
  EXPECT_THAT(Log(), HasSubstr("消耗了 1000000元宝*100000"));
}

TEST_F(ItemUseTest, ARefusalTakesNothing) {
  player().log.signlist = {"2026/3/1 8:00:00"};
  player().strongOrigin = 160;
  player().heart2.skill1.targetCount = 2;
  const std::pair<const char*, const char*> cases[] = {{"龙鳞", "不能直接使用"},
                                                       {"力量の本质", "本质160以上"},
                                                       {"卷轴·一级速度", "当前版本默认10倍速"},
                                                       {"卷轴·七级速度", "需要先使用6级速度卷轴"},
                                                       {"仙法·真天罚", "需要先学习 仙法·天罚"},
                                                       {"技能·真·天罚", "需要先学会天罚"},
                                                       {"技能·不败佛指", "无法学习其他门派的技能"},
                                                       {"签到重置卡", "没有可以重置"}};
  player().level = 700;
  for (const auto& [name, message] : cases) {
    game.Give(name, 1);
    Use(name, "1");
    // A refusal may speak through a tip or through the log, so both are searched.
    EXPECT_THAT(Tip() + Log(), HasSubstr(message));
    EXPECT_EQ(game.Count(name), 1) << name;
  }

  game.Give("100元宝", 1);
  // The lock belongs to the stack in the bag, so it is set on the found entry after the giving.
  Bag().FindItem("100元宝")->lockItem = true;
  Use("100元宝", "1");
  EXPECT_EQ(player().YB, 0);
}

// A use stopped short by a later unit's refusal ends without a word or a save, and the next save keeps what it used;
// one that runs out closes and saves.
TEST_F(ItemUseTest, ABatchStoppedShortNeitherClosesNorSaves) {
  player().level = 700;
  player().mo.maxExp = 49.75f;
  player().heart2.skill2.targetCount = -1;
  player().mo.skillList.resize(1);
  // The book of 仙法·真天罚 asks for this skill and then replaces it in the same slot. Its second copy
  // therefore finds the requirement gone and is refused.
  player().mo.skillList[0].nickName = "仙法·天罚";
  StepRecorder steps(game);
  // A book's second copy is taken, and then refused.
  const std::tuple<const char*, int, bool> cases[] = {{"技能·碰瓷", 2, false},     {"仙法·真天罚", 2, false},
                                                      {"心法·天机卷", 2, false},   {"卷轴·六级速度", 2, false},
                                                      {"虎年专属[稀有]", 1, true}, {"三纹清灵丹", 150, true}};
  for (const auto& [name, used, closes] : cases) {
    game.Give(name, 150);
    // Marked after the giving, so that only the steps of the use are compared.
    const size_t mark = steps.Mark();
    Use(name, "150");
    // The mute of a large batch must be lifted on every way out, or later tips would stay hidden.
    EXPECT_FALSE(VivazEvud::instance->noshowtip);
    EXPECT_EQ(game.Count(name), 150 - used) << name;
    if (closes) {
      EXPECT_THAT(steps.Since(mark), ElementsAre(RollTip(Cat("消耗了 ", name, "*", used)), Save())) << name;
    } else {
      // Even the refusal is silent here, because 150 were asked for; the next test asks for 2
      // scrolls and does see the tip.
      EXPECT_THAT(steps.Since(mark), IsEmpty()) << name;
    }
  }
  // The stopped uses did not save, so this save has to carry their effects through the restart.
  SaveGame();
  game.Start();
  for (const auto& [name, used, closes] : cases) EXPECT_EQ(game.Count(name), 150 - used) << name;
  EXPECT_EQ(player().heart2.skill2.nickName, "碰瓷");
  EXPECT_EQ(player().fightspeed, 12);
  ASSERT_EQ(player().mo.skillList.size(), 1u);
  EXPECT_EQ(player().mo.skillList[0].nickName, "仙法·真天罚");
}

// A use ends with one closing line and one save; a use stopped inside its loop has neither.
TEST_F(ItemUseTest, AUseClosesWithItsLineAndOneSaveUnlessItWasStopped) {
  using testing::ElementsAre;
  CalculateBaseAttribute(player());
  player().energy = 0;
  game.Give("面包", 10);
  game.Give("力量の本质", 5);
  game.Give("卷轴·六级速度", 2);
  // The sixth scroll needs speed 10 and sets 12, so the second scroll of the pair no longer meets
  // its own condition.
  player().fightspeed = 10;
  StepRecorder steps(game);
  const struct {
    const char* name;
    const char* typed;
    testing::Matcher<std::vector<GameStep>> steps;
  } cases[] = {
      {"面包", "1", ElementsAre(RollTip("恢复精力1800点"), Save())},
      {"面包", "3", ElementsAre(RollTip("消耗了 面包*3"), Save())},
      {"力量の本质", "5", ElementsAre(RollTip("消耗了 力量の本质*1"), Save())},  // a single effect takes one
      // The second unit is taken, then refused, and the use ends there.
      {"卷轴·六级速度", "2",
       ElementsAre(RollTip("战斗速度调整为12倍速"), biluo::Tip("当前等级无法使用\n需要先使用5级速度卷轴"))},
  };
  for (const auto& use : cases) {
    SCOPED_TRACE(use.name);
    const size_t mark = steps.Mark();
    Use(use.name, use.typed);
    EXPECT_THAT(steps.Since(mark), use.steps);
    // Closes the tip that a stopped use leaves open before the next case starts.
    game.Dismiss();
  }
  EXPECT_EQ(game.Count("卷轴·六级速度"), 0);
  EXPECT_EQ(player().fightspeed, 12);

  // Room for 3000 at 1800 a loaf: the second loaf fills the bar and says so, the third is refused,
  // and the use ends without a closing line or a save.
  player().energy = player().maxenergy - 3000;
  const size_t mark = steps.Mark();
  Use("面包", "5");
  EXPECT_THAT(steps.Since(mark), ElementsAre(biluo::Tip("精力已经回复满"), biluo::Tip("已经吃饱啦")));
}

TEST_F(ItemUseTest, FoodIsEatenOnlyWhileThereIsRoom) {
  CalculateBaseAttribute(player());
  // The first loaf adds 1800 and the second the last 1200, so three of the five are left.
  player().energy = player().maxenergy - 3000;
  game.Give("面包", 5);
  Use("面包", "5");
  EXPECT_EQ(game.Count("面包"), 3);
  EXPECT_EQ(Tip(), "已经吃饱啦");
}

TEST_F(ItemUseTest, OriginsAreRationedByLevel) {
  player().level = 549;
  player().strongOrigin = 160;
  player().mo.lb1 = 1;
  game.Give("力量の本源", 5);
  Use("力量の本源", "5");
  Use("力量の本源", "1");
  EXPECT_EQ(Tip(), "每次突破可使用20个本源");
  player().level = 550;
  Use("力量の本源", "1");
  // Three uses lead from 160 to 162: the refused one added nothing, and reaching level 550 opened
  // the ration again.
  EXPECT_EQ(player().strongOrigin, 162);
}

TEST_F(ItemUseTest, ABatchOfStonesHoldsOneGem) {
  for (const auto& [stone, gem] : {std::pair{"八级原石", "9010008"}, {"八级の原石", "9020008"}}) {
    game.Give(stone, 4);
    // One scripted roll for four stones: the gem is drawn once for the batch, and all four become
    // that gem. The dice are made anew for the next stone.
    const ScriptedDice dice{20};
    Use(stone, "4");
    ASSERT_TRUE(Bag().FindItemById(gem)) << stone;
    EXPECT_EQ(Bag().FindItemById(gem)->count, 4);
  }
}

TEST_F(ItemUseTest, MonthCardsCarryOverTheirStoredSpan) {
  game.Give("黄金月卡", 3);
  LoginRole::instance->nowtime = DateTime(2024, 3, 1, 15);
  Use("黄金月卡", "2");
  EXPECT_EQ(player().log.vipenddate30, "2024-05-01");
  // The first two cards ran from March 1 to May 1, 61 days. Though that end has passed, the span
  // is kept: 61 days and 30 more from June 1 reach August 31.
  LoginRole::instance->nowtime = DateTime(2024, 6, 1);
  Use("黄金月卡", "1");
  EXPECT_EQ(player().log.vipenddate30, "2024-08-31");
  EXPECT_EQ(game.Count("10000元宝"), 30);
}

TEST_F(ItemUseTest, TheDungeonCardSweepsOnlyWhenItCanBePaid) {
  player().level = 241;
  // One short of the price of 136,000 at this level; the refusal must come before a card is taken.
  player().YB = 135'999;
  game.Give("副本重置卡", 5);
  Use("副本重置卡", "3");
  EXPECT_EQ(Tip(), "元宝不足");
  EXPECT_EQ(game.Count("副本重置卡"), 5);

  // Enough for two sweeps, so that the second request fails for want of cards and not of yuanbao,
  // and leaves the other 136,000 untouched.
  player().YB = 272'000;
  Use("副本重置卡", "3");
  EXPECT_EQ(Bag().FindItemById("6001565")->count, 534);
  Use("副本重置卡", "3");  // too few are left for a sweep
  EXPECT_EQ(player().YB, 136'000);
  EXPECT_EQ(game.Count("副本重置卡"), 3);
}

TEST_F(ItemUseTest, TheDungeonCardsDetailGivesItsWholeAccount) {
  game.Give("副本重置卡", 1);
  game.Press("DownFunction/Article");
  game.Dismiss();
  game.Press("UpFunction/FunctionBar_Article/Prop");
  game.Press("Article/Viewport/Content/KnapsackItem0");
  EXPECT_THAT(game.TextAt("ShowObject/Content/Image/Text"), HasSubstr("输入6：花费57.6万元宝"));
}

// A token opens its dialog once, so that a use of many takes one, however many were asked.
TEST_F(ItemUseTest, ATokenOfADialogIsTakenOneAtATime) {
  StepRecorder steps(game);
  for (const char* token : {"更名卡", "门派转换令", "门派邀请函"}) {
    game.Give(token, 3);
    const size_t mark = steps.Mark();
    Use(token, "3");
    EXPECT_EQ(game.Count(token), 2) << token;
    EXPECT_THAT(steps.Since(mark), ElementsAre(RollTip(Cat("消耗了 ", token, "*1")), Save())) << token;
    // The token's dialog is still open and has to go before the next token is used.
    game.Dismiss();
  }
}

TEST_F(ItemUseTest, AFaceOfTheOtherSexIsNoSuccess) {
  game.Give("易容丹205", 1);
  Use("易容丹205", "1");
  EXPECT_THAT(Log(), Not(HasSubstr("使用成功")));
  // The face is still added to the list of owned ones, though the log claims no success.
  EXPECT_THAT(player().log.iconlist, HasSubstr("205+"));
}

TEST_F(ItemUseTest, AVipPackNeedsFreePlaces) {
  game.Give("VIP9礼包", 1);
  // Leaves one place free under the limit of 500, too few for the contents of the pack.
  FillBagTo(499);
  Use("VIP9礼包", "1");
  EXPECT_THAT(Log(), HasSubstr("使用该该礼包还需要"));
  EXPECT_EQ(game.Count("VIP9礼包"), 1);
  // Keeps only the first stack, which is the pack because it was given before the bag was filled.
  Bag().itemList.resize(1);
  Use("VIP9礼包", "1");
  EXPECT_GE(game.Count("化神丹"), 1);
}

TEST_F(ItemUseTest, TycoonPacksOpenTogether) {
  game.Give("神壕礼包", 2);
  // A typed 0 is refused with two packs in the bag, while a typed 3 opens the two that are there.
  Use("神壕礼包", "0");
  EXPECT_THAT(Log(), HasSubstr("神豪礼包数量不足2"));
  Use("神壕礼包", "3");
  EXPECT_EQ(game.Count("神壕礼包"), 0);
  EXPECT_EQ(game.Count("龙血石"), 270);

  game.Give("神壕礼包", 20'000'000);
  Bag().OpenShenHao(2);
  // Beyond what a 32-bit int can hold (2,147,483,647), so neither the payout nor the stack may be
  // counted in one.
  EXPECT_GT(game.Count("青龙宝珠"), 4'000'000'000);
}

// A hundred packs are opened muted, but the first report lifts the mute: every later pack is told whole.
TEST_F(ItemUseTest, ADuskPackEndsTheSilenceOfItsUse) {
  constexpr int kPacks = 100;
  // One luck value for each pack, so that the queue does not run out during the batch.
  player().mo.uhhL.assign(kPacks, 999);
  game.Give("1级黄昏礼包", kPacks);
  StepRecorder steps(game);
  Use("1级黄昏礼包", Cat(kPacks));
  const auto count = [&steps](const testing::Matcher<const GameStep&>& matcher) {
    return std::ranges::count_if(steps.all(), [&](const GameStep& step) { return matcher.Matches(step); });
  };
  constexpr int kPearlKinds = 4;
  // 99 packs with four pearl lines each make 396. The first pack's pearls come before its extra
  // gain, whose tip ends the mute, so the two counts below reach the full hundred.
  EXPECT_EQ(count(RollTip(HasSubstr("级黄昏礼包得到"))), (kPacks - 1) * kPearlKinds) << "the first pack's were muted";
  EXPECT_EQ(count(biluo::Tip(HasSubstr("级黄昏礼包额外获得"))), kPacks);
  EXPECT_EQ(count(RollTip("获得了新的称号")), kPacks);
  EXPECT_THAT(steps.all().back(), Save());
}

TEST_F(ItemUseTest, ADuskPackTakesItsLuckFromTheQueue) {
  player().mo.uhhL = {10, 9};
  game.Give("1级黄昏礼包", 3);
  {
    // The script covers the first two packs only; the block ends before the third, whose rolls are
    // left to chance.
    ScriptedDice dice{50, 14, 86};
    dice.RepeatLast();
    Use("1级黄昏礼包", "2");
  }
  EXPECT_EQ(game.Count("副本重置卡"), 3);
  EXPECT_EQ(game.Count("青椒肉丝"), 40);
  EXPECT_THAT(player().titles, testing::IsSupersetOf({9, 3}));
  Use("1级黄昏礼包", "1");
  // The first two packs used up both queued values. The third found the queue empty, had it
  // refilled with 20 and took one.
  EXPECT_EQ(player().mo.uhhL.size(), 19u);
  EXPECT_EQ(game.Count("玄武宝珠"), 699);
}

}  // namespace
}  // namespace biluo
