// The gem panel "ShowGem": a player's set gems, and the layouts that the one-key inlay offers in their place.
#include <array>

#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/side/fix_tab.h"
#include "game/side/gem_presets.h"

namespace biluo {
namespace {

constexpr float kLowestViewedLevel = 31;
constexpr char kExplanation[] =
    "当身上的宝石价值超过目标价值时，会<color=red>收取一定费用</color>，剩余部分会<color=red>转化</color>成9级体力宝石放在"
    "背包内。建议把包里的宝石回收/分解后得到宝石积分再进行一键镶嵌，不然会产生手续费\n<color=red>宝石积分不能超过20亿</"
    "color>";

// For a slot whose piece names none, as an empty slot.
constexpr const char* kSlotWords[] = {"戒指", "护符", "武器", "项链", "裤子", "衣服",
                                      "头盔", "鞋子", "时装", "坐骑", "法宝", "暗器"};

Node Panel() { return Canvas()["ShowGem"]; }

// In its quality's colour, shortened to fit its column. A member's record comes from the backend, so no tag in a name
// takes effect.
std::string GemLine(const Item& gem) {
  // An empty hole still takes a line, or the gems below it would move up beside the wrong slot's
  // word.
  if (gem.nickName.empty()) return "\n";
  const std::string name = Replace(gem.nickName, "宝石", "石");
  return Cat(GetColor(ToInt(gem.quality), gem.nickName), Literal(name), "</color>\n");
}

// The panel's own columns start at "Text2 (0)", those of the preview under "Show" at "Text2 (1)".
void ShowColumns(const Node& panel, int firstText, const std::array<std::string, kHolesPerSlot>& columns) {
  for (int hole = 0; hole < kHolesPerSlot; ++hole) panel.text(Cat("Text2 (", firstText + hole, ")")).Set(columns[hole]);
}

}  // namespace

// All three controls act on the current player's gems, whoever is being viewed, so they belong
// hidden while another player's are shown.
void FixTab::Showgem(bool shown) {
  for (const char* control : {"Introduce", "Sure", "OneKeyGem"}) Panel()[control].SetActive(shown);
}

// Builds the slot words and one text for each hole position, all with a line per slot so that they
// read across as a table. It also ends a preview: the "Show" node is hidden, the skills return and
// the Sure button goes back to removing gems.
void FixTab::ViewGemAndHeart(const BasePlayer& viewed, bool controls) {
  Showgem(controls);
  if (viewed.level < kLowestViewedLevel) return void(ShowTip("大于31级才可以查看"));
  const Node panel = Panel();
  std::string slots;
  std::array<std::string, kHolesPerSlot> columns;
  for (int slot = 0; slot < kGemSlots; ++slot) {
    const std::string& word = viewed.equipmentlist[slot].type;
    slots += Cat(word.empty() ? kSlotWords[slot] : Literal(word), ":\n");
    for (int hole = 0; hole < kHolesPerSlot; ++hole) columns[hole] += GemLine(viewed.holelist(slot)[hole]);
  }
  std::vector<std::string> skills;
  for (const Skill& skill : viewed.skill) skills.push_back(Literal(skill.nickName));

  panel.text("Text2 (6)").Set(Cat(Literal(viewed.nickName), "[", Literal(viewed.artstr), "]"));
  panel.text("Text2 (5)").Set(slots);
  ShowColumns(panel, 0, columns);
  panel.text("Text2 (7)").Set(Join(skills, "+"));
  panel.text("Price").Set(Cat("宝石价值:", ConvertNum2(EquippedGemValue(viewed)), "元宝"));
  panel.Show();
  panel["Text2 (7)"].Show();
  panel["Show"].Hide();

  const Button sure = panel.button("Sure");
  // The same button serves removal here and the inlay in Init; without the clearing, one press
  // would do both.
  sure.RemoveAllListeners();
  sure.text().Set("一键摘除");
  sure.OnClick([this] {
    RemoveAllGems(CurrentBasePlayer());
    // Drawn again from the player's record, so gems that the bag refused still appear in their
    // holes.
    ViewGemAndHeart(CurrentBasePlayer(), true);
  });
}

// The options are those of the sect that the player had when the tab was first shown.
void FixTab::OneKeyGem() {
  const Dropdown layouts = Panel().dropdown("OneKeyGem");
  std::vector<std::string> labels;
  for (const auto& [label, code] : GetCode(CurrentBasePlayer().art)) labels.push_back(label);
  layouts.SetOptions(labels);
  layouts.Set(0);
  layouts.text("Label").Set(labels.front());
  layouts.Show();
  // Cleared first, so that calling this again does not leave two handlers answering one choice.
  layouts.RemoveAllListeners();
  layouts.OnChange([this](int option) { RegisterTitle(option); });
  Panel().button("Introduce").OnClick([] { ShowTip(kExplanation); });
}

// Matches the shown label against a list built anew for the player's present sect. If the sect has
// changed since the dropdown was filled, the old label is not found and no layout is previewed.
void FixTab::RegisterTitle(int option) {
  // Option 0 is the title, which stands for no choice.
  if (option <= 0) return;
  const Dropdown layouts = Panel().dropdown("OneKeyGem");
  const auto options = GetCode(CurrentBasePlayer().art);
  std::string code;
  const auto* chosen =
      HasIndex(layouts.options(), option)
          ? FindIf(options, [&](const auto& entry) { return entry.first == layouts.options()[option]; })
          : nullptr;
  if (chosen) {
    code = chosen->second;
  } else {
    ShowTip("未知错误");
  }
  // The closing entry has a code that is not empty but that PresetGems refuses, so choosing it
  // shows neither a tip nor a preview.
  if (code.empty()) {
    ShowTip("未知错误2");
  } else if (PresetGems(code)) {
    Init(code);
  }
  layouts.text("Label").Set("宝石预览");
}

// Shows a layout beside the value of the equipped gems. The player's holes stay untouched until
// the Sure button leads through PastGem and its confirmation.
void FixTab::Init(const std::string& code) {
  const auto gems = PresetGems(code);
  if (!gems) return;
  const Node panel = Panel();
  std::array<std::string, kHolesPerSlot> columns;
  for (int index = 0; index < SizeOf(*gems); ++index) {
    // Ids run hole by hole within a slot, so id 9 goes to column 9 % 4 = 1, as the third line
    // there, for slot 2.
    columns[index % kHolesPerSlot] += GemLine(Tables().library.At((*gems)[index]));
  }
  panel["Text2 (7)"].Hide();
  panel["Show"].Show();
  panel.text("Price").Set(Cat("已装备宝石价值", ConvertNum2(EquippedGemValue(CurrentBasePlayer())), "   目标宝石价值",
                              ConvertNum2(PresetGemValue(*gems))));
  ShowColumns(panel["Show"], 1, columns);

  const Button sure = panel.button("Sure");
  sure.RemoveAllListeners();
  sure.text().Set("确定");
  // The code is captured by value, since the press comes after this call has returned.
  sure.OnClick([this, code] { PastGem(code); });
}

void FixTab::PastGem(const std::string& code) {
  const InlayOffer offer = OfferInlay(CurrentBasePlayer(), code);
  // Tests whether there is a way to settle, not which one: an offer holding false, the surplus
  // case, still goes on to the dialog.
  if (!offer.byScore) return void(ShowTip(offer.question));
  ShowConfirm(offer.question, [this, code, byScore = *offer.byScore] {
    // The view returns to the set gems only after success; a refusal leaves the preview standing.
    if (ApplyInlay(CurrentBasePlayer(), code, byScore)) ViewGemAndHeart(CurrentBasePlayer(), true);
  });
}

}  // namespace biluo
