/*
 * Tests how the partner's sword slot is enhanced, both by direct calls and by presses in the
 * window. The fixture puts the partner at level 80 after the base set-up. A direct attempt needs a
 * stone 50101 in the bag. Where the result matters, NextDraw loads the number before Attempt runs,
 * which then changes the slot's level, takes the materials and returns the toasts, the tip and
 * whether the panel closes. Bag and partner are shared by all calls in a test, so levels are set
 * again between attempts.
 */
#include <gmock/gmock.h>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_enhancement.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_window.h"
#include "partner_test.h"

namespace biluo {
namespace {

constexpr int kSword = 0;  // the slot of the sword

class PartnerEnhancement : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    partner().level = 80;
  }

  // The next stored number that the attempt draws.
  static void NextDraw(int number) {
    // The list holds just this number and the index points at it, so the attempt meets it first.
    // In these tests 9999 fails and 0 succeeds.
    partner().fo = {number};
    partner().foindex = 0;
  }
  static EnhanceOutcome Attempt(const std::string& blessing = "") {
    return Enhance(bag(), partner(), kSword, blessing);
  }
};

TEST_F(PartnerEnhancement, ASuccessRaisesTheSlotAndAFailureBelowTwelveKeepsIt) {
  Give("50101", 3);
  // One below 12, the level from which a failure can cost a level, so this failure must leave 11
  // as it is.
  partner().strongList[kSword] = 11;
  NextDraw(9999);
  EXPECT_THAT(Attempt().toasts, ::testing::ElementsAre("<color=blue>强化失败，强化等级>=12时会降低1级</color>"));
  EXPECT_EQ(partner().strongList[kSword], 11);
  EXPECT_EQ(Held("50101"), 2);

  NextDraw(0);
  Attempt();
  EXPECT_EQ(partner().strongList[kSword], 12);

  // One step below the top: reaching 30 brings a second toast and closes the panel. It also spends
  // the last of the three stones, which is why the check below refuses.
  partner().strongList[kSword] = 29;
  const EnhanceOutcome top = Attempt();
  EXPECT_EQ(partner().strongList[kSword], 30);
  EXPECT_EQ(top.toasts.size(), 2u);
  EXPECT_TRUE(top.closesPanel);
  EXPECT_EQ(PlainText(CheckEnhance(bag(), "")->text), "缺少强化必要材料强化石");
}

TEST_F(PartnerEnhancement, ProtectionKeepsTheLevelAndWithoutItAFailureMayLoseOne) {
  Give("50101", 400);
  Give("50102", 1);
  // At 15 an unprotected failure could take a level, so a slot still at 15 shows that the blessing
  // item worked.
  partner().strongList[kSword] = 15;
  NextDraw(9999);
  EXPECT_THAT(Attempt("50102").toasts[0], ::testing::HasSubstr("祝福石"));
  EXPECT_EQ(partner().strongList[kSword], 15);
  // The failed attempt used up the only 50102, while 399 stones remain, so the refusal names the
  // blessing item and not the stone.
  EXPECT_EQ(PlainText(CheckEnhance(bag(), "50102")->text), "道具不足:祝福石");

  int lost = 0;
  for (int attempt = 0; attempt < 300; ++attempt) {
    // Set back each time, so that every attempt starts from 15 and only a fall to 14 counts. The
    // 399 stones outlast the 300 attempts.
    partner().strongList[kSword] = 15;
    Attempt();
    lost += partner().strongList[kSword] == 14;
  }
  // If all attempts fail, 300 × 49 / 99 gives about 148 losses, far enough from both bounds that
  // chance hardly ever breaks the test.
  EXPECT_GT(lost, 100);  // 49 of 99 draws
  EXPECT_LT(lost, 200);
}

TEST_F(PartnerEnhancement, ALevelScrollSetsItsLevelAndStillDraws) {
  Give("50101", 1);
  Give("50113", 1);
  partner().strongList[kSword] = 9;
  // Two numbers are stored so that the index can be seen to move from 0 to 1: the scroll fixes the
  // result at 15, yet one draw is used.
  partner().fo = {1, 2};
  partner().foindex = 0;
  const EnhanceOutcome outcome = Attempt("50113");
  EXPECT_EQ(partner().strongList[kSword], 15);
  EXPECT_EQ(partner().foindex, 1);
  EXPECT_EQ(PlainText(outcome.tip), "恭喜你！当前强化等级从 9 提升至 15 ");
  EXPECT_TRUE(outcome.closesPanel);
}

