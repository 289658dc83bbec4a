/*
 * Drives the partner's skill panel: raising a skill with its material, swapping a skill into
 * another slot, and the cost table behind the upgrades. The panel works on the slot pressed last,
 * so each upgrade first presses a SkillGroup button, then closes the SelectSkill list that this
 * opens, and only then presses Upgrade. Skills and materials are written directly into the
 * partner's record and bag, which the panel reads when pressed. The cost test needs no game and
 * calls SkillUpgradeCost alone.
 */
#include <gmock/gmock.h>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_fight.h"
#include "game/partner/partner_skills.h"
#include "game/partner/partner_window.h"
#include "partner_test.h"

namespace biluo {
namespace {

class PartnerSkills : public PartnerTest {
 protected:
  // The base class opens the partner window first. Its Press is named in full because the Press
  // below hides it and would prefix the skill panel's path.
  void SetUp() override {
    PartnerTest::SetUp();
    PartnerTest::Press("DownFunction/Role");
    PartnerTest::Press("Role/TopFunction/Skill");
  }

  // Below the skill panel.
  void Press(const std::string& path) { PartnerTest::Press("Role/SkillPanel/" + path); }
  std::string TextAt(const std::string& path) const { return PartnerTest::TextAt("Role/SkillPanel/" + path); }
};

TEST_F(PartnerSkills, ASkillRisesToTwentyWithItsMaterialAndNoFurther) {
  partner().skilllist[2] = {.id = "62101", .level = 19};
  // The step from 19 to 20 costs 880, so 879 is one short.
  AddLibraryProp(bag(), partner(), "62131", 879);
  Press("SkillGroup/Button_02");
  Press("SelectSkill/Return");
  Press("Introduce/Upgrade");
  EXPECT_EQ(Tip(), "材料不足，需要剑术残页*879/880");
  game.Dismiss();

  // Brings the stack to exactly 880. The upgrade uses all of it, and the emptied stack leaves the
  // bag instead of staying with a count of 0.
  AddLibraryProp(bag(), partner(), "62131", 1);
  Press("Introduce/Upgrade");
  EXPECT_EQ(partner().skilllist[2].level, 20);
  EXPECT_EQ(GetBagItem(bag(), "62131"), nullptr);
  EXPECT_EQ(TextAt("SkillGroup/Button_02/Text"), Cat("Lv.20", SwordSkillName(20)));
  Press("Introduce/Upgrade");
  EXPECT_EQ(Tip(), "该技能已经达到满级");
  game.Dismiss();

  Press("SkillGroup/Button_00");
  Press("SelectSkill/Return");
  Press("Introduce/Upgrade");
  EXPECT_EQ(Tip(), "普通攻击不能升级");
  game.Dismiss();
  // Slot 0 still holds the basic attack, yet the tip changes: the top level is checked before the
  // rule that a basic attack cannot be upgraded.
  partner().skilllist[0].level = 20;
  Press("Introduce/Upgrade");
  EXPECT_EQ(Tip(), "该技能已经达到满级");
}

TEST_F(PartnerSkills, SwappingMovesTheSkillOfTheFirstAttack) {
  partner().skilllist[3] = {.id = "62102", .level = 4};
  Press("SkillGroup/Button_00");
  // A choice in the list swaps whole entries, so the level moves with the id and slot 3 receives
  // the "0" that slot 0 held. The list then closes by itself.
  Press("SelectSkill/SkillGroup/Button_03");
  EXPECT_EQ(partner().skilllist[0].id, "62102");
  EXPECT_EQ(partner().skilllist[0].level, 4);
  EXPECT_EQ(partner().skilllist[3].id, "0");
  EXPECT_EQ(TextAt("SkillGroup/Button_00/Text"), "Lv.4天罚");
  EXPECT_FALSE(game.Find("Partner/Role/SkillPanel/SelectSkill").active());

  // With a billion health and an attack of 1 the dummy is there to be hit; the test reads only the
  // first line of the fight, which must name the skill now in slot 0.
  Monster2 dummy{.id = 5'000'001, .nick = "木桩", .level = 1, .attack = 1, .defence = 0, .maxHp = 1e9f, .hp = 1e9f};
  const FightRecord fight = ComputeFight(partner(), dummy, 1);
  ASSERT_FALSE(fight.hits.empty());
  EXPECT_THAT(PlainText(fight.hits.front().mContent), ::testing::HasSubstr("天罚"));
}

TEST(PartnerSkillCosts, TakeFiveThousandOneHundredFortyFromOneToTwenty) {
  int total = 0;
  // Each cost belongs to the level being left, so the sum runs over levels 1 to 19. The top level
  // has no further step and costs 0.
  for (int level = 1; level < kTopSkillLevel; ++level) total += SkillUpgradeCost(level);
  EXPECT_EQ(total, 5140);
  EXPECT_EQ(SkillUpgradeCost(kTopSkillLevel), 0);
}

}  // namespace
}  // namespace biluo
