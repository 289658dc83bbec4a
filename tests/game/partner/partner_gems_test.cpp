/*
 * Tests the gem holes of the worn sword: setting and removing single gems, filling and emptying
 * all holes with one key, and the saves that this causes. A hole with the id "0" is empty. The
 * partner's level decides how many holes are open, so each test sets it before it opens the panel
 * or calls the rules. Gems move between the bag and the holes, and the tests check both sides.
 */
#include <gmock/gmock.h>

#include "engine/rich_text.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_gems.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_window.h"
#include "partner_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

constexpr int kSword = 0;

class PartnerGems : public PartnerTest {
 protected:
  // A reference into the partner's record, so a test can read the holes after each press without
  // fetching them again, and can also write to them.
  static GemStone2& holes() { return partner().gemList[kSword]; }
};

TEST_F(PartnerGems, HolesOpenEveryFifteenLevelsAndTheirGemsAddToTheAttributes) {
  WearSword();
  // 44 / 15 gives two open holes; the third follows at 45, one level later.
  partner().level = 44;
  Give("90101", 1);
  ShowWornSword();
  game.Press("Partner/ShowEquipment/GameObject/Gem");
  EXPECT_EQ(PlainText(game.TextAt("Partner/GemPanel/Panel/Gem_03/Text_03")), "45级开放");
  EXPECT_FALSE(game.Find("Partner/GemPanel/Panel/Gem_03/Set").active());
  // Read before the gem is set, as the attributes change with it.
  const float attack = partner().attack;
  game.Press("Partner/GemPanel/Panel/Gem_02/Set");
  game.Press("Partner/GemPanel/Panel/SelectGem/Button_00");
  EXPECT_EQ(holes().gem2id, "90101");
  EXPECT_EQ(Held("90101"), 0);
  EXPECT_GT(partner().attack, attack);
  EXPECT_TRUE(game.Find("Partner/GemPanel/Panel/Gem_02/Remove").active());
  EXPECT_EQ(PlainText(game.TextAt("Partner/GemPanel/Panel/Gem_02/Text_03")), "1级攻击宝石");

  game.Press("Partner/GemPanel/Panel/Gem_02/Remove");
  EXPECT_EQ(holes().gem2id, "0");
  EXPECT_EQ(Held("90101"), 1);
}

TEST_F(PartnerGems, FillingAllTakesWhatIsLeftAndEmptyingAllGivesOneBackPerFilledHole) {
  partner().level = 60;
  Give("90201", 2);
  // Hole numbers start at 1. With hole 2 taken and four open at level 60, the two gems go to holes
  // 1 and 3, and hole 4 stays empty.
  GemId(holes(), 2) = "90301";
  OneKeySet(bag(), partner(), kSword);
  EXPECT_EQ(holes().gem1id, "90201");
  EXPECT_EQ(holes().gem2id, "90301");  // never replaced
  EXPECT_EQ(holes().gem3id, "90201");
  EXPECT_EQ(holes().gem4id, "0");
  EXPECT_EQ(Held("90201"), 0);

  Give("90301", 1);
  // Hole 1 already holds 90201, so this is an exchange: the new gem leaves the bag and the old one
  // returns to it.
  SetGem(bag(), partner(), kSword, *GetBagItem(bag(), "90301"), true, 1);
  EXPECT_EQ(holes().gem1id, "90301");
  EXPECT_EQ(Held("90201"), 1);  // the old gem came back
  EXPECT_EQ(Held("90301"), 0);

  // Holes 1 and 2 hold 90301 and hole 3 holds 90201. With the one 90201 already in the bag that
  // makes two of each, and the empty hole 4 adds nothing.
  OneKeyRemove(bag(), partner(), kSword);
  EXPECT_EQ(Held("90301"), 2);
  EXPECT_EQ(Held("90201"), 2);
  for (int hole = 1; hole <= kGemHoles; ++hole) EXPECT_EQ(GemId(holes(), hole), "0") << hole;
}

TEST_F(PartnerGems, AGemThatTheListOfferedButFillingAllUsedUpIsNotSetTwice) {
  WearSword();
  partner().level = 30;
  Give("90101", 1);
  ShowWornSword();
  game.Press("Partner/ShowEquipment/GameObject/Gem");
  game.Press("Partner/GemPanel/Panel/Gem_02/Set");
  // Copied now, because the one key below uses up the only gem and the bag could no longer supply
  // it.
  const Item2 offered = *GetBagItem(bag(), "90101");
  game.Press("Partner/GemPanel/OneKeySet");
  EXPECT_EQ(holes().gem1id, "90101");
  EXPECT_FALSE(game.Find("Partner/GemPanel/Panel/SelectGem").active());  // filling a hole closes the list
  // Passes the outdated copy: the call must look at what the bag still holds, or one gem would
  // fill two holes.
  EXPECT_FALSE(SetGem(bag(), partner(), kSword, offered, false, 2));
  EXPECT_EQ(holes().gem2id, "0");
  EXPECT_EQ(holes().gem2att, 0);
}

// Each hole that the one key fills or empties is saved on its own, as by its own button.
TEST_F(PartnerGems, TheOneKeySavesEachHoleItTouches) {
  using ::testing::ElementsAre;
  WearSword();
  partner().level = 60;  // four holes open
  Give("90201", 2);
  ShowWornSword();
  game.Press("Partner/ShowEquipment/GameObject/Gem");
  StepRecorder steps(game);
  game.Press("Partner/GemPanel/OneKeySet");
  const auto used = Toast("消耗了 1 个 1级防御宝石");
  // Two gems for four open holes: each filled hole gives a toast and then a save, and the two
  // holes left empty give neither.
  EXPECT_THAT(steps.all(), ElementsAre(used, Save(), used, Save()));
  EXPECT_EQ(holes().gem3id, "0");

  steps.Clear();
  game.Press("Partner/GemPanel/OneKeyRemove");
  // The first gem comes back when none is held and the second when one is, hence the two wordings.
  EXPECT_THAT(steps.all(), ElementsAre(Toast("增加了 1 个 1级防御宝石"), Save(), Toast("获得了 1 个 1级防御宝石"),
                                       Save(), Save(), Save()));  // the empty holes too
  EXPECT_EQ(Held("90201"), 2);

  // The first hole opens at 15. Empty open holes were saved above, so silence here comes from the
  // level.
  partner().level = 14;  // no hole open: nothing to save
  steps.Clear();
  game.Press("Partner/GemPanel/OneKeyRemove");
  EXPECT_THAT(steps.all(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace biluo