TEST_F(PartnerEnhancement, TheBlessingItemsOfferedFollowTheLevel) {
  for (const char* id : {"50102", "50108", "50109", "50110", "50112", "50117", "50118"}) Give(id, 1);
  // Keeps the order of the choices, so the expectations below check the sequence as well as the
  // selection.
  const auto ids = [](int level) {
    std::vector<std::string> offered;
    for (const Item2& item : BlessingChoices(bag(), level)) offered.push_back(item.id);
    return offered;
  };
  EXPECT_THAT(ids(8), ::testing::ElementsAre("50102", "50112"));
  EXPECT_THAT(ids(16), ::testing::ElementsAre("50102", "50108"));
  EXPECT_THAT(ids(25), ::testing::ElementsAre("50102", "50110", "50117", "50118"));
  EXPECT_EQ(GetPerson(16, "50108"), 300);
  // Compared with a second call at the same level, so only the 1500 that the item adds is fixed
  // here, not the base value.
  EXPECT_EQ(GetPerson(3, "50107"), GetPerson(3, "") + 1500);
  EXPECT_EQ(PlainText(CheckChooseBlessing(*GetBagItem(bag(), "50117"), 20)->text),
            "天工神石十分稀有，建议在强化等级>=25使用");
}

TEST_F(PartnerEnhancement, TheWornPieceOpensThePanelFromLevel80BelowTheTop) {
  Equipment2 sword;
  sword.id = "a1";
  sword.area = "长剑";
  sword.nick = "青锋剑";
  partner().equipList[kSword] = sword;
  // One level short: the press answers with a tip. At 80 the same press opens the panel.
  partner().level = 79;
  game.Press("Partner/DownFunction/Role");
  game.Press("Partner/Role/RolePanle/Equipment/Equipment_00/ButtonNoText");
  game.Press("Partner/ShowEquipment/GameObject/Strong");
  EXPECT_EQ(PlainText(game.Tip()), "80级开启装备强化功能");
  game.Dismiss();

  partner().level = 80;
  Give("50101", 1);
  game.Press("Partner/ShowEquipment/GameObject/Strong");
  ASSERT_TRUE(game.Find("Partner/EnhanceEquipment").active());
  EXPECT_THAT(PlainText(game.TextAt("Partner/EnhanceEquipment/Panel/Text_02")),
              ::testing::HasSubstr("强化必要材料:1/1"));
  game.Press("Partner/EnhanceEquipment/BlessingProp");
  EXPECT_EQ(PlainText(game.Tip()), "强化等级>=8才可以使用祝福道具");
  game.Dismiss();
  // Must come before the press on Sure, which makes the attempt from level 0.
  NextDraw(0);
  game.Press("Partner/EnhanceEquipment/Sure");
  EXPECT_EQ(partner().strongList[kSword], 1);
  EXPECT_EQ(Held("50101"), 0);
  game.Press("Partner/EnhanceEquipment/Return");

  // Return has closed the panel, so finding it still shut shows that a slot at 30 is turned away.
  partner().strongList[kSword] = 30;
  game.Press("Partner/ShowEquipment/GameObject/Strong");
  EXPECT_FALSE(game.Find("Partner/EnhanceEquipment").active());
}

TEST_F(PartnerEnhancement, AnEmptyBlessingStackKeepsTheListShut) {
  Equipment2 sword;
  sword.id = "a1";
  sword.area = "长剑";
  sword.nick = "青锋剑";
  partner().equipList[kSword] = sword;
  // Level 8 just allows blessing items, so the refusal can come only from the stack.
  partner().strongList[kSword] = 8;
  Give("50102", 1);
  // The entry stays in the bag with a count of zero, which must be treated like having none.
  bag().itemlist.back().count = 0;
  game.Press("Partner/DownFunction/Role");
  game.Press("Partner/Role/RolePanle/Equipment/Equipment_00/ButtonNoText");
  game.Press("Partner/ShowEquipment/GameObject/Strong");
  game.Press("Partner/EnhanceEquipment/BlessingProp");
  EXPECT_EQ(PlainText(game.Tip()), "材料不足，无法选择此道具");
  EXPECT_FALSE(game.Find("Partner/EnhanceEquipment/Panel/SelectBless").active());
}

}  // namespace
}  // namespace biluo
