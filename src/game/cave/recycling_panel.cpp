// The two recycling rows of the Make tab.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/other.h"
#include "game/cave/recycling.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

// A dropdown's option counts from 0 while levels and stars count from 1, so option 4 is level 5.
// The character's log keeps the option, and the code that recycles adds the 1.
constexpr std::string_view kGemChoice = "Make/ClearGemstone/Dropdown";
constexpr std::string_view kStarChoice = "Make/ClearEquipment/Dropdown";

// "1<unit>" to "<numbered><unit>", then the named levels, each in the colour of its level.
std::vector<std::string> LevelOptions(int numbered, std::string_view unit, std::vector<std::string> named = {}) {
  std::vector<std::string> options;
  // With 9 numbered and 3 named levels this runs to 12: level 9 is still numbered, level 10 takes
  // named[0] and level 12 named[2].
  for (int level = 1; level <= numbered + SizeOf(named); ++level) {
    const std::string name = level <= numbered ? Cat(level, unit) : named[level - numbered - 1];
    options.push_back(GetQualityColor(false, static_cast<float>(level), name));
  }
  return options;
}

void SetAutoClearGems(int option) {
  ShowRollTip("设置成功");
  CurrentBasePlayer().log.clearGems = option;
}

void SetAutoClearEquipment(int option) {
  ShowRollTip("设置成功");
  ShowRollTip(Cat("背包满时将自动清理", option + 1, "星以下的装备"));
  CurrentBasePlayer().log.clearEquipment = option;
}

// Confirms it like the player's own choice when another option was showing. A stored value that is no option stays.
void ShowChoice(const Dropdown& dropdown, int option) {
  // Without the comparison, each call would repeat the tips of a choice that has not changed.
  if (dropdown.value() != option && HasIndex(dropdown.options(), option)) dropdown.Change(option);
}

}  // namespace

void Other::RegisterRecycling() {
  const Dropdown gems = node().dropdown(kGemChoice), stars = node().dropdown(kStarChoice);
  gems.SetOptions(LevelOptions(kHighestPlainGemLevel, "级宝石", {"洪荒宝石", "混沌宝石", "鸿蒙宝石"}));
  // Set comes after SetOptions, since the stored option is an index into them, and before
  // OnChange, so that restoring it shows no tip.
  gems.Set(CurrentBasePlayer().log.clearGems);
  gems.OnChange(SetAutoClearGems);
  stars.SetOptions(LevelOptions(kMostStars, "星装备"));
  stars.Set(CurrentBasePlayer().log.clearEquipment);
  stars.OnChange(SetAutoClearEquipment);

  node().button("Make/ClearGemstone").OnClick([this] { ClearGems(false); });
  node().button("Make/ClearGemstone/OneGem").OnClick([this] {
    ComposeGemsUpTo(GetDropLV(CurrentBasePlayer().log.clearGems + 1));
  });
  node().button("Make/ClearEquipment").OnClick([this] {
    ClearEquipment(false);
    // RecycleGems saves by itself, RecycleEquipment does not.
    SaveGame();
  });
}

void Other::ShowRecyclingChoices() const {
  ShowChoice(node().dropdown(kGemChoice), CurrentBasePlayer().log.clearGems);
  ShowChoice(node().dropdown(kStarChoice), CurrentBasePlayer().log.clearEquipment);
}

// The level chosen in the gem dropdown, or the fallback while it has no options. ClearGems passes
// -1, for which RecycleGems collects no grade; composing falls back on the stored level instead.
int Other::GetDropLV(int fallback) const {
  const Dropdown gems = node().dropdown(kGemChoice);
  return gems.options().empty() ? fallback : gems.value() + 1;
}

void Other::ClearGems(bool automatic) {
  RecycleGems(automatic ? CurrentBasePlayer().log.clearGems + 1 : GetDropLV(-1));
}

void Other::ClearEquipment(bool automatic) {
  // Option 2 sells the pieces of 1, 2 and 3 stars.
  RecycleEquipment((automatic ? CurrentBasePlayer().log.clearEquipment : node().dropdown(kStarChoice).value()) + 1);
}

}  // namespace biluo
