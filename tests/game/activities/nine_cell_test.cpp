// The nine-cell luck game, played through its panel.
#include "activity_test.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/quality_color.h"
#include "game/items/knapsack.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

// The index is the star less one: the first star pays 龙鳞, the second 龙血石 and the ninth 鱼香肉丝.
const std::vector<std::string> kLadder = {"龙鳞",     "龙血石",   "空冥石",   "蛋炒饭",  "咖喱饭",
                                          "六级原石", "青椒肉丝", "七级原石", "鱼香肉丝"};

class NineCells : public ActivityTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 60;
    // A fixed ladder in place of a drawn one lets the tests name the exact reward of a star.
    player().activity.ninereward = kLadder;
  }

  // A Tuesday of the second period of an odd month, when the game is open.
  void Open() { OpenOn({2026, 5, 12}, 10); }

  void Press(const std::string& button) { game.Press("Role/Activity/Node/Panle_10/" + button); }
  bool Pressable(const std::string& button) const {
    return game.Find("Role/Activity/Node/Panle_10/" + button).button().interactable();
  }
};

TEST_F(NineCells, AnAttemptDrawsUntilAMissAndIsPaidAfterwards) {
  Open();
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_10/NineFrontReward/Text2"), Cat("2星\n", ColoredName("龙血石")))
      << "the saved ladder is shown";
  player().YB = 30'000;
  {
    // Rolls 3 and 5 uncover new cells and win two stars. The second 3 meets a cell that is already
    // open, which is the miss that ends the attempt.
    const ScriptedDice dice{3, 5, 3};
    Press("Luck");
  }
  EXPECT_EQ(game.Count("龙鳞"), 2) << "the first star, and the consolation of the miss";
  EXPECT_EQ(game.Count("龙血石"), 1);
  EXPECT_EQ(player().YB, 0);
  // Two stars are won, so the count stands at the third, the next to be played for.
  EXPECT_EQ(player().activity.ninefrontCount, 3);
  EXPECT_TRUE(player().activity.start);

  Press("Luck");
  EXPECT_EQ(TakeTip(), "元宝不足");

  player().YB = 30'000;
  player().activity.maxnineCount = -1;
  Press("Luck");
  EXPECT_EQ(TakeTip(), "该活动次数已达到上限\n明天再来吧01");
  EXPECT_EQ(player().YB, 0) << "a refused attempt is paid all the same";
}

// A chain of hits saves once per hit as it ends; a miss adds none, the price none, and a hundred presses are not
// batched into one save.
TEST_F(NineCells, EachHitOfAChainSavesOnceAfterTheChain) {
  Open();
  player().YB = 1'000'000;
  // A hit shows three roll tips in this order, the star number being the only part that changes.
  const auto hit = [](int stars) {
    return std::vector<testing::Matcher<const GameStep&>>{
        RollTip(Cat("获得", stars, "星奖励")), RollTip("攻略成功自动进入下一轮"), RollTip(HasSubstr("得到"))};
  };
  {
    StepRecorder steps(game);
    const ScriptedDice dice{3, 5, 3};
    Press("Luck");
    std::vector<testing::Matcher<const GameStep&>> expected = hit(1);
    for (auto& one : hit(2)) expected.push_back(one);
    expected.push_back(RollTip(HasSubstr("攻略失败")));
    // Two hits leave two saves, and both come after the miss that ended the chain.
    expected.push_back(Save());
    expected.push_back(Save());
    EXPECT_THAT(steps.Since(0), testing::ElementsAreArray(expected));
  }
  {
    StepRecorder steps(game);
    // Cell 3 is still open from the attempt before, so the first roll misses at once. Without a
    // hit there is no save.
    const ScriptedDice dice{3};
    Press("Luck");
    EXPECT_THAT(steps.Since(0), testing::ElementsAre(RollTip(HasSubstr("攻略失败"))));
  }
  {
    StepRecorder steps(game);
    Press("Luck100");
    // These rolls are not scripted, so the hits are counted from their tips and the number of
    // saves is compared with that count.
    const auto hits = std::ranges::count_if(
        steps.all(), [](const GameStep& step) { return PlainText(step.text) == "攻略成功自动进入下一轮"; });
    // With a single hit, one save for the whole batch would look the same as one save per hit.
    EXPECT_GT(hits, 1);
    EXPECT_EQ(std::ranges::count(steps.all(), GameStep::Kind::kSave, &GameStep::kind), hits);
  }
}

