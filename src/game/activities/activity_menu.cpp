// The activity window's menu, and the switch between it and the panels behind its entries.
#include <array>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/battlefield_panel.h"
#include "game/activities/god_of_wealth.h"
#include "game/activities/nine_cell_panel.h"
#include "game/activities/welfare_hub_door.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/active.h"

namespace biluo {
namespace {

constexpr int kPanels = 22;

// An entry of the menu: its button "Main/NormalLevelItem" + `button`, the index of its title and open state, and what
// it opens. An entry that opens nothing stays hidden, and so does one whose game has its own panel while that panel
// is still empty.
struct MenuEntry {
  int button;
  int entry;
  void (*open)(Activitys& window);
  bool needsItsPanel = false;
};

constexpr std::array kMenu = {
    MenuEntry{1, 0, [](Activitys& window) { window.Copy_1(); }},
    MenuEntry{2, 1, [](Activitys& window) { window.Copy_2(); }},
    MenuEntry{3, 2, [](Activitys& window) { window.Copy_3(); }},
    MenuEntry{4, 3, [](Activitys& window) { window.Copy_4(); }},
    MenuEntry{5, 4, [](Activitys& window) { window.Copy_5(); }},
    MenuEntry{6, 5, [](Activitys& window) { window.Copy_6(); }},
    MenuEntry{7, 6, [](Activitys& window) { window.Copy_7(); }},
    MenuEntry{8, 7, [](Activitys& window) { window.Copy_8(); }},
    // The menu would leave entry 8 alone; it hosts the seven-day sign-in panel, which has no other way in.
    MenuEntry{9, 8, [](Activitys& window) { window.Copy_9(); }},
    MenuEntry{10, 9, [](Activitys& window) { window.Copy_10(); }},
    MenuEntry{11, 10, [](Activitys& window) { window.Copy_11(); }},
    MenuEntry{12, 11, [](Activitys& window) { window.Copy_12(); }},
    MenuEntry{13, 12, nullptr},  // an entry without a panel, never open
    MenuEntry{14, 13, [](Activitys& window) { window.Copy_14(); }},
    MenuEntry{15, 14, [](Activitys& window) { window.Copy_15(); }, true},
    MenuEntry{16, 15, [](Activitys& window) { window.Copy_16(); }},
    MenuEntry{17, 16, [](Activitys& window) { window.Copy_17(); }},
    MenuEntry{18, 17, [](Activitys& window) { window.Copy_18(); }},
    MenuEntry{19, 18, [](Activitys& window) { window.Copy_19(true); }},
    MenuEntry{20, 19, [](Activitys& window) { window.Copy_20(); }},
    MenuEntry{21, 20, [](Activitys& window) { window.Copy_21(true); }},
    MenuEntry{22, 21, [](Activitys& window) { window.Copy_22(); }},
};

}  // namespace

void Activitys::NewMethod() {
  SelectOther(true);
  const Button welfareHub = node().button("Main/NormalLevelItem23");
  welfareHub.RemoveAllListeners();
  welfareHub.OnClick(OpenWelfareHub);
  if (menulist.empty()) return;
  for (const MenuEntry& entry : kMenu) {
    const Button button = node().button(Cat("Main/NormalLevelItem", entry.button));
    button.RemoveAllListeners();
    const std::string& title = HasIndex(menulist, entry.entry) ? menulist[entry.entry] : "";
    button.text("Text").Set(title);
    const bool open = HasIndex(jsoncode, entry.entry) && jsoncode[entry.entry] == kOpen && !title.empty();
    const bool playable = entry.open && !(entry.needsItsPanel && Panel(entry.button).children().empty());
    button.SetActive(open && playable);
    if (!entry.open) continue;
    button.OnClick([this, open = entry.open] {
      SelectOther(false);
      open(*this);
    });
  }
  welfareHub.Show();
  if (!std::exchange(registered, true)) {
    Panel(8).component<GodReach>().Init();
    Panel(10).component<NineFront>().Init();
    Panel(12).component<BattleOfXY>().Init();
  }
}

void Activitys::SelectOther(bool menu) {
  node()["Main"].SetActive(menu);
  node()["Node"].SetActive(!menu);
  for (int number = 1; number <= kPanels; ++number) Panel(number).Hide();
}

Node Activitys::Panel(int number) const { return node()[Cat("Node/Panle_", number)]; }

void Activitys::CloseChild(int number) const {
  for (const Node& child : Panel(number).children()) {
    if (child.name().starts_with("Node")) child.Hide();
  }
}

void Activitys::ShowTip(const std::string& text) {
  Panel(4).text("Text").Set(text);
  Panel(4).Show();
}

void Activitys::Copy_4() { ShowTip("活动期间内充值可获得1.5倍vip积分，如充值100rmb，会有100*1.5=150rmb的积分"); }

}  // namespace biluo
