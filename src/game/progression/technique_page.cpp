// The technique list of the role window, and the view in which one technique is raised.
#include "game/progression/technique_page.h"

#include <optional>

#include "engine/component.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/base_player.h"
#include "game/core/role_page.h"
#include "game/progression/attributes.h"
#include "game/progression/sect.h"
#include "game/progression/skill_page.h"
#include "game/progression/techniques.h"
#include "game/ui/ui_manager.h"

namespace biluo {
namespace {

// The numbers are also the names of the step buttons on the page.
constexpr int kSteps[] = {1, 10, 100};
// The technique level above which, and the player level below which, a 阴阳 technique cannot be
// raised. Level 4096 itself still passes.
constexpr float kYinYangGate = 4096, kPlayerLevelPastGate = 350;

// Shows the price stored in the technique's `exp` and `gold`, so PriceNextLevel has to run before
// it.
std::string CostText(const BasePlayer& player, const Heart& technique) {
  constexpr std::string_view kGap = "     ";
  return Cat("学习等级:", ToInt(technique.learnLevel), kGap, "当前等级:", ToInt(technique.currentLevel), kGap,
             "最高等级:", ToInt(technique.maxLevel), "\n拥有经验:", ConvertNum2(player.exp), kGap,
             "需要经验:", ConvertNum2(technique.exp), "\n拥有金币:", ConvertNum2(player.gold), kGap,
             "需要金币:", ConvertNum2(technique.gold));
}

// A press of several levels uses up what is left of this second's clicks.
bool SpendClick(int levels) {
  // The counter may drop to -1 before presses are refused: with 0 left, one more single press
  // passes. A press of several levels sets it to -1 at once, so the next press is refused until
  // the counter is refilled.
  int& budget = MainScreen().limitlvskill;
  if (budget < 0) {
    ShowTip("点击过快").KeepOpenOnTap();
    return false;
  }
  budget = levels > 1 ? -1 : budget - 1;
  return true;
}

// Holds the number of the technique on view and the size of a step. Choosing a technique in the
// list stores its number, and the level-up button then works on that number with the chosen step.
class TechniquePage : public Component, public Singleton<TechniquePage> {
 public:
  // Each page is wired when it is first opened or looked into.
  void Wire() {
    node()["../TheHeart"].WhenMade([this] {
      for (int number = 1; number <= BasePlayer::kHeartCount; ++number) {
        const Heart& technique = CurrentBasePlayer().heart(number);
        // The list's nodes count from 0, the techniques from 1.
        const Button entry = node().button(Cat("../TheHeart/HeartItem (", number - 1, ")"));
        entry.text("Seal").Set(Substring(technique.nickName, 0, 1));
        entry.text("Introduce").Set(technique.introduce);
        // Captures the number, so each press looks the technique up again in the current player.
        entry.OnClick([this, number] { ShowHeart(number); });
      }
    });
    node().WhenMade([this] {
      for (const int step : kSteps) node().button(Cat(step)).OnClick([this, step] { ChooseStep(step); });
      // Marks the single step as selected, to match the initial value of `lvv`.
      ChooseStep(1);
      node().button("Learn").OnClick([this] { PressLevelUp(); });
      node().button("Return").OnClick([] { ShowRolePage(CurrentPlayer(), "TheHeart"); });
    });
  }

 private:
  void ChooseStep(int levels) {
    lvv = levels;
    for (const int step : kSteps) node()[Cat(step)].SetSelected(step == lvv);
  }

  void ShowHeart(int number) {
    heart = number;
    Heart& technique = CurrentBasePlayer().heart(number);
    node().text("Learn").Set(technique.use ? "升级" : "学习");
    if (!technique.use) {
      ShowTip(kTechniqueNotLearned);
      return;
    }
    // Must come before the cost text, which reads the price that this stores.
    PriceNextLevel(technique);
    node().text("Name").Set(technique.nickName);
    node().text("Introduce").Set(technique.introduce);
    node().text("Information").Set(CostText(CurrentBasePlayer(), technique));
    int place = 0;
    for (const Skill* skill : technique.skills()) {
      const Button button = node().button(Cat("Skill", ++place));
      button.text("Text").Set(skill->nickName);
      button.text("Level").Set(skill->use ? Cat(skill->level, "级") : "未习得");
      // A copy of the skill goes into the handler. Without a slot the detail view offers no equip
      // button.
      button.OnClick([shown = *skill] { SkillPage::instance->ShowSkill(shown, std::nullopt); });
    }
    node().Show();
  }

  void PressLevelUp() {
    Heart& technique = CurrentBasePlayer().heart(heart);
    // Tested before SpendClick, so a refusal here uses up no click.
    if (Contains(technique.nickName, "阴阳") && technique.currentLevel > kYinYangGate &&
        CurrentBasePlayer().level < kPlayerLevelPastGate) {
      ShowTip("角色等级需要达到350才能继续升级此心法");
      return;
    }
    if (!SpendClick(lvv)) return;

    // A refused step says why, but not in a press of many steps, which is quiet until it has saved and then tells the
    // level that it reached.
    const bool many = lvv > 1;
    std::string reached;
    {
      // An optional, so that a single press has no batch and its tips stay visible. The end of the
      // block destroys the batch, which is why the final tip stands after it.
      std::optional<QuietBatch> quiet;
      if (many) quiet.emplace(QuietBatch::kTipsOnly);
      // Each step checks and pays for itself, and the first refusal ends the loop. With a step of
      // 10 and gold for 4 levels, four are gained and paid.
      for (int step = 0; step < lvv && LevelUpTechnique(technique); ++step) {
      }
      reached = Cat(technique.nickName, "已经提升至", ToInt(technique.currentLevel), "级");
      ShowRollTip(reached);
      // Draws the page again with the new level and the price of the one after it.
      ShowHeart(heart);
      // Once after the whole press is enough, as the steps themselves do not need the totals.
      CalculateBaseAttribute(CurrentPlayer());
      RedrawTopBar(true);
      SaveGame();
    }
    // Repeats the text from inside the block, where the batch kept it from being seen.
    if (many) ShowRollTip(reached);
  }

  int heart = 1;  // the number of the technique shown
  int lvv = 1;    // levels for one press
};

}  // namespace

REGISTER_COMPONENT(TechniquePage);

// Both page instances must exist by now, since each is used at once.
void InitTechniquePages(bool clear) {
  TechniquePage::instance->Wire();
  SkillPage::instance->Wire();
  if (clear) ResetSkill(CurrentBasePlayer());
}

}  // namespace biluo
