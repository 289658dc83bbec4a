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

namespace biluo {
namespace {

using ::testing::Contains;

constexpr char kNothingToMerge[] = "三个同等级同类型的宝石\n可合成更高级的宝石";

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
  Merge(1);
  EXPECT_EQ(Tip(), kNothingToMerge);
  EXPECT_EQ(PackItems(bag().itemlist), before);
}

TEST_F(PartnerGemMerge, AGemWithNoNextLevelInTheTableStopsTheWholeMergeBeforeItTakesAnything) {
  std::erase_if(Tables().itemlist, [](const Item2& item) { return item.id == "90205"; });
  Give("90104", 3);
  Give("90204", 3);
  const std::string before = PackItems(bag().itemlist);
  Merge(4);
  EXPECT_EQ(Tip(), "没有更高级的宝石可以合成");
  EXPECT_EQ(PackItems(bag().itemlist), before);
  // Nor does the rule, called past the last button, take the highest gems for nothing.
  Give("90109", 3);
  EXPECT_TRUE(CheckMergeGem(bag(), 9));
}

}  // namespace
}  // namespace biluo
