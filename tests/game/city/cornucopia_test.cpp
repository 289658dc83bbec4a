/*
 * Checks the exchange of experience, gold and spare scrolls for artifact fragments. The fixture
 * prepares a character who meets the entry conditions and opens the page; Offer then raises the
 * confirmation tip, and a press on the tip's Return carries the exchange out. Tests change the
 * balances or the bag before the offer, or between offer and confirmation, and then compare tips,
 * item counts, balances and saves.
 */
#include "city_test.h"
#include "game/city/artifacts.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class CornucopiaTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    for (int number = 1; number <= BasePlayer::kHeartCount; ++number) player().heart(number).currentLevel = 8192;
    // Experience covers three fragments at 3e13 apiece and gold two at 1e13, so gold is the limit
    // and a plain exchange yields 2.
    player().exp = 9e13f;
    player().gold = 2.5e13f;
    OpenDoor("Cornucopia");
  }
  // Stops at the open tip, so a test can alter the player before confirming.
  void Offer() {
    game.Dismiss();
    game.Press("Fight/CityPanel/Cornucopia/ExChange");
  }
  int64_t Fragments() const { return game.Count(std::string(kArtifactFragment)); }
};

TEST_F(CornucopiaTest, TheScarcerOfExperienceAndGoldSetsTheFragmentsAndSpareScrollsAddTheirOwn) {
  game.Give("心法直升卷", 5);
  game.Give("vip积分卡", 10);
  Offer();
  // Two fragments come from gold and four from scrolls; one of the five scrolls stays behind.
  EXPECT_THAT(game.Tip(), HasSubstr("4个<color=red>心法直升卷</color>兑换\n<color=#ee0099>神器の碎片</color>*6"));
  game.Press("@tip/Return");
  EXPECT_EQ(Fragments(), 6);
  EXPECT_EQ(game.Count("心法直升卷"), 1);
  EXPECT_FLOAT_EQ(player().exp, 3e13f);
  EXPECT_FLOAT_EQ(player().gold, 0.5e13f);
  EXPECT_EQ(game.Count("vip积分卡"), 10);
  EXPECT_FALSE(player().cardB);
  EXPECT_THAT(game.Tip(), HasSubstr("兑换成功"));
}

TEST_F(CornucopiaTest, AVeryLargeGrantOnFragmentsAlreadyHeldIsAnnouncedAndReportedAsGiven) {
  // The fragment already held matters: the cut of 100000 applies to a very large grant on an
  // existing stack.
  game.Give(std::string(kArtifactFragment), 1);
  player().exp = 3e20f;
  player().gold = 1e20f;
  // Divides the same floats as the balances, because neither 1e20 nor 1e13 is exact in a float.
  const auto fragments = static_cast<int64_t>(std::floor(1e20f / 1e13f));
  Offer();
  EXPECT_THAT(game.Tip(), HasSubstr(Cat("实际获得", fragments - 100'000, "个")));
  game.Press("@tip/Return");
  EXPECT_EQ(Fragments(), 1 + fragments - 100'000);
  EXPECT_THAT(game.Tip(), HasSubstr(Cat("神器の碎片</color>*", fragments - 100'000)));
}

TEST_F(CornucopiaTest, ALockedScrollStackStaysAndElevenVipCardsAreUsed) {
  player().cardB = true;
  game.Give("心法直升卷", 5);
  Bag().FindItem("心法直升卷")->lockItem = true;
  game.Give("vip积分卡", 11);
  Offer();
  EXPECT_THAT(game.Tip(), HasSubstr("需要解锁才能兑换"));
  game.Press("@tip/Return");
  EXPECT_EQ(Fragments(), 2);
  EXPECT_EQ(game.Count("心法直升卷"), 5);
  EXPECT_EQ(game.Count("vip积分卡"), 0);
  EXPECT_TRUE(player().cardB);
}

TEST_F(CornucopiaTest, TheOfferIsCheckedAgainWhenItIsTaken) {
  player().heart(4).currentLevel = 8191;
  player().level = 800;
  Offer();
  EXPECT_EQ(game.Tip(), "399级并且9本心法全部达到8192级将开放聚宝盆");
  player().heart(4).currentLevel = 8192;
  Offer();
  // The open offer needs 6e13 experience for two fragments. With 5e13 left it is refused whole,
  // not reduced to one.
  player().exp = 5e13f;
  game.Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "经验或者金币不足");
  EXPECT_EQ(Fragments(), 0);
  player().gold = 0.5e13f;
  Offer();
  EXPECT_EQ(game.Tip(), "无法兑换\n金币不足10兆或者经验不足30兆");
}

// The quick upgrade writes the bulk run locally as it ends; the fragments are then saved with an upload.
TEST_F(CornucopiaTest, TheExchangeSavesAfterTheQuickUpgradeAndAgainWithAnUploadAfterTheFragments) {
  Offer();
  StepRecorder steps(game);
  game.Press("@tip/Return");
  const std::vector<GameStep> saves = steps.Since(0, {GameStep::Kind::kSave});
  EXPECT_THAT(saves, testing::ElementsAre(Save(), Save(true)));
  std::vector<GameStep> around;
  // Keeps just the saves and the closing messages, so the order is pinned while other messages may
  // come between.
  for (const GameStep& step : steps.Since(0)) {
    const std::string text = PlainText(step.text);
    if (step.kind == GameStep::Kind::kSave || text == "快速升级完毕" || text == "使用快速升级成功" ||
        text.starts_with("兑换成功"))
      around.push_back(step);
  }
  EXPECT_THAT(around,
              testing::ElementsAre(Save(), Tip("快速升级完毕"), RollTip("使用快速升级成功"), Save(true),
                                   Tip(testing::StartsWith("兑换成功")), RollTip(testing::StartsWith("兑换成功"))));
  EXPECT_EQ(Fragments(), 2);
}

}  // namespace
}  // namespace biluo
