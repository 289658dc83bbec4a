/*
 * Tests what using an item from the partner's bag does: skill books, an item that works on the
 * sign-in record, the rename card and a speed item. The rules are reached directly through
 * CheckUseProp, which returns a refusal or nothing, and UseProp, which carries out the use. The
 * rename card and the speed item go through the window, since their effect depends on other
 * panels, on a fight or on a restart. Items count as spent only where the tests find them gone
 * from the bag.
 */
#include <gmock/gmock.h>

#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_item_use.h"
#include "game/partner/partner_window.h"
#include "partner_test.h"

namespace biluo {
namespace {

using ::testing::ElementsAre;

class PartnerItemUse : public PartnerTest {
 protected:
  // Fills the slots from the first one on, and the id "0" stands for a free slot. Slots beyond the
  // given list keep what they had.
  static void Skills(std::initializer_list<std::pair<const char*, int>> skills) {
    int slot = 0;
    for (const auto& [id, level] : skills) {
      partner().skilllist[slot].id = id;
      partner().skilllist[slot++].level = level;
    }
  }
  std::optional<Refusal> Check(const std::string& id) const {
    return CheckUseProp(bag(), partner(), player(), id, false);
  }
  // Goes straight to the use without asking Check, so a test that cares about refusals calls Check
  // first.
  void Use(const std::string& id) { UseProp(bag(), partner(), player(), id); }
};

TEST_F(PartnerItemUse, TheOnceOnlyBooksReplaceTheWeakestOtherSkillAtAnyLevel) {
  Give("62102", 1);
  Give("62103", 1);
  Skills({{"62103", 1}, {"0", 1}, {"62101", 5}, {"62101", 120}, {"62101", 3}});
  ASSERT_FALSE(Check("62102"));  // below the item's level
  Use("62102");
  EXPECT_EQ(partner().skilllist[1].id, "62102");  // the free slot is the weakest

  // The two once-only skills are at level 1, the lowest, but are passed over. Of the others, at 5,
  // 3 and 120, slot 3 is the weakest and takes the book, although slot 0 already has this skill.
  Skills({{"62102", 1}, {"62103", 1}, {"62101", 5}, {"62101", 3}, {"62101", 120}});
  Give("62102", 1);
  Use("62102");
  EXPECT_EQ(partner().skilllist[3].id, "62102");
  EXPECT_EQ(partner().skilllist[3].level, 1);
  EXPECT_EQ(partner().skilllist[1].id, "62103");
  EXPECT_EQ(Held("62102"), 0);
}

TEST_F(PartnerItemUse, TheSwordBookLearnsAtLevelOneInTheFirstFreeSlot) {
  partner().level = 30;
  Give("62101", 1);
  // Slot 1 is free but still carries level 20, so the level 1 found afterwards shows that learning
  // resets it. The same skill in slot 4 does not stop the book.
  Skills({{"62102", 3}, {"0", 20}, {"0", 1}, {"62103", 1}, {"62101", 2}});
  Use("62101");
  EXPECT_EQ(partner().skilllist[1].id, "62101");
  EXPECT_EQ(partner().skilllist[1].level, 1);
  EXPECT_EQ(partner().skilllist[2].id, "0");
}

// A sword book with no free slot is used up for nothing; an empty sign-in record, a missing and a locked stack refuse.
TEST_F(PartnerItemUse, ASwordBookIsUsedUpAlsoWithNoFreeSlotAndOnlyWhatCannotBeUsedIsRefused) {
  partner().level = 30;
  // The first book finds a free slot. The second is used once all five are taken, and goes without
  // changing a skill.
  Give("62101", 2);
  Use("62101");
  EXPECT_EQ(partner().skilllist[0].id, "62101");
  Skills({{"62101", 1}, {"62102", 1}, {"62103", 1}, {"62101", 1}, {"62101", 1}});
  ASSERT_FALSE(Check("62101"));
  Use("62101");
  EXPECT_EQ(Held("62101"), 0);
  EXPECT_EQ(partner().skilllist[1].id, "62102");

  Give("64103", 2);
  // With no sign-in there is nothing for the item to work on, so it is refused. With seven entries
  // one use removes a single one, here the third.
  player().log.signlist.clear();
  EXPECT_TRUE(Check("64103"));
  player().log.signlist = {"1", "2", "3", "4", "5", "6", "7"};
  ASSERT_FALSE(Check("64103"));
  Use("64103");
  EXPECT_THAT(player().log.signlist, ElementsAre("1", "2", "4", "5", "6", "7"));

  EXPECT_EQ(Check("99999")->text, "无效物品");
  Give("64101", 1);
  bag().itemlist.back().lockItem = true;
  EXPECT_EQ(Check("64101")->text, "请解锁物品再使用");
  // Two were given and one was used; the refused check took none.
  EXPECT_EQ(Held("64103"), 1);
}

// The partner follows the main character's name until a rename card gives it one of its own, which a refused name
// does not spend and which it then keeps, also when the window opens again and after a restart.
TEST_F(PartnerItemUse, TheRenameCardGivesThePartnerANameOfItsOwnThatItKeeps) {
  // Leaves the window and opens it again from the main bar, as the partner takes over the main
  // character's name on opening.
  const auto reopen = [this] {
    PartnerWindow::instance->MoveAside();
    game.Press("DownFunction/Partner");
  };
  player().nickName = "云中鹤";
  reopen();
  EXPECT_EQ(partner().nick, "云中鹤");

  Give("64104", 1);
  Press("DownFunction/Bag");
  Press("Bag/TopFunction/Prop");
  Press("Bag/PropGroup/Image_0/Icon");
  Press("ShowItem/Use");
  // The card borrows the panel for creating a role: it can be closed, the choice between boy and
  // girl is hidden and the button gets another label.
  ASSERT_TRUE(Shown("CreatRole"));
  EXPECT_TRUE(Shown("CreatRole/Close"));
  EXPECT_FALSE(Shown("CreatRole/Boy"));
  EXPECT_FALSE(Shown("CreatRole/Girl"));
  EXPECT_EQ(TextAt("CreatRole/Create/Text"), "更改昵称");
  EXPECT_EQ(Held("64104"), 1);
  // One character too few, one too many at eight, and one that is not allowed. Each must leave
  // both the card and the old name.
  const std::pair<const char*, const char*> refused[] = {
      {"", "昵称长度最少一个字符最多七个"}, {"一二三四五六七八", "昵称长度最少一个字符最多七个"}, {"月🌙", "表情符号"}};
  for (const auto& [name, why] : refused) {
    game.Type("Partner/CreatRole/InputField", name);
    Press("CreatRole/Create");
    // A refusal may appear as a tip or as a toast, so the last toast is read when no tip is open.
    EXPECT_THAT(Tip().empty() ? Toasts().back() : Tip(), HasSubstr(why)) << name;
    game.Dismiss();
    EXPECT_EQ(Held("64104"), 1) << name;
    EXPECT_EQ(partner().nick, "云中鹤") << name;
  }

  game.Type("Partner/CreatRole/InputField", "小青");
  Press("CreatRole/Create");
  EXPECT_FALSE(Shown("CreatRole"));
  EXPECT_EQ(Held("64104"), 0);
  EXPECT_THAT(TextAt("TopUI/Nick"), HasSubstr("小青"));
  // The same change and reopening as at the start, but now the partner has a name of its own and
  // must not follow.
  player().nickName = "云无涯";
  reopen();
  EXPECT_EQ(partner().nick, "小青");
  // After a restart the name can come only from what was saved.
  game.Stop();
  game.Start();
  game.Dismiss();
  game.Press("DownFunction/Partner");
  EXPECT_EQ(partner().nick, "小青");
  EXPECT_THAT(TextAt("TopUI/Nick"), HasSubstr("小青"));
}

TEST_F(PartnerItemUse, ASpeedItemRunsFromTheFightAndHoldsTheOtherItemsAndTheSavesUntilItEnds) {
  Give("63105", 1);  // ×100 for 3000 game seconds
  Give("64101", 1);
  Press("DownFunction/Bag");
  Press("Bag/TopFunction/Prop");
  Press("Bag/PropGroup/Image_0/Icon");
  Press("ShowItem/Use");
  EXPECT_EQ(Tip(), "该道具只能在战斗中使用");
  game.Dismiss();
  Press("ShowItem/Return");

  // Starts a real fight, since outside one the item was just refused.
  Press("DownFunction/Fight");
  Press("Fight/TopFunction/Normal");
  Press("NormalPanel/NormalItem0");
  Press("SelectNormalMonster/SelectMonster0/Battle");
  Press("Fighting/Bag");
  Press("Bag/TopFunction/Prop");
  Press("Bag/PropGroup/Image_0/Icon");
  Press("ShowItem/Use");
  EXPECT_EQ(TimeScale(), 100);
  EXPECT_EQ(Held("63105"), 0);
  EXPECT_FALSE(game.Find("Partner/Bag").active());
  // Saving is switched off while the speed runs and must be on again after it ends.
  EXPECT_FALSE(bag().save);

  Press("Fighting/Bag");
  Press("Bag/TopFunction/Prop");
  // The speed item is used up, so the first place now shows 64101, which is refused while the
  // effect lasts.
  Press("Bag/PropGroup/Image_0/Icon");
  Press("ShowItem/Use");
  EXPECT_EQ(Tip(), "同类道具正在生效中，请等待效果结束再尝试");
  game.Dismiss();
  Press("ShowItem/Return");
  Press("Fighting/Bag");

  // 3000 game seconds at ×100 last 30 real seconds: after 29 the effect still runs, after 31 it
  // has ended.
  game.Wait(29);
  EXPECT_TRUE(bag().speedIn);
  game.Wait(2);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(bag().speedIn);
  EXPECT_TRUE(bag().save);
  EXPECT_EQ(Held("64101"), 1);
}

}  // namespace
}  // namespace biluo
