/*
 * Wires the rows of the settings to two places: the character's record, for what is saved with it,
 * and the key-value store for the rest. Register comes first: it puts the stored values into the
 * controls and attaches the listeners that write changes back. Open then brings the width, the log
 * length and the saved switches in line with what is stored. SettingField and RemakeToggle let
 * other code, such as remaking, read the controls directly.
 */
#include "game/cave/settings_tab.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/cave/remaking.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/core/typed_count.h"

namespace biluo {
namespace {

constexpr std::string_view kRows = "Set/Viewport/Content";
constexpr char kWidthKey[] = "Resolution2";
constexpr int kNarrowest = 650, kWidest = 1000;
constexpr int kFewestLogLines = 30, kMostLogLines = 512;
constexpr float kLevelOfTheLastMapFilter = 280;

// Each row's name is also its key in the store. Those who use them read the controls.
constexpr const char* kStoredSwitches[] = {"AddALLCount", "AutoEjectRefreshBoss", "AutoEjectRefreshCopy",
                                           "AutoEjectRefreshFam"};
constexpr const char* kStoredCounts[] = {"AutoReply", "MakeEquipment", "ReMakeEquipment"};
constexpr char kRemakeFilterKey[] = "RemakeFilter";  // one bit for each toggle

ScreenWidthApplier applyScreenWidth = nullptr;

void SetWidth(const InputField& input) {
  const int width = TypedCount(input);
  // A width out of range is refused, not moved to the nearest bound: 649 resets the field to 720
  // and returns before the store is written, while 650 and 1000 are taken.
  if (width < kNarrowest || width > kWidest) return input.Set("720");
  // Stored first, because the applier lays the screen out at the stored width.
  KeyValues().SetInt(kWidthKey, width);
  if (applyScreenWidth) applyScreenWidth();
  ShowRollTip(Cat("设置成功当前分辨率为", input.value(), "\n可在洞府>设置中调整"));
}

void SetLogLength(const InputField& input) {
  const int lines = TypedCount(input, kFewestLogLines, kMostLogLines);
  CurrentBasePlayer().log.maxlogcount = lines;
  // Writes back the count in use, which can differ from what was typed.
  input.Set(Cat(lines));
  ShowRollTip("设置成功");
  ShowRollTip(Cat("战斗记录最多将显示", lines, "条"));
  SaveGame();
}

void SetRealmOrder(bool highestFirst) {
  CurrentBasePlayer().log.famup = highestFirst;
  ShowRollTip("设置成功");
  ShowRollTip("秘境地图按等级降序排列");
  SaveGame();
}

void SetMapFilter(bool on) {
  BasePlayer& player = CurrentBasePlayer();
  // Needed just for the tip; the record keeps the switch alone. Level 100 gives 75, level 20 gives
  // 0, and from 280 on it stays at 255.
  const int lowest = player.level >= kLevelOfTheLastMapFilter ? 255 : ToInt(std::clamp(player.level - 25, 0.f, 300.f));
  ShowRollTip("设置成功");
  ShowRollTip(on ? Cat("普通关卡将不显示", lowest, "级以下的地图") : "普通关卡将显示所有可挑战地图");
  player.log.mapfilter = on;
}

void AutoUseYB(bool on) {
  ShowRollTip("设置成功");
  ShowRollTip(Cat("得到的元宝票", on ? "" : "不", "会自动使用"));
  CurrentBasePlayer().log.autoyb = on;
  SaveGame();
}

// The switches that are saved with the character, each with its value.
std::array<std::pair<Toggle, bool>, 5> SavedSwitches(const Node& rows) {
  // The values are copied into the array, so a listener that writes the record while Open walks it
  // does not alter the later entries.
  const BasePlayer& player = CurrentBasePlayer();
  return {{{rows.toggle("Filter/Toggle"), player.log.mapfilter},
           {rows.toggle("LogSwitch/Toggle"), player.xo.log},
           {rows.toggle("SVIP/Toggle"), player.xo.suona},
           {rows.toggle("AutoUseYB/Toggle"), player.log.autoyb},
           {rows.toggle("Fam/Toggle"), player.log.famup}}};
}

}  // namespace

void SetScreenWidthApplier(ScreenWidthApplier apply) { applyScreenWidth = apply; }

void SettingsTab::Register() {
  const Node rows = cave_.node()[kRows];
  const InputField width = rows.input("SetResolution/InputField"), lines = rows.input("LogCount/InputField");
  width.OnChange([width](const std::string&) { SetWidth(width); });
  lines.OnChange([lines](const std::string&) { SetLogLength(lines); });

  // Done before the listeners are attached, so that filling the controls announces and saves
  // nothing.
  for (const auto& [toggle, on] : SavedSwitches(rows)) toggle.Set(on);
  rows.toggle("Fam/Toggle").OnChange(SetRealmOrder);
  rows.toggle("Filter/Toggle").OnChange(SetMapFilter);
  rows.toggle("LogSwitch/Toggle").OnChange([this](bool on) { SetLogSwitch(on); });
  rows.toggle("SVIP/Toggle").OnChange([this](bool on) { SetSVIP(on); });
  rows.toggle("AutoUseYB/Toggle").OnChange(AutoUseYB);

  for (const char* key : kStoredSwitches) {
    const Toggle toggle = rows[key].toggle("Toggle");
    // Only a stored 1 switches it on.
    toggle.Set(KeyValues().GetInt(key) == 1);
    toggle.OnChange([key](bool on) { KeyValues().SetInt(key, on ? 1 : 0); });
  }
  for (const char* key : kStoredCounts) {
    const InputField input = rows[key].input("InputField");
    // Kept as typed, without a range check here; remaking turns its field into a number when it
    // reads it.
    input.Set(KeyValues().GetString(key));
    input.OnChange([key](const std::string& typed) { KeyValues().SetString(key, typed); });
  }
  RegisterRemakeFilter();
}

void SettingsTab::Open() {
  ++openings_;
  ShowTip("这里的选项都是系统根据条件自动调用，请谨慎选择...");
  const Node rows = cave_.node()[kRows];
  rows.input("SetResolution/InputField").Set(KeyValues().GetString(kWidthKey, "540-960"));
  rows.input("LogCount/InputField").Set(Cat(CurrentBasePlayer().log.maxlogcount));
  for (const auto& [toggle, on] : SavedSwitches(rows)) {
    if (toggle.isOn() != on) toggle.Change(on);
  }
}

void SettingsTab::SetLogSwitch(bool on) {
  ConfirmSetting(on ? "设置成功，签到日志会完全显示" : "设置成功，签到日志会简化描述");
  CurrentBasePlayer().xo.log = on;
  SaveGame();
}

void SettingsTab::SetSVIP(bool on) {
  ConfirmSetting(
      on ? "设置成功，冠名大佬上线会广播"
         : "设置成功，已经屏蔽冠名大佬上线的广播\n这个屏蔽是双向的，如果自己也是冠名大佬，则其他玩家也不会收到自己的上线广播");
  CurrentBasePlayer().xo.suona = on;
  SaveGame();
}

// The first visit of a run is quiet.
void SettingsTab::ConfirmSetting(const std::string& text) {
  // The first Open makes openings_ 1 and this return leaves it there, so the whole first visit
  // stays quiet. The second makes it 2, and from then on it only grows, so confirmations keep
  // showing.
  if (openings_ == 1) return;
  ++openings_;
  ShowTipALL(text);
}

InputField SettingField(const Node& cave, std::string_view row) { return cave[kRows][row].input("InputField"); }

Toggle RemakeToggle(const Node& cave, int number) {
  return cave[kRows].toggle(Cat("ReMakeEquipment/RemakeToggle (", number, ")"));
}

void SettingsTab::RegisterRemakeFilter() const {
  // Bits 0 to 20 are the attributes, 21 the filter switch and 22 select-all: attribute 5 with the
  // filter on is 32 + 2097152 = 2097184. Reordering the attributes would change what a stored
  // value means.
  const int stored = KeyValues().GetInt(kRemakeFilterKey);
  for (int number = 0; number <= kRemakeSelectAll; ++number) {
    const Toggle toggle = RemakeToggle(cave_.node(), number);
    if (HasIndex(kRemakeAttributes, number)) toggle.text("Text").Set(kRemakeAttributes[number].label);
    toggle.Set((stored >> number & 1) != 0);
    toggle.OnChange([this, number](bool on) {
      // Comes before the bits are gathered, so that they include the toggles it has just set.
      if (number == kRemakeSelectAll) SelectAll(on);
      int bits = 0;
      for (int bit = 0; bit <= kRemakeSelectAll; ++bit) bits |= RemakeToggle(cave_.node(), bit).isOn() << bit;
      KeyValues().SetInt(kRemakeFilterKey, bits);
    });
  }
}

// Leaves the filter switch as it is, so ticking all attributes does not turn filtering on.
void SettingsTab::SelectAll(bool on) const {
  for (int number = 0; number < SizeOf(kRemakeAttributes); ++number) RemakeToggle(cave_.node(), number).Set(on);
}

}  // namespace biluo
