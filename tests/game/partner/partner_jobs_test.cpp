/*
 * Tests how the partner gets a profession and advances it, both paid with vouchers. Using a
 * voucher opens the choice, a button there asks, and only the confirmation takes the cost and sets
 * the profession. Advancing goes from the cave through a question to the next jobQuality. The
 * rules are also called directly, with the level, tier and profession written into the partner
 * beforehand.
 */
#include <gmock/gmock.h>

#include "engine/containers.h"
#include "engine/rich_text.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_jobs.h"
#include "game/partner/partner_window.h"
#include "partner_test.h"

namespace biluo {
namespace {

class PartnerJobs : public PartnerTest {
 protected:
  static constexpr char kVoucher[] = "64106";
  static void Vouchers(int64_t count) { Give(kVoucher, count); }
  // Hides the base helper of the same name, which therefore has to be called with its class.
  static int64_t Held() { return PartnerTest::Held(kVoucher); }
  // The vouchers in the saved bag, which a save of the partner alone would leave as they were.
  static int64_t Saved() {
    const std::vector<Item2> saved = UnpackItems(player().bagLoad);
    // Points into the local list, so the count is read before the function returns. No stack in
    // the saved bag counts as 0.
    const Item2* stack = FindIf(saved, [](const Item2& item) { return item.id == kVoucher; });
    return stack ? stack->count : 0;
  }
};

TEST_F(PartnerJobs, AVoucherOpensTheChoiceWhichTakesItsCostOnConfirming) {
  partner().level = 100;
  Vouchers(1);
  // Puts the voucher into the saved bag first. Otherwise the saved count would be 0 from the start
  // and could not show that the choice saved the bag.
  SavePartner(bag(), player());
  game.Press("Partner/DownFunction/Bag");
  game.Press("Partner/Bag/TopFunction/Prop");
  game.Press("Partner/Bag/PropGroup/Image_0/Icon");
  game.Press("Partner/ShowItem/Use");
  // Using the voucher already raises the tier to 1, but neither the voucher nor the profession
  // changes until the question is confirmed.
  EXPECT_EQ(partner().jobQuality, 1);
  EXPECT_EQ(Held(), 1);  // kept until the choice
  ASSERT_TRUE(game.Find("Partner/SelectJob").active());
  game.Press("Partner/SelectJob/DefenceJob");
  EXPECT_EQ(Tip(), "是否转职为 战士 \n转职成功后消耗1张转职凭证");
  game.Press("@tip/Return");
  EXPECT_EQ(Tip(), "恭喜你转职成为 战士");
  EXPECT_EQ(partner().jobs, "战士");
  EXPECT_EQ(Held(), 0);
  EXPECT_EQ(Saved(), 0);
  EXPECT_FALSE(game.Find("Partner/Bag/PropGroup/Image_0").active());
  EXPECT_FALSE(game.Find("Partner/SelectJob").active());
  EXPECT_EQ(CheckChooseJob(bag(), partner())->text, "缺少 转职凭证");

  partner().jobQuality = 3;
  EXPECT_EQ(ChoiceCost(partner()), 4);
}

TEST_F(PartnerJobs, AdvancingNeedsTheLevelOfTheNextTierAndThreeTimesTheVouchersForADragonSpeaker) {
  // Level 150 allows the second tier, at a cost of two vouchers.
  partner().level = 150;
  partner().jobs = "战士";
  partner().jobQuality = 1;
  Vouchers(2);
  ASSERT_FALSE(CheckAdvance(bag(), partner()));
  Advance(bag(), partner());
  EXPECT_EQ(partner().jobQuality, 2);
  EXPECT_EQ(Held(), 0);

  partner().jobs = "龙语者";
  partner().jobQuality = 1;
  Vouchers(2);
  // Two vouchers would do for another profession, but this one pays 2 * 3 = 6.
  EXPECT_EQ(CheckAdvance(bag(), partner())->text, "需要 转职凭证*6");

  partner().jobQuality = 2;
  partner().level = 180;
  // From tier 2 the next step needs level 200, so 180 is too low. This check does not look at the
  // bag.
  EXPECT_EQ(CheckAdvanceGates(partner())->text, "第2次职业进阶，需要伙伴等级达到200级");
  partner().level = 149;
  EXPECT_THAT(CheckAdvanceGates(partner())->text, ::testing::StartsWith("150级开放职业进阶"));
  // The levels sit on both sides of several steps, such as 199 and 200, where the cost goes from 2
  // to 4. From 350 to 900 it stays at 10.
  const std::pair<int, int> costs[] = {{149, 100}, {150, 2}, {199, 2},  {200, 4},
                                       {300, 8},   {349, 8}, {350, 10}, {900, 10}};
  for (const auto& [level, cost] : costs) EXPECT_EQ(AdvanceCost(level), cost) << level;
}

TEST_F(PartnerJobs, TheCaveAdvancesOnConfirming) {
  partner().level = 200;
  partner().jobs = "法师";
  partner().jobQuality = 2;
  // Five vouchers less the four at level 200 leave the one that the saved bag must show.
  Vouchers(5);
  SavePartner(bag(), player());
  game.Press("Partner/DownFunction/Role");
  game.Press("Partner/DownFunction/Other");
  game.Press("Partner/Other/DongFuPanel/JobChange");
  EXPECT_EQ(Tip(), "法师 职业进阶，需要消耗转职凭证*4\n龙语者消耗三倍");
  game.Press("@tip/Return");
  EXPECT_EQ(partner().jobQuality, 3);
  EXPECT_EQ(Saved(), 1);
  EXPECT_THAT(Tip(), ::testing::StartsWith("恭喜你进阶成为 "));
}

}  // namespace
}  // namespace biluo
