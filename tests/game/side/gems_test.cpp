/*
 * Checks the gem viewer opened from the fix tab and the one-key layouts behind it. A layout is a
 * code naming a gem for every hole; its value is compared with that of the gems already set, and
 * the difference is paid from the gem score or returned as stamina gems. The viewer tests press
 * its buttons, while the payment rules are called directly through OfferInlay and ApplyInlay.
 * Holes are filled by hand with SetGem beforehand.
 */
#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/side/fix_tab.h"
#include "game/side/gem_presets.h"
#include "support/game_test.h"

namespace biluo {
namespace {

constexpr char kPanel[] = "ShowGem/";

class Gems : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 120;
    player().art = Art::TianShan;
    Bag().itemList.clear();
    game.Press("DownFunction/Other");
    game.Dismiss();
    game.Press("UpFunction/FunctionBar_Other/Fix");
  }

  static void SetGem(int slot, int hole, const std::string& id) {
    // The result is dereferenced unchecked, so the id must belong to an existing item.
    Item gem = *NewItemById(id);
    gem.use = true;
    player().holelist(slot)[hole] = gem;
  }

  // Fills every hole with that gem.
  static void SetEveryHole(const std::string& id) {
    for (int slot = 0; slot < kGemSlots; ++slot) {
      for (int hole = 0; hole < kHolesPerSlot; ++hole) SetGem(slot, hole, id);
    }
  }

  // Looks the entry up by its label, so tests do not depend on its index. A failed ASSERT leaves
  // this helper but not the calling test, which goes on with nothing chosen.
  void Choose(const std::string& label) {
    const auto& options = game.Find(Cat(kPanel, "OneKeyGem")).dropdown().options();
    const auto found = std::ranges::find(options, label);
    ASSERT_NE(found, options.end()) << label;
    game.Choose(Cat(kPanel, "OneKeyGem"), static_cast<float>(found - options.begin()));
  }
};

TEST_F(Gems, TheViewerShowsTheHolesAndRemovesEveryGemThatTheBagTakes) {
  // The level is a float and 30.9 must not be rounded up. The limit itself passes: 31 opens the
  // viewer below, although the message speaks of more than 31.
  player().level = 30.9f;
  game.Press("Other/Fix/MyGem");
  EXPECT_EQ(game.Tip(), "大于31级才可以查看");
  EXPECT_FALSE(game.Find("ShowGem").shown());
  game.Dismiss();

  player().level = 31;
  SetGem(0, 0, "9006005");
  SetGem(11, 3, "9006005");
  game.Press("Other/Fix/MyGem");
  EXPECT_THAT(game.TextAt(Cat(kPanel, "Text2 (0)")), HasSubstr("五级攻击石"));
  EXPECT_THAT(game.TextAt(Cat(kPanel, "Text2 (3)")), testing::EndsWith("五级攻击石</color>\n"));
  // Two gems at 3125 each.
  EXPECT_EQ(game.TextAt(Cat(kPanel, "Price")), "宝石价值:6250元宝");
  EXPECT_EQ(game.TextAt(Cat(kPanel, "Sure/Text")), "一键摘除");

  game.Press(Cat(kPanel, "Sure"));
  EXPECT_EQ(game.Tip(), "宝石已经全部放回至背包");
  EXPECT_EQ(Bag().Count("五级攻击宝石"), 2);
  EXPECT_TRUE(player().holelist(0)[0].nickName.empty());
  EXPECT_EQ(game.TextAt(Cat(kPanel, "Price")), "宝石价值:0元宝");
}

TEST_F(Gems, AGemThatTheFullBagRefusesStaysInItsHole) {
  player().log.maxItemBagCount = 0;
  for (const char* filler : {"面包", "牛排", "烧鸡", "碎石头", "强化石"}) game.Give(filler, 1);
  // The limit of 0 minus five different items: a negative count must be treated as a full bag too.
  ASSERT_EQ(Bag().FreePlaces(), -5);
  SetGem(3, 2, "9006005");
  game.Press("Other/Fix/MyGem");
  game.Press(Cat(kPanel, "Sure"));
  EXPECT_THAT(game.Tip(), Not(HasSubstr("全部放回")));
  EXPECT_EQ(player().holelist(3)[2].nickName, "五级攻击宝石");
}

