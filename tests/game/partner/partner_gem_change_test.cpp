/*
 * Tests the conversion of attack, defence and life gems into another of these kinds at the same
 * level, for one gem and one charm each time. The window tests use the charm from the bag, pick a
 * gem in the list, press a target kind and confirm the question, and then compare the bag with
 * what should be left. The rules behind the panel are also called directly, through
 * CheckConvertGem and ConvertibleGems.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_gem_change.h"
#include "partner_test.h"

namespace biluo {
namespace {

using ::testing::Contains;

constexpr char kCharm[] = "70201";

class PartnerGemChange : public PartnerTest {
 protected:
  void Press(const std::string& path) { game.Press("Partner/" + path); }
  std::string TextAt(const std::string& path) const { return PlainText(game.TextAt("Partner/" + path)); }
  bool Shown(const std::string& path) const { return game.Find("Partner/" + path).active(); }
  // The index starts at 0 and is not padded, so the thirtieth entry is "Button (29)".
  static std::string ListButton(int index) { return Cat("OtherPanel/GemChange/SelectPanel/Button (", index, ")"); }
  // Uses the charm, the only item of the bag's item tab.
  void OpenWithCharm() {
    Press("DownFunction/Bag");
    Press("Bag/TopFunction/Prop");
    Press("Bag/PropGroup/Image_0/Icon");
    Press("ShowItem/Use");
  }
  // Appends a stack of its own even when the bag already has that gem, which lets a test fill the
  // list entry by entry. The id must be in the item table, as the result of the lookup is
  // dereferenced.
  static void Push(const std::string& id) {
    Item2 stack = *Tables().GetItem(id);
    stack.count = 1;
    bag().itemlist.push_back(stack);
  }
};

TEST_F(PartnerGemChange, EachConfirmationTakesOneGemAndOneCharmUntilTheGemsRunOut) {
  Give("90101", 3);
  // As many charms as gems, so both run out with the third conversion.
  Give(kCharm, 3);
  OpenWithCharm();
  ASSERT_TRUE(Shown("OtherPanel/GemChange"));
  EXPECT_EQ(Held(kCharm), 3);  // opening takes no charm
  EXPECT_EQ(TextAt("OtherPanel/GemChange/Text"), "请选择要转换的宝石");
  EXPECT_EQ(TextAt(ListButton(0) + "/Text"), "1级攻击宝石");
  EXPECT_FALSE(Shown(ListButton(1)));

  Press(ListButton(0));
  EXPECT_FALSE(Shown("OtherPanel/GemChange/SelectPanel"));
  EXPECT_EQ(TextAt("OtherPanel/GemChange/Text"), "点击转换可转换为对应的宝石\n并消耗一张宝石转换符");
  // The gem's own kind is no target, so its button is hidden and the other two remain.
  EXPECT_FALSE(Shown("OtherPanel/GemChange/Attack"));
  EXPECT_EQ(TextAt("OtherPanel/GemChange/Defence/Text"), "攻击宝石转换为防御宝石");
  EXPECT_EQ(TextAt("OtherPanel/GemChange/HP/Text"), "攻击宝石转换为生命宝石");

  // The gem is picked once: the panel keeps it selected after each conversion, so the loop only
  // presses the target and confirms.
  for (int conversion = 1; conversion <= 3; ++conversion) {
    Press("OtherPanel/GemChange/Defence");
    ASSERT_EQ(Tip(), "是否将1级攻击宝石转换为1级防御宝石") << conversion;
    game.Press("@tip/Return");
  }
  EXPECT_EQ(Held("90101"), 0);
  EXPECT_EQ(Held("90201"), 3);
  EXPECT_EQ(Held(kCharm), 0);
  EXPECT_THAT(Toasts(), Contains("转换成功"));
  EXPECT_EQ(player().bagLoad, PackItems(bag().itemlist));  // saved

  // With a charm in the bag again, the missing gem is the only possible reason to refuse, and the
  // charm must not be spent.
  Give(kCharm, 1);
  Press("OtherPanel/GemChange/HP");
  game.Press("@tip/Return");
  EXPECT_EQ(Tip(), "背包中已经没有此宝石");
  EXPECT_EQ(Held(kCharm), 1);
  EXPECT_EQ(Held("90301"), 0);

  game.Dismiss();
  Press("OtherPanel/GemChange/Return");
  EXPECT_FALSE(Shown("OtherPanel/GemChange"));
  EXPECT_TRUE(Shown("Bag"));
}

TEST_F(PartnerGemChange, RefusesWithoutACharmAndIntoAGemThatTheTableLacks) {
  Give("90202", 1);
  // The gem is there and only the charm is missing. The text is compared with its colour tags,
  // since no PlainText is applied.
  EXPECT_EQ(CheckConvertGem(bag(), "90202", "90102")->text, "转换宝石需要消耗一张<color=red>宝石转换符</color>");

  // Taken out of the table before the panel opens, so the life target of the level 2 defence gem
  // does not exist.
  std::erase_if(Tables().itemlist, [](const Item2& item) { return item.id == "90302"; });
  Give(kCharm, 1);
  OpenWithCharm();
  Press(ListButton(0));
  EXPECT_EQ(TextAt("OtherPanel/GemChange/Attack/Text"), "防御宝石转换为攻击宝石");
  EXPECT_FALSE(Shown("OtherPanel/GemChange/Defence"));
  // The button is still offered, but the press refuses at once instead of asking, and neither gem
  // nor charm is taken.
  Press("OtherPanel/GemChange/HP");
  EXPECT_EQ(Tip(), "没有可以转换成的宝石");
  EXPECT_EQ(Held("90202"), 1);
  EXPECT_EQ(Held(kCharm), 1);
  EXPECT_TRUE(CheckConvertGem(bag(), "90202", "90302"));
}

TEST_F(PartnerGemChange, ListsOnlyTheFirstThirtyAttackDefenceAndLifeGemsInBagOrder) {
  Give(kCharm, 1);
  Push("90701");  // the all-points kind does not convert
  // The ids are built from kind and level, such as 901 * 100 + 1 = 90101. This makes 27 gems, and
  // the four below bring them to 31, one more than the list takes. 90104 therefore drops out and
  // 90103 is the last.
  for (const int kind : {901, 902, 903}) {
    for (int level = 1; level <= 9; ++level) Push(Cat(kind * 100 + level));
  }
  for (const char* more : {"90101", "90102", "90103", "90104"}) Push(more);
  GetBagItem(bag(), "90101")->smallType = "攻击";  // as the first gems were saved
  const std::vector<Item2> listed = ConvertibleGems(bag());
  ASSERT_EQ(listed.size(), 30U);
  EXPECT_EQ(listed.front().id, "90101");
  EXPECT_EQ(listed.back().id, "90103");

  OpenWithCharm();
  EXPECT_EQ(TextAt(ListButton(0) + "/Text"), "1级攻击宝石");
  // Entry 29 is the thirtieth, the second 90103, which matches the end of the list above.
  EXPECT_EQ(TextAt(ListButton(29) + "/Text"), "3级攻击宝石");
  EXPECT_TRUE(Shown(ListButton(29)));
}

}  // namespace
}  // namespace biluo
