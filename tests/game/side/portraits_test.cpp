/*
 * Tests the avatar picker and the avatar frames, both through their panels and through the rule
 * functions behind them. Avatars come from a list in the player's log, are chosen in the picker
 * and take effect with Sure. Frames go through two confirmed steps, first unlocking and then
 * wearing, and an unlocked frame adds to the player's attributes. The tests set up the player
 * before opening a panel, so that the panel is drawn from those values.
 */
#include "game/side/portraits.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/progression/attributes.h"
#include "support/game_test.h"

namespace biluo {
namespace {

constexpr char kPicker[] = "Role/Blessing/IconList/";
constexpr char kFrames[] = "Fight/CityPanel/Icon/";

class Portraits : public GameTest {
 protected:
  void OpenPicker() {
    game.Press("DownFunction/Role");
    game.Dismiss();
    game.Press("UpFunction/FunctionBar_Role/Button (3)");
    game.Press("Role/Blessing/ViewIcon");
  }

  // The city's outer view is shown by hand, so the door can be pressed without travelling there.
  void OpenFrames(const std::string& door) {
    game.Find("Fight/OutCity").Show();
    game.Press("Fight/OutCity/" + door);
  }

  bool AvatarShown(int slot) { return game.Find(Cat(kPicker, "Button (", slot, ")")).shown(); }
};

TEST_F(Portraits, ThePickerListsTheUnlockedAvatarsOfOneSexThirtyToAPage) {
  // Entries are split at the plus sign, and one that is not a number is dropped. Of 101 and 250,
  // the first belongs to the sex passed as true and the second to the other.
  EXPECT_THAT(UnlockedAvatars("101+abc+250+", true), testing::ElementsAre(101));
  EXPECT_THAT(UnlockedAvatars("101+abc+250+", false), testing::ElementsAre(250));
  EXPECT_TRUE(UnlockedAvatars("", true).empty());

  std::string unlocked;
  // The list is written from 144 down to 100, yet slot 0 shows 100, so the picker puts the avatars
  // in order itself.
  for (int avatar = 144; avatar >= 100; --avatar) unlocked += Cat(avatar, "+");
  player().log.iconlist = unlocked;
  OpenPicker();
  EXPECT_EQ(game.TextAt(Cat(kPicker, "Button (0)/Text")), "ID:100");
  EXPECT_TRUE(AvatarShown(29));
  game.Press(Cat(kPicker, "Down"));
  // The 45 avatars fill two pages, 100 to 129 and 130 to 144. The second press of Down has no
  // further page to go to and stays, with slots 0 to 14 in use.
  game.Press(Cat(kPicker, "Down"));
  EXPECT_EQ(game.TextAt(Cat(kPicker, "Button (0)/Text")), "ID:130");
  EXPECT_TRUE(AvatarShown(14));
  EXPECT_FALSE(AvatarShown(15));

  game.Press(Cat(kPicker, "Button (0)"));
  // The picture at the top already follows the choice before Sure is pressed.
  EXPECT_EQ(game.Find("Top/Icon").image().picture(), "icon/Boy/130");
  game.Press(Cat(kPicker, "Sure"));
  EXPECT_EQ(player().iconpath, 130);
}

TEST_F(Portraits, AnAvatarOfTheOtherSexIsRefused) {
  player().sex = true;
  player().iconpath = 101;
  player().log.iconlist = "101+205+";
  OpenPicker();
  game.Press(Cat(kPicker, "Sex"));
  EXPECT_EQ(game.TextAt(Cat(kPicker, "Sex/Text")), "Girl");
  game.Press(Cat(kPicker, "Button (0)"));
  // The page is turned back to the player's own sex after 205 was chosen, so the refusal has to
  // look at the chosen avatar and not at the page on the screen.
  game.Press(Cat(kPicker, "Sex"));
  game.Press(Cat(kPicker, "Sure"));
  EXPECT_THAT(game.BattleLog(), HasSubstr("无法使用异性头像"));
  EXPECT_EQ(player().iconpath, 101);
}

TEST_F(Portraits, AFrameIsUnlockedAtItsMarkThenWornAndCountsInTheAttributes) {
  OpenFrames("Icon");
  EXPECT_EQ(game.TextAt(Cat(kFrames, "Frame0/Text")), "ID:1");
  EXPECT_TRUE(game.Find(Cat(kFrames, "Frame0/Image")).shown());
  game.Press(Cat(kFrames, "Frame0"));
  EXPECT_EQ(game.Tip(), "当前头像框未解锁\n解锁条件：\n<color=red>黄昏和帮派boss触发天罚技能</color>达到0/1次");
  game.Dismiss();

  player().tfhit = 1;
  // The attributes are computed again before the total is read, so the rise of 10000 comes from
  // the frame and from nothing that was still waiting to be counted.
  CalculateBaseAttribute(player());
  const float before = player().allPoint;
  game.Press(Cat(kFrames, "Frame0"));
  EXPECT_THAT(game.Tip(), HasSubstr("已经满足解锁条件"));
  game.Press("@tip/Return");
  EXPECT_THAT(player().log.sidelist, testing::ElementsAre(800001));
  EXPECT_FALSE(game.Find(Cat(kFrames, "Frame0/Image")).shown());
  EXPECT_EQ(player().allPoint, before + 10000);
  // The first confirmation unlocks the frame without putting it on; pressing it again asks whether
  // to wear it.
  EXPECT_EQ(player().iconside, 0);

  game.Press(Cat(kFrames, "Frame0"));
  EXPECT_THAT(game.Tip(), HasSubstr("已经解锁当前头像框,是否要使用"));
  game.Press("@tip/Return");
  EXPECT_EQ(player().iconside, 800001);
  EXPECT_EQ(game.Find("Top/iconSide").image().picture(), "icon/Head Frames/800001");
}

TEST_F(Portraits, TheSecondDoorShowsTheSecondPageAndConditionsMeetAtEquality) {
  player().level = 450;
  OpenFrames("Title");
  EXPECT_EQ(game.TextAt(Cat(kFrames, "Frame0/Text")), "ID:31");
  // The limit for this frame is met at exactly 2500e8 and missed at 2499e8.
  player().ce = 2500e8f;
  EXPECT_TRUE(MeetsFrameCondition(player(), 800053));
  player().ce = 2499e8f;
  EXPECT_FALSE(MeetsFrameCondition(player(), 800053));
  EXPECT_EQ(FrameCondition(player(), 800060), "<color=red>角色等级</color>达到450/449");
  // This frame has no condition to meet, and the value it is measured against is then 0.
  EXPECT_FALSE(HasUnlockCondition(800075));
  EXPECT_EQ(GetStand(800075), 0);
  // Pages hold 30 frames: page 2 begins at number 31 and page 3 at 800061. Page 7 falls back to
  // the first frame.
  EXPECT_EQ(FirstFrameOfPage(3), 800061);
  EXPECT_EQ(FirstFrameOfPage(7), 800001);
}

}  // namespace
}  // namespace biluo