TEST_F(Gems, TheSectLayoutsAreOfferedAndSetInEveryHole) {
  std::vector<std::string> labels;
  for (const auto& [label, code] : GetCode(Art::TianShan)) labels.push_back(label);
  EXPECT_THAT(labels, testing::ElementsAre("一键镶嵌", "天山-常规5级宝石", "天山-常规6级宝石", "天山-常规7级宝石",
                                           "天山-常规8级宝石", "天山-常规9级宝石", "天山-常规10级宝石", "-----"));
  EXPECT_EQ(GetCode(Art::NONE).size(), 2u);
  const auto beggars = Split(PresetCode(Art::GaiBang, 7), "#");
  // The code lists gems slot by slot with four holes each, so this is slot 1, hole 1. An id is
  // 9000000 + kind * 1000 + level, which makes 9021007 kind 21 at level 7.
  EXPECT_EQ(beggars[1 * 4 + 1], "9021007");
  EXPECT_EQ(beggars[11 * 4 + 3], "9002007");
  for (const Art sect : {Art::ShaoLin, Art::XingXiu, Art::TianShan, Art::MingJiao, Art::MuRong, Art::GaiBang}) {
    for (int level = kFirstPresetLevel; level <= kLastPresetLevel; ++level) {
      EXPECT_TRUE(PresetGems(PresetCode(sect, level))) << static_cast<int>(sect) << " " << level;
    }
  }
  for (int kind = 1; kind <= 25; ++kind) {
    for (int level = kFirstPresetLevel; level <= kLastPresetLevel; ++level) {
      EXPECT_TRUE(NewItemById(Cat(9000000 + kind * 1000 + level))) << kind << " " << level;
    }
  }
  // The payout below counts one stamina gem per 2300000 of surplus. A gem worth more than that
  // would return more than was taken out.
  EXPECT_LE(NewItem("九级体力宝石")->yBprice, 2300000);

  // A surplus of a level-9 layout under level-10 gems of the same kinds is paid out in stamina gems.
  const std::string ninth = PresetCode(Art::TianShan, 9), richer = PresetCode(Art::TianShan, 10);
  const auto gems = *PresetGems(richer);
  for (int index = 0; index < SizeOf(gems); ++index) SetGem(index / 4, index % 4, gems[index]);
  game.Press("Other/Fix/MyGem");
  Choose("天山-常规9级宝石");
  EXPECT_TRUE(game.Find(Cat(kPanel, "Show")).shown());
  EXPECT_EQ(game.TextAt(Cat(kPanel, "OneKeyGem/Label")), "宝石预览");
  game.Press(Cat(kPanel, "Sure"));
  EXPECT_THAT(game.Tip(), HasSubstr("当前宝石方案已经溢出"));
  // Has to be read before the confirmation, which replaces the gems that make up the surplus.
  const float surplus = EquippedGemValue(player()) - PresetGemValue(*PresetGems(ninth));
  game.Press("@tip/Return");
  // The cast cuts off the fraction: a surplus of 5,000,000 would give 2 gems, and the rest is not
  // paid.
  const int staminaGems = static_cast<int>(surplus / 2300000);
  EXPECT_THAT(game.Tip(), HasSubstr(Cat("九级体力宝石</color>*", staminaGems)));
  EXPECT_EQ(Bag().Count("九级体力宝石"), staminaGems);
  EXPECT_EQ(player().holelist(0)[0].id, Split(ninth, "#")[0]);
  EXPECT_TRUE(player().holelist(0)[0].use);
  EXPECT_EQ(game.TextAt(Cat(kPanel, "Sure/Text")), "一键摘除");

  // Again: nothing is left over.
  game.Dismiss();
  // The holes now match the layout exactly, so the surplus is 0 and the count of stamina gems must
  // not move.
  Choose("天山-常规9级宝石");
  game.Press(Cat(kPanel, "Sure"));
  game.Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "不在服务范围内");
  EXPECT_EQ(Bag().Count("九级体力宝石"), staminaGems);

  // The closing entry is no layout.
  game.Dismiss();
  Canvas()["Other/Fix"].component<FixTab>().ViewGemAndHeart(player(), true);
  Choose("-----");
  EXPECT_EQ(game.TextAt(Cat(kPanel, "Sure/Text")), "一键摘除");
}

TEST_F(Gems, TheGemScorePaysTheDifferenceOnlyWhileItCoversIt) {
  const std::string code = PresetCode(Art::TianShan, 5);
  const float target = PresetGemValue(*PresetGems(code));
  // The holes are empty, so the difference is the layout's full value. One point less and the
  // score is not offered; the exact amount is enough.
  player().log.gemstoneScore = target - 1;
  EXPECT_FALSE(OfferInlay(player(), code).byScore);

  player().log.gemstoneScore = target;
  const InlayOffer offer = OfferInlay(player(), code);
  ASSERT_TRUE(offer.byScore);
  EXPECT_TRUE(*offer.byScore);
  // An offer reserves nothing. ApplyInlay checks the score again and, when it falls short, leaves
  // the holes as they were.
  player().log.gemstoneScore = target - 1;  // spent meanwhile
  EXPECT_FALSE(ApplyInlay(player(), code, true));
  EXPECT_TRUE(player().holelist(0)[0].nickName.empty());

  player().log.gemstoneScore = target;
  EXPECT_TRUE(ApplyInlay(player(), code, true));
  EXPECT_EQ(player().log.gemstoneScore, 0);
}

TEST_F(Gems, TheStaminaGemsMustFitInTheBagBeforeTheInlay) {
  // Level-10 gems under a level-5 layout leave a surplus to be paid in stamina gems. Room for them
  // is checked before the holes change, so a refusal keeps the old gems.
  SetEveryHole("9006010");
  player().log.maxItemBagCount = 0;
  for (const char* filler : {"面包", "牛排", "烧鸡", "碎石头", "强化石"}) game.Give(filler, 1);
  EXPECT_FALSE(ApplyInlay(player(), PresetCode(Art::TianShan, 5), false));
  EXPECT_EQ(player().holelist(0)[0].id, "9006010");
  EXPECT_EQ(Bag().Count("九级体力宝石"), 0);
}

TEST_F(Gems, AMembersRecordIsShownWithoutControlsAndItsTagsStayText) {
  Player member;
  member.level = 200;
  member.nickName = "<color=red>x</color>";
  member.artstr = "天山";
  Canvas()["Other/Fix"].component<FixTab>().ViewGemAndHeart(member, false);
  EXPECT_TRUE(game.Find("ShowGem").shown());
  EXPECT_FALSE(game.Find(Cat(kPanel, "Sure")).shown());
  EXPECT_FALSE(game.Find(Cat(kPanel, "OneKeyGem")).shown());
  // PlainText strips working markup, so tags that are still readable afterwards were shown as text
  // and did not colour the name.
  EXPECT_THAT(PlainText(game.TextAt(Cat(kPanel, "Text2 (6)"))), HasSubstr("<color=red>x</color>[天山]"));
}

}  // namespace
}  // namespace biluo
