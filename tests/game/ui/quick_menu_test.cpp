/*
 * Drives the draggable quick menu button and the entries of its panel: the button's place, the
 * screen width, saving, copying the log, meals, gem conversion, the food calculator and the drop
 * query. A test goes through Choose, which opens the panel by way of the button, or calls DragUI
 * directly where it needs a certain pointer path or argument. It then reads tips, texts, bag and
 * clipboard. A StepRecorder made just before the action shows which saves and tips came of it, and
 * in what order. The bag starts empty, so counts come from what the test gives.
 */
#include "engine/node_data.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/monster.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/ui/drag_ui.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class QuickMenu : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Bag().itemList.clear();
  }
  // Clears what an earlier step left open, then presses the button only if the panel is closed, so
  // several entries can be chosen in a row.
  void Choose(const std::string& entry) {
    game.Dismiss();
    if (!game.Find("DragPanel").active()) game.Press("DragUI");
    game.Press("DragPanel/" + entry);
  }
  // The lock is set on the bag's own entry, found by name after the giving.
  void GiveLocked(const std::string& name, int count) {
    game.Give(name, count);
    Bag().FindItem(name)->lockItem = true;
  }
};

// The place goes into the save with the next save: a drag saves nothing, and the save of a tap's menu comes before
// the tap's place is stored.
TEST_F(QuickMenu, ADraggedButtonOpensNothingAndIsFoundThereAfterTheNextSave) {
  DragUI& button = *DragUI::instance;
  StepRecorder steps(game);
  // Down, drag and up make a drag, which must not open the panel. The height of 5000 lies far off
  // the canvas: after the restart below, the button stands at 604.
  button.OnPointerDown(button.node().position());
  button.OnDrag({-100, 5000});
  button.OnPointerUp({-100, 5000});
  EXPECT_FALSE(game.Find("DragPanel").active());
  EXPECT_THAT(steps.all(), IsEmpty());
  EXPECT_EQ(player().log.draguiposition.x, -100);

  // Down and up at one point are a tap: it opens the panel, and the button's new place is stored
  // too.
  button.OnPointerDown({-50, 0});
  button.OnPointerUp({-50, 0});
  EXPECT_TRUE(game.Find("DragPanel").active());
  EXPECT_THAT(steps.all(), ElementsAre(Save()));
  EXPECT_EQ(player().log.draguiposition.x, -50);
  game.Start();  // with no save since the tap's
  EXPECT_EQ(game.Find("DragUI").position().x, -100);
  EXPECT_EQ(game.Find("DragUI").position().y, 604) << "it stays on the canvas";
}

TEST_F(QuickMenu, TheWidthSliderLaysTheScreenOutOnlyWhenLetGoAndTheButtonFollowsAnyNewWidth) {
  constexpr char kSlider[] = "DragPanel2/SetResolution/Slider";
  // Where an undragged button belongs, 52 inside the right edge: 398 on a canvas 900 wide, 445 on
  // one of 994.
  const auto home = [] { return CanvasWidth() / 2 - 52; };
  Choose("SetResolutionButton");
  game.Dismiss();
  // Moving the slider changes the number on its handle, while the canvas keeps its 720 until the
  // pointer goes up.
  game.Choose(kSlider, 900);
  EXPECT_EQ(CanvasWidth(), 720);
  EXPECT_EQ(game.TextAt(Cat(kSlider, "/Handle Slide Area/Handle/Text")), "900");
  game.Find(kSlider).data().pointer->up({});
  EXPECT_EQ(CanvasWidth(), 900);
  EXPECT_EQ(KeyValues().GetInt("Resolution2"), 900);
  EXPECT_EQ(game.Find("DragUI").position().x, home());
  game.Choose(kSlider, 800);
  // Leaving the panel applies the slider's value as well, with no pointer up sent.
  game.Press("DragPanel2/SetResolution/Return");
  EXPECT_EQ(CanvasWidth(), 800);

  // The width can also change without the slider: SetResolution takes it from the stored value.
  KeyValues().SetInt("Resolution2", 994);
  VivazEvud::SetResolution();
  EXPECT_EQ(game.Find("DragUI").position().x, home());

  // Dragged near the left side, it stays as near it.
  DragUI& button = *DragUI::instance;
  button.OnPointerDown(button.node().position());
  button.OnDrag({-400, 0});
  button.OnPointerUp({-400, 0});
  KeyValues().SetInt("Resolution2", 720);
  VivazEvud::SetResolution();
  // The distance to the left edge is kept. At width 994 that edge is at -497, so -400 is 97 away
  // from it; at 720 the edge is at -360 and the button comes to -263, again 97 away.
  EXPECT_EQ(game.Find("DragUI").position().x, -400 + (994 - 720) / 2);
  game.Start();
  EXPECT_EQ(game.Find("DragUI").position().x, -400 + (994 - 720) / 2);
}

TEST_F(QuickMenu, SaysSavedOnlyOfASaveThatWasWritten) {
  StepRecorder steps(game);
  // With saving switched off, the entry must neither save nor claim that it did.
  MainScreen().save = false;
  Choose("SaveGame");
  EXPECT_THAT(steps.all(), testing::IsEmpty());
  MainScreen().save = true;
  Choose("SaveGame");
  EXPECT_THAT(steps.all(), testing::ElementsAre(Save(), RollTip("保存完毕")));
}

TEST_F(QuickMenu, CopiesTheBattleLogAsItStandsAndAddsNothingToIt) {
  ShowRollTip("第一行");
  Choose("LogFightText");
  EXPECT_THAT(game.BattleLog(), HasSubstr("第一行\n"));
  // The log is read after the copying, so a line added to it by the copying itself would make the
  // two differ.
  EXPECT_EQ(CurrentDevice().Clipboard(), game.BattleLog());
}

