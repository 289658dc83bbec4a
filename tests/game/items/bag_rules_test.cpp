// The bag as a rule sees it, without a screen.
#include "game/core/item_factory.h"
#include "game/core/rule_test.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// Gives the tests a short name for the one bag that Bag() returns. State put into it from outside,
// such as an observer or a recycling callback, is therefore taken out again by the test that put
// it there.
class BagRulesTest : public RuleTest {
 protected:
  static Knapsack& bag() { return Bag(); }
};

TEST_F(BagRulesTest, TheBagKeepsWhyEachStackChangedUntilTheSave) {
  constexpr int kFound = 42, kSpent = 7, kBought = 9;
  ASSERT_TRUE(bag().Give({NewItem("龙鳞"), 3, kFound}));
  const ItemPtr scales = bag().FindItem("龙鳞");
  EXPECT_EQ(bag().ChangeReason(*scales), kFound);
  EXPECT_FALSE(bag().ChangedSinceSave()) << "a bag new to the save has every stack to write";

  // Saving forgets the reasons. From here ChangedSinceSave returns a callable that answers for one
  // stack; before the first save, and again after Clear, it returns an empty one, which must not
  // be called.
  bag().Saved();
  EXPECT_EQ(bag().ChangeReason(*scales), std::nullopt);
  EXPECT_FALSE(bag().ChangedSinceSave()(*scales));
  ASSERT_TRUE(bag().Take("龙鳞", 1, kSpent));
  EXPECT_EQ(bag().ChangeReason(*scales), kSpent);

  // One exchange marks both sides with its reason, the stack that pays and the stack that is
  // received.
  bag().Apply({.pay = {{"龙鳞", 1}}, .get = {{"龙血石", 1}}, .reason = kBought});
  EXPECT_EQ(bag().ChangeReason(*scales), kBought);
  EXPECT_EQ(bag().ChangeReason(*bag().FindItem("龙血石")), kBought);
  EXPECT_TRUE(bag().ChangedSinceSave()(*scales));

  // Of the 3 scales one was taken and one paid, so 1 is left. Asking for 2 is refused whole,
  // without taking the one that is there.
  EXPECT_FALSE(bag().Take("龙鳞", 2)) << "more than is held";
  EXPECT_EQ(bag().Count("龙鳞"), 1);
  bag().Clear();
  EXPECT_FALSE(bag().ChangedSinceSave());
}

TEST_F(BagRulesTest, AnEmptiedStackIsToldAndAFullBagRunsTheRecyclingRegistered) {
  int emptied = 0, recycled = 0;
  const int observer = bag().Observe({.stackEmptied = [&] { ++emptied; }});
  bag().Give({NewItem("龙鳞"), 2});
  bag().Take("龙鳞", 1);
  EXPECT_EQ(emptied, 0);
  bag().Take("龙鳞", 1);
  EXPECT_EQ(emptied, 1);
  // The observer holds a reference to a local counter, so it must go before the test ends. The
  // stack emptied next leaves the count at 1.
  bag().Unobserve(observer);
  bag().Give({NewItem("龙鳞"), 1});
  bag().Take("龙鳞", 1);
  EXPECT_EQ(emptied, 1);

  player().log.maxItemBagCount = 1;
  bag().Give({NewItem("龙鳞"), 1});
  EXPECT_TRUE(bag().Give({NewItem("龙血石"), 1})) << "a full bag without recycling still overflows";
  // The callback makes room itself, by emptying a stack. It runs only when a new stack needs a
  // place: more scales join their own stack and leave the counter at 0.
  bag().SetFullBagRecycling({.stacks = [&] {
    ++recycled;
    bag().Take("龙血石", 1);
  }});
  bag().Give({NewItem("龙鳞"), 1});
  EXPECT_EQ(recycled, 0) << "a stack held takes no new place";
  EXPECT_TRUE(bag().Give({NewItem("空冥石"), 1}));
  EXPECT_EQ(recycled, 1);
  EXPECT_EQ(bag().Count("龙血石"), 0);
  // Unhooks the callback, which refers to the local counter.
  bag().SetFullBagRecycling({});
}

}  // namespace
}  // namespace biluo
