#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_gem_merge.h"
#include "game/partner/partner_record.h"
#include "partner_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class PartnerGemMerge : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    partner().level = kCaveTabLevel;
    game.Press("Partner/DownFunction/Role");  // redraws the bottom bar
    game.Press("Partner/DownFunction/Other");
  }
  // The cave's button that merges gems of `level` into the next.
  void Merge(int level) { game.Press(Cat("Partner/Other/GemMerge/Button_0", level - 1)); }
};

TEST_F(PartnerGemMerge, EveryThreeOfAKindMakeOneOfTheNextLevelAndTheRestStays) {
  Give("90103", 7);
  Give("90203", 2);
  Merge(3);
  EXPECT_EQ(Held("90104"), 2);
  EXPECT_EQ(Held("90103"), 1);
  EXPECT_EQ(Held("90203"), 2);
  EXPECT_EQ(Held("90204"), 0);
  EXPECT_EQ(Tip(), "");
  EXPECT_THAT(Toasts(), Contains("合成成功，得到2个4级攻击宝石"));
  EXPECT_EQ(player().bagLoad, PackItems(bag().itemlist));  // saved

  // The all-points kind, which comes last, merges on its own.
  Give("90707", 4);
  Merge(7);
  EXPECT_EQ(Held("90708"), 1);
  EXPECT_EQ(Held("90707"), 1);
  EXPECT_EQ(Tip(), "");
}

// Each kind is done, and told, before the next; the press saves once at its end.
TEST_F(PartnerGemMerge, MergesKindByKindWithItsLinesThenItsToastAndSavesOnce) {
  Give("90103", 7);
  Give("90203", 2);
  Give("90303", 3);
  Give("90304", 1);
  StepRecorder steps(game);
  Merge(3);
  EXPECT_THAT(steps.all(),
              ElementsAre(Toast("增加了 2 个 4级攻击宝石"), Toast("消耗了 6 个 3级攻击宝石"),
                          Toast("合成成功，得到2个4级攻击宝石"), Toast("获得了 1 个 4级生命宝石"),
                          Toast("消耗了 3 个 3级生命宝石"), Toast("合成成功，得到1个4级生命宝石"), Save()));
}

TEST_F(PartnerGemMerge, CountsBeyondThirtyTwoBits) {
  Give("90101", 9'000'000'001);
  Merge(1);
  EXPECT_EQ(Held("90102"), 3'000'000'000);
  EXPECT_EQ(Held("90101"), 1);
  EXPECT_THAT(Toasts(), Contains("合成成功，得到3000000000个2级攻击宝石"));
}

TEST_F(PartnerGemMerge, TwoOfEachKindMergeNothingAndTellHowItWorks) {
  for (const char* gem : {"90101", "90201", "90301", "90701"}) Give(gem, 2);
  const std::string before = PackItems(bag().itemlist);
  StepRecorder steps(game);
  Merge(1);
  EXPECT_EQ(Tip(), kNothingToMerge);
  EXPECT_EQ(PackItems(bag().itemlist), before);
  EXPECT_THAT(steps.all(), ElementsAre(PartnerTip(kNothingToMerge), Save())) << "the press still saves";
}

TEST_F(PartnerGemMerge, AGemWithNoNextLevelInTheTableStopsTheWholeMergeBeforeItTakesAnything) {
  std::erase_if(Tables().itemlist, [](const Item2& item) { return item.id == "90205"; });
  Give("90104", 3);
  Give("90204", 3);
  const std::string before = PackItems(bag().itemlist);
  StepRecorder steps(game);
  Merge(4);
  EXPECT_EQ(Tip(), "没有更高级的宝石可以合成");
  EXPECT_EQ(PackItems(bag().itemlist), before);
  EXPECT_THAT(steps.all(), ElementsAre(PartnerTip("没有更高级的宝石可以合成"))) << "nothing changed, nothing saved";
  // Nor does the rule, called past the last button, take the highest gems for nothing.
  Give("90109", 3);
  EXPECT_TRUE(CheckMergeGem(bag(), 9));
}

}  // namespace
}  // namespace biluo