TEST_F(QuickMenu, AMealTakesTheRichestUnlockedFoodThatFits) {
  const struct {
    float most;
    std::vector<std::pair<const char*, int>> food;
    float eaten;
  } cases[] = {{100'000, {{"面包", 5}, {"牛排", 2}}, 66'600},
               {115'200, {{"牛排", 1}, {"鱼香肉丝", 1}}, 115'200},  // two foods of one value
               {1'499, {{"鱼香肉丝", 9}}, 0},
               {3'000, {{"鱼香肉丝", 9}}, 3'000},
               {2'998, {{"鱼香肉丝", 9}}, 1'499}};
  // Energy starts at zero, so the whole maximum is open to the meal, and no meal goes above it: at
  // 3,000 it fills it exactly, at 2,998 it stops at 1,499, and at 1,499 nothing is eaten. The nine
  // locked burgers must be left in every case.
  for (const auto& meal : cases) {
    Bag().itemList.clear();
    GiveLocked("汉堡", 9);
    for (const auto& [name, count] : meal.food) game.Give(name, count);
    player().maxenergy = meal.most;
    player().energy = 0;
    EXPECT_EQ(DragUI::instance->QuickEatSure1(false), meal.eaten) << meal.most;
    EXPECT_EQ(game.Count("汉堡"), 9);
  }
}

TEST_F(QuickMenu, WithoutFoodTheMealIsEmptyAndFoodThatWentMeanwhileIsNotEaten) {
  player().energy = 0;
  Choose("QuickEat");
  EXPECT_EQ(game.Tip(), "没有食物或者食物已经上锁");
  game.Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "自动恢复精力完成");
  EXPECT_EQ(player().energy, 0);
  game.Dismiss();
  // Unasked, the empty meal is eaten at once, and told as over.
  StepRecorder steps(game);
  DragUI::instance->QuickEatSure1(false);
  EXPECT_THAT(steps.all(), ElementsAre(Save(), Tip("自动恢复精力完成")));
  game.Dismiss();

  game.Give("牛排", 1);
  Choose("QuickEat");
  // The food goes between the question and the answer, so the confirmed meal has to go by the bag
  // as it is then, not as it was when offered.
  Bag().Remove("牛排", 1);
  game.Press("@tip/Return");
  EXPECT_LT(player().energy, 100) << "the steak went while the player thought it over";
}

TEST_F(QuickMenu, AGemIsConvertedForATalismanOrNothingIsSpent) {
  // An id that is not in the bag has no entry to read a count from, so it counts as zero.
  const auto count = [](const char* id) { return Bag().FindItemById(id) ? Bag().FindItemById(id)->count : 0; };
  for (const auto& [from, to] : {std::pair{"9008003", "9010003"}, {"9018003", "9020003"}}) {
    Bag().itemList.clear();
    Bag().AddITEM(from, 2);
    // The lock does not keep a gem from being converted, though it does keep food from being
    // eaten.
    Bag().FindItemById(from)->lockItem = true;
    Choose("ChangeStone");
    game.Dismiss();
    game.Press("DragPanel2/ShopMan/Gem0");
    // Without a talisman the press must leave both gems in place.
    game.Press("DragPanel2/ChangeStone/Element3");
    EXPECT_EQ(count(from), 2);
    game.Give("属性转换符", 2);
    StepRecorder steps(game);
    game.Press("DragPanel2/ChangeStone/Element3");
    EXPECT_THAT(steps.all(), ElementsAre(RollTip("转换成功"))) << "the next save of the game holds it";
    EXPECT_EQ(count(to), 1);
    // This call must change nothing: the gem and the talisman that remain are those left by the
    // one conversion above, each down from two to one.
    DragUI::NewMethod(Bag().FindItemById(from), 6, false);
    EXPECT_EQ(count(from), 1);
    EXPECT_EQ(game.Count("属性转换符"), 1);
    game.Press("DragPanel2/ChangeStone/Return");
  }
}

TEST_F(QuickMenu, TheCalculatorKeepsLockedFoodApart) {
  // One food on each side of the lock gives two different sums, 72 and 144, so a mix-up would
  // show; the total is their 216.
  GiveLocked("面包", 1);
  game.Give("汉堡", 1);
  player().speBattleCry = 40;
  Choose("FightScore");
  const std::string text = game.TextAt("DragPanel/FsPanle/Text");
  EXPECT_THAT(text,
              HasSubstr("\n上锁食物总魂魄：72\n非上锁食物总魂魄：144\n全部食物总魂魄：216\n上锁食物总战功：5040"));
}

TEST_F(QuickMenu, TheQueryListsAGroupOfDropsOnceAndSkipsWhatIsNoItem) {
  const auto id = [](const char* name) { return UIManager::GetItem(name, 0)->id; };
  Monster monster;
  monster.nickName = "山贼";
  // Bread and steak share the group of food, which is listed once with the rate of its first
  // entry, 12500 shown as 1.25%; the steak's 7 does not appear. The empty entry and the id 1 name
  // no item and leave no trace.
  monster.droplist = {id("面包") + "*12500", "", "1*5", id("牛排") + "*7", id("龙鳞") + "*9"};
  DragUI::instance->QueryMonster(&monster);
  EXPECT_THAT(game.TextAt("DragPanel2/QueryDrop/Text"),
              testing::ContainsRegex("^山贼:\n掉落：食物1.25 ?%、\n龙鳞\n攻击:"));

  game.Type("DragPanel2/QueryDrop/InputField", "查无此怪");
  game.Press("DragPanel2/QueryDrop/Search");
  EXPECT_EQ(game.Tip(), "没有这个怪物");
}

}  // namespace
}  // namespace biluo
