// The two offerings to the god of wealth, played through their panels.
#include "activity_test.h"
#include "engine/strings.h"
#include "game/core/number_format.h"

namespace biluo {
namespace {

class Offerings : public ActivityTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 60;
  }

  // Joins the nine digit fields from left to right. The result keeps its leading zeros, which
  // std::stoi reads as plain decimal.
  std::string Digits() const {
    std::string digits;
    for (int index = 0; index < 9; ++index)
      digits += game.TextAt(Cat("Role/Activity/Node/Panle_8/NumList/Text", index));
    return digits;
  }
};

TEST_F(Offerings, YuanbaoDigitsStopOneByOneAndOnlyTheGainIsCredited) {
  // One less than the first stake of 18888, to catch a check that lets a short balance through.
  player().YB = 18887;
  OpenOn({2026, 5, 12}, 8);
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_8/Text"), "投入<color=red>18888</color>元宝");
  game.Press("Role/Activity/Node/Panle_8/Luck");
  EXPECT_EQ(game.Tip(), "元宝不足，当前元宝为：18887");
  game.Dismiss();

  player().YB = 18888;
  game.Press("Role/Activity/Node/Panle_8/Luck");
  EXPECT_FALSE(game.Find("Role/Activity/Node/Panle_8/Luck").button().interactable());
  // The result has at most five digits, so the leading places of the nine are zero whatever is
  // drawn, and the check does not depend on chance.
  game.Wait(1.6);
  EXPECT_EQ(Digits().substr(0, 2), "00") << "the first two digits have stopped";
  game.Wait(4);
  const int result = std::stoi(Digits());
  // The return lies between 1.05 and 1.61 times the stake, rounded down: 18888 * 1.05 = 19832.4
  // and 18888 * 1.61 = 30409.68.
  EXPECT_GE(result, 19832);
  EXPECT_LE(result, 30409);
  // The balance was exactly the stake, so after the round it equals the whole return.
  EXPECT_EQ(player().YB, static_cast<float>(result));
  EXPECT_EQ(player().MB, -static_cast<float>(result - 18888)) << "the gain counts as spending";
  // The field holds the number of the next round: it starts at 1, and 10 means that the nine
  // rounds are done.
  EXPECT_EQ(player().activity.godreachPercent, 2);
  EXPECT_THAT(game.Tip(), HasSubstr(Cat("变成了<color=#00ff00>", result, "</color>元宝")));
  game.Dismiss();
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_8/Text"), "投入188888元宝");
}

TEST_F(Offerings, LeavingDuringARoundStillFinishesIt) {
  player().YB = 1e6f;
  OpenOn({2026, 5, 12}, 8);
  game.Press("Role/Activity/Node/Panle_8/Luck");
  game.Wait(2);
  // Switches to another page while digits are still turning. The round must be settled without its
  // panel, and the saved value read below has to agree with the player's.
  game.Press("UpFunction/FunctionBar_Role/Button (3)");
  game.Wait(1);
  EXPECT_EQ(player().activity.godreachPercent, 2);
  EXPECT_GT(player().YB, 1e6f);
  EXPECT_EQ(game.Get("activity.godreachPercent"), "2");
  game.Dismiss();
  game.Press("UpFunction/FunctionBar_Role/Button (7)");
  game.Wait(0.2);
  game.Press("Role/Activity/Main/NormalLevelItem8");
  game.Dismiss();
  // The round locked the button when it began, so coming back must find it released.
  EXPECT_TRUE(game.Find("Role/Activity/Node/Panle_8/Luck").button().interactable());
}

TEST_F(Offerings, PastTheNinthRoundNothingMoreIsOfferedUntilTheNextPeriod) {
  player().YB = 2.2e9f;
  player().activity.godreachPercent = 10;
  // The start of the period that holds 12 May is already on record, so opening the panel does not
  // begin the rounds again.
  player().activity.godreachSwitchList = {"2026-05-11 00:00"};
  OpenOn({2026, 5, 12}, 8);
  game.Press("Role/Activity/Node/Panle_8/Luck");
  EXPECT_EQ(game.Tip(), "已经达到上限");
  game.Dismiss();
  EXPECT_EQ(player().YB, 2.2e9f);

  // The 12th of June falls in a period not yet on record. Its start is added to the list, and the
  // round goes from 10 back to 1.
  OpenOn({2026, 6, 12}, 8);
  EXPECT_EQ(player().activity.godreachPercent, 1) << "a new period begins again from the first round";
  EXPECT_EQ(player().activity.godreachSwitchList.size(), 2u);
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_8/Text"), "投入<color=red>18888</color>元宝");
}

TEST_F(Offerings, GoldIsCreditedAtOnceAndShownAfterTheSpin) {
  player().gold = 9e11f;
  OpenOn({2026, 5, 23}, 17);
  game.Press("Role/Activity/Node/Panle_17/Luck");
  EXPECT_THAT(game.Tip(), HasSubstr("金币不足，需要"));
  game.Dismiss();

  player().gold = 1e12f;
  player().speGold = 3;
  game.Press("Role/Activity/Node/Panle_17/Luck");
  // The stake of 1e12 took the whole balance, so what remains is the return, 1.05 to 1.61 times
  // the stake. The slack of 0.01% absorbs float rounding at this size.
  EXPECT_GE(player().gold, 1.05e12f * 0.9999f);
  EXPECT_LE(player().gold, 1.61e12f * 1.0001f) << "the gold multiplier does not apply to the gain";
  EXPECT_EQ(player().activity.luckPercent, 2);
  // The gold is already credited while the button is still locked: the spin only delays the tip
  // and the next round.
  EXPECT_FALSE(game.Find("Role/Activity/Node/Panle_17/Luck").button().interactable());
  game.Wait(1.3);
  EXPECT_THAT(game.Tip(), HasSubstr("财神感觉到了你的虔诚"));
  EXPECT_TRUE(game.Find("Role/Activity/Node/Panle_17/Luck").button().interactable());

  game.Dismiss();
  player().gold = 3e12f;
  game.Press("Role/Activity/Node/Panle_17/Luck");
  game.Press("UpFunction/FunctionBar_Role/Button (3)");
  game.Wait(2);
  EXPECT_EQ(game.Get("activity.luckPercent"), "3") << "a round left during its spin is saved all the same";

  // Sets the state after the ninth round directly. The text is read after the panel is opened
  // again, as that is when it is renewed.
  player().activity.luckPercent = 10;
  game.Press("UpFunction/FunctionBar_Role/Button (7)");
  game.Wait(0.2);
  game.Press("Role/Activity/Main/NormalLevelItem17");
  game.Dismiss();
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_17/NumText"),
            "<color=#00ff00><size=30>已获得所有奖励</size></color>");
}

TEST_F(Offerings, ANewPeriodShowsTheGoldOfferingsFirstRoundAtOnce) {
  player().activity.luckPercent = 10;
  // A start from April does not match the period of 23 May, so opening the panel must reset the
  // round before the texts are written.
  player().activity.godreachSwitchList = {"2026-04-21 00:00"};
  OpenOn({2026, 5, 23}, 17);
  EXPECT_EQ(player().activity.luckPercent, 1);
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_17/Text"),
            Cat("投入<color=red>", ConvertNum2(1e12f), "</color>金币"));
  EXPECT_THAT(game.TextAt("Role/Activity/Node/Panle_17/NumText"), HasSubstr("最高可得"));
}

}  // namespace
}  // namespace biluo