TEST_F(NineCells, TheHundredAttemptsEndWithAWonBoard) {
  Open();
  player().YB = 1'000'000;
  {
    // The first attempt opens cells 1 and 2 and misses on the second 1. The next opens 3 to 9,
    // which makes nine stars in two attempts, at 30,000 each.
    const ScriptedDice dice{1, 2, 1, 3, 4, 5, 6, 7, 8, 9};
    Press("Luck100");
  }
  EXPECT_EQ(TakeTip(), "本次破阵共2次，消耗元宝6w元宝");
  EXPECT_EQ(player().YB, 940'000);
  EXPECT_EQ(game.Count("鱼香肉丝"), 1) << "the ninth star";
  // No cell is left to uncover, so both ways of playing stay locked until the board is reset.
  EXPECT_FALSE(Pressable("Luck"));
  EXPECT_FALSE(Pressable("Luck100"));
  EXPECT_TRUE(Pressable("Reset"));

  Press("Reset");
  EXPECT_EQ(player().activity.ninefrontfreencount, 4) << "the reset after a won board is charged";
  EXPECT_TRUE(Pressable("Luck"));
}

TEST_F(NineCells, ResetsAreFreeFiveTimesThenPaidUpToTheDailyLimit) {
  Open();
  player().YB = 0;
  for (int reset = 1; reset <= 5; ++reset) {
    Press("Reset");
    EXPECT_EQ(TakeTip(), Cat("剩余免费重置次数:", 5 - reset));
  }
  EXPECT_EQ(player().activity.maxnineCount, 5);
  EXPECT_EQ(std::ssize(player().activity.ninereward), 9);

  Press("Reset");
  EXPECT_EQ(TakeTip(), "元宝不足");
  EXPECT_EQ(player().activity.maxnineCount, 4) << "a reset that cannot be paid still uses one";

  // Four resets remain at 70,000 each. The extra 1 must be left over, which shows the exact
  // charge.
  player().YB = 4 * 70'000 + 1;
  for (int reset = 0; reset < 4; ++reset) Press("Reset");
  EXPECT_EQ(player().YB, 1);
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_10/Reset/Limit"), "剩余重置次数:0");

  // There is enough for another reset, so the refusal comes from the daily limit, and the balance
  // must stay untouched.
  player().YB = 70'000;
  Press("Reset");
  EXPECT_EQ(TakeTip(), "该活动次数已达到上限\n明天再来吧02");
  EXPECT_EQ(player().YB, 70'000);
  Press("Luck");
  EXPECT_EQ(TakeTip(), "该活动次数已达到上限\n明天再来吧01");
}

TEST_F(NineCells, ARestartedGameOffersTheSavedLadderWithEveryCellCovered) {
  Open();
  player().YB = 30'000;
  {
    // One hit and then a miss on the same cell, so cell 4 is open when the game is restarted.
    const ScriptedDice dice{4, 4};
    Press("Luck");
  }
  game.Start();
  game.Dismiss();
  Open();
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_10/NineFrontReward/Text9"), Cat("9星\n", ColoredName("鱼香肉丝")));
  player().YB = 30'000;
  {
    // If cell 4 were still open, the first roll would miss and no 龙血石 would be paid. Covered
    // again, it counts as a hit, then 6 hits and the second 6 misses.
    const ScriptedDice dice{4, 6, 6};
    Press("Luck");
  }
  EXPECT_EQ(game.Count("龙血石"), 1) << "cell 4 is covered again, so the second star follows the first";
}

}  // namespace
}  // namespace biluo
