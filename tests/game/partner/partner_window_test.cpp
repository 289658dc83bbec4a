#include <gmock/gmock.h>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_window.h"
#include "support/game_test.h"

namespace biluo {
namespace {

class PartnerWindowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 70;
  }

  void Open() { game.Press("DownFunction/Partner"); }
  void Press(const std::string& path) { game.Press("Partner/" + path); }
  std::string TextAt(const std::string& path) const { return PlainText(game.TextAt("Partner/" + path)); }
  static PlayerCopy& partner() { return player().pc; }

  // Challenges the next monster of the current map.
  void ChallengeNext() {
    Press("Fight/TopFunction/Normal");
    const int maps = (partner().normalLV - 5'000'000 + 4) / 5;
    Press(Cat("NormalPanel/NormalItem", std::min(maps, 12) - 1));
    const int entry = (partner().normalLV - 5'000'001) % 5;
    Press(Cat("SelectNormalMonster/SelectMonster", entry, "/Battle"));
  }
};

TEST_F(PartnerWindowTest, OpensFromLevel70WithANewPartnerOfThePlayersName) {
  player().level = 69;
  Open();
  EXPECT_EQ(PlainText(game.Tip()), "70级开放伙伴");
  EXPECT_FALSE(game.Find("Partner").active());
  game.Dismiss();

  player().level = 70;
  Open();
  EXPECT_TRUE(game.Find("Partner/Fight").active());
  EXPECT_EQ(partner().nick, player().nickName);
  EXPECT_EQ(partner().level, 1);
  EXPECT_EQ(partner().equipList.size(), 12u);
  ASSERT_EQ(partner().fo.size(), 1008u);
  EXPECT_EQ(partner().fo[7], 666);
  EXPECT_THAT(TextAt("TopUI/Nick"), HasSubstr("Lv.1 云无涯(0.00%)V0"));
  EXPECT_THAT(TextAt("Fight/Chat/Viewport/Content"), HasSubstr("欢迎回来~"));
}

TEST_F(PartnerWindowTest, FightsOnByItselfWhileTheWindowIsClosed) {
  Open();
  ChallengeNext();
  EXPECT_TRUE(game.Find("Partner/Fighting").active());
  ASSERT_TRUE(game.WaitUntil([] { return partner().normalLV == 5'000'002; }));
  EXPECT_EQ(partner().autoMapBattle, 5'000'001);
  const int64_t kills = partner().killdog;

  Press("Fighting/ReturnKL");
  EXPECT_FALSE(game.Find("Partner").active());
  game.Press("DownFunction/Role");
  ASSERT_TRUE(game.WaitUntil([&] { return partner().killdog >= kills + 2; }, 120));
  EXPECT_GT(partner().lingshi, 0);
  EXPECT_THAT(PlainText(game.TextAt("Partner/Fighting/FightLog/Viewport/Content")), HasSubstr("正在寻找怪物1"));

  Open();
  Press("Fighting/Exit");
  game.Wait(30);
  const int64_t stopped = partner().killdog;
  game.Wait(60);
  EXPECT_EQ(partner().killdog, stopped);
}

TEST_F(PartnerWindowTest, NextClimbsAndTheListOffersOnlyTheNextMonster) {
  Open();
  ChallengeNext();
  ASSERT_TRUE(game.WaitUntil([] { return partner().normalLV == 5'000'002; }));
  Press("Fighting/Next");
  ASSERT_TRUE(game.WaitUntil([] { return partner().normalLV == 5'000'003; }));
  Press("Fighting/Exit");

  Press("Fight/TopFunction/Normal");
  EXPECT_EQ(TextAt("NormalPanel/NormalItem0/Count"), "已通关40%");
  Press("NormalPanel/NormalItem0");
  EXPECT_FALSE(game.Find("Partner/SelectNormalMonster/SelectMonster0/Battle").active());
  EXPECT_EQ(TextAt("SelectNormalMonster/SelectMonster1/HangUp/Text"), "已经通关");
  EXPECT_TRUE(game.Find("Partner/SelectNormalMonster/SelectMonster2/Battle").active());
  EXPECT_FALSE(game.Find("Partner/SelectNormalMonster/SelectMonster3").active());
}

TEST_F(PartnerWindowTest, KeepsItsBagAndItsEquipmentAcrossARestart) {
  Open();
  Equipment2 sword;
  sword.id = "1-0";
  sword.area = "长剑";
  sword.nick = "青藤长剑";
  sword.level = 1;
  sword.quality = 3;
  sword.baseAttack = 40;
  Equipment2 ring = sword;
  ring.id = "1-1";
  ring.area = "戒指";
  ring.nick = "青藤戒指";
  PartnerBag& bag = PartnerWindow::instance->bag();
  bag.equipmentlist = {sword, ring};
  AddLibraryProp(bag, partner(), "70101", 3);
  Press("DownFunction/Bag");
  EXPECT_EQ(TextAt("Bag/BagSize/Text"), "背包：2/100");
  Press("Bag/PropGroup/Image_0/Icon");
  Press("ShowEquipment/GameObject/Use");
  EXPECT_EQ(partner().equipList[0].id, "1-0");
  EXPECT_EQ(TextAt("Role/RolePanle/Equipment/Equipment_00/Text"), "青藤长剑");

  game.Start();
  game.Dismiss();
  Open();
  EXPECT_EQ(partner().equipList[0].nick, "青藤长剑");
  ASSERT_EQ(PartnerWindow::instance->bag().equipmentlist.size(), 1u);
  EXPECT_EQ(PartnerWindow::instance->bag().equipmentlist[0].id, "1-1");
  ASSERT_EQ(PartnerWindow::instance->bag().itemlist.size(), 1u);
  EXPECT_EQ(PartnerWindow::instance->bag().itemlist[0].count, 3);
}

}  // namespace
}  // namespace biluo
