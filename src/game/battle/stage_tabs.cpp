// The tab bar of the fight page, and the paged lists of its four stage tabs.
#include <array>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/opponents.h"
#include "game/battle/stages.h"
#include "game/battle/start_battle.h"
#include "game/battle/tower/out_field.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "game/online/music.h"

namespace biluo {
namespace {

constexpr int kSlotsPerPage = 12;
constexpr float kEmptySlotOpacity = 0.3f;

// A type of 0 marks a tab without a paged list: RegisterTabs wires no list for it, SelectNode
// fills none and HideStageLists passes it over.
struct Tab {
  const char* name;
  int type;  // of the stages that it lists, or 0
  const char* button;
  float level = 0;  // below it the button shows the tip
  const char* tip = "";
  bool opensAnyway = false;
};
// WaitSelect falls back to the first row for an unknown name. The click handlers keep references
// to these rows, which holds because the table lives as long as the program.
constexpr std::array kTabs = {
    Tab{"NormalLevel", MapType::NormalLevel, "Button"},
    Tab{"Copy", MapType::Copy, "Button (1)"},
    Tab{"Fam", MapType::Fam, "Button (2)", 65, "<color=yellow>65级开放秘境\n秘境掉落大量珍奇道具\n难度也更高</color>"},
    Tab{"BOSS", MapType::BOSS, "Button (3)", 20, "<color=yellow>20级开放BOSS</color>"},
    Tab{"Collection", 0, "Button (4)", 60, "<color=yellow>在这里可以挖矿、种地、钓鱼</color>", true},
    Tab{"OutField", 0, "Button (6)", 180, "180级[炼虚期]才能进入外域"}};

// The second line of a stage's slot, and whether the slot can be pressed.
struct SlotStatus {
  std::string text;
  bool open = true;
};

SlotStatus StatusOf(const Map& stage) {
  if (stage.maptype == MapType::NormalLevel) return {Cat("怪物等级:", stage.level)};
  LogCopy unplayed;
  LogCopy* stored = FindRecord(CurrentPlayer(), stage.id);
  LogCopy& record = stored ? *stored : unplayed;
  // This writes through to the player's own record if there is one. With one try and an
  // alreadyCount of 1, the slot shows 0 left.
  if (stage.maptype == MapType::Fam) record.limitCount = 1;
  if (HasWaves(stage)) return {Cat("剩余次数:", TriesLeft(record))};

  const DateTime now = LoginRole::instance->nowtime;
  const auto respawn = RespawnTime(record);
  // A boss with no respawn time, or one already past, gets an open slot without a second line.
  // Otherwise the slot shows the time difference and cannot be pressed.
  return !respawn || now > *respawn ? SlotStatus{} : SlotStatus{(now - *respawn).ToString(), false};
}

std::string PortraitOf(const Map& stage) {
  const auto ids = OpponentIds(stage, CurrentPlayer().startfloor);
  // The last opponent is pictured, as in SelectMap. No ids, or an id missing from the table, gives
  // no picture.
  const auto chief = ids.empty() ? nullptr : Tables().GetMonster(ids.back());
  return chief ? MonsterPortrait(chief->nickName) : "";
}

// A null stage is a place past the end of the list: its texts are emptied, and it is faded and
// cannot be pressed.
void FillSlot(const Button& slot, const Map* stage) {
  const SlotStatus status = stage ? StatusOf(*stage) : SlotStatus{"", false};
  const bool ordinary = stage && stage->maptype == MapType::NormalLevel;
  slot.text("Text").Set(!stage ? "" : ordinary ? stage->nickName : Cat("Lv.", stage->level, stage->nickName));
  slot.text("Text (1)").Set(status.text);
  slot["Text (1)"].SetActive(!status.text.empty());
  slot.image("Portrait").SetPicture(stage ? PortraitOf(*stage) : "");
  slot.SetInteractable(status.open);
  slot.SetOpacity(stage ? 1 : kEmptySlotOpacity);
  // The same slots serve each page, so the old handler has to go; an emptied slot would otherwise
  // still open the stage it showed before.
  slot.RemoveAllListeners();
}

void OfferTowerSweep() {
  const Player& player = CurrentPlayer();
  // Both conditions must hold: a ce of exactly 100,000,000 or a sky of 500 brings no offer.
  if (player.ce <= 100'000'000 || player.sky >= 500) return;
  ShowConfirm("是否开启扫荡模式？\n开启扫荡模式后不会显示战斗过程", [] { OutField::instance->QuickFight(); });
}

}  // namespace

void StartBattle::RegisterTabs() {
  node().button("BigLog/SetOut").OnClick([this] { WaitSelect("NormalLevel"); });
  for (const Tab& tab : kTabs) {
    Canvas()["UpFunction/FunctionBar_Fight"].button(tab.button).OnClick([this, &tab] {
      // The level is read at each press, so a tab opens as soon as the player reaches it. Below
      // its level, "Collection" shows its tip and opens all the same, while the others stop here.
      if (CurrentPlayer().level < tab.level) {
        ShowTip(tab.tip);
        if (!tab.opensAnyway) return;
      }
      if (std::string_view(tab.name) == "OutField") OfferTowerSweep();
      WaitSelect(tab.name);
    });
    if (tab.type == 0) continue;

    // A list's own buttons are wired when it is first opened or looked into.
    const Node list = node()[tab.name];
    list.WhenMade([this, &tab, list] {
      for (const auto& [button, step] : {std::pair{"Up", -1}, std::pair{"Down", 1}}) {
        list.button(button).OnClick([this, &tab, step = step] {
          // The step is not limited here: RefreshList, reached through WaitSelect, hides "Up" on
          // page 0 and "Down" on the last page.
          page += step;
          WaitSelect(tab.name);
        });
      }
      list.button("Return").OnClick([this, list] {
        CloseStageDialog();
        list.Hide();
        // The lists share page, so after a return the next one opens at its start.
        page = 0;
        MusicPlayer::instance->Play("Normal");
      });
    });
  }
  // Each button saves after its run, also after a boss run that the energy cut short, which saves nothing itself.
  node()["Copy"].WhenMade([this] {
    node().button("Copy/OneKey").OnClick([this] {
      OneKeyCopy(true);
      SaveGame();
    });
  });
  node()["Fam"].WhenMade([this] {
    node().button("Fam/OneKey").OnClick([this] {
      OneKeyFam(true);
      SaveGame();
    });
  });
  node()["BOSS"].WhenMade([this] {
    node().button("BOSS/OneKey").OnClick([this] {
      OneKeyBOSS(true);
      SaveGame();
    });
  });
}

void StartBattle::WaitSelect(const std::string& name) {
  const Tab* tab = FindIf(kTabs, [&](const Tab& row) { return row.name == name; });
  node()["Tip"].Hide();
  LoginRole& login = *LoginRole::instance;
  // This runs before the fallback below, so an unknown name plays the normal track.
  MusicPlayer::instance->Play(tab && name != "Collection" ? "Battle" : "Normal");
  const bool showsTimers = name == "BOSS" || name == "Collection";
  login.GetTime(showsTimers ? LoginRole::kFetchTimeNow : LoginRole::kFetchTimeSometimes);
  if (!tab) {
    QuestionLog(12, "为什么会进来呢");
    tab = &kTabs.front();
  }
  SelectNode(tab->name, tab->type);
}

void StartBattle::SelectNode(const std::string& name, int type) {
  // From soarState 1 on, the realm's view replaces the stage lists; the tabs of type 0 open as
  // before.
  const bool immortal = type != 0 && CurrentPlayer().mo.soarState >= 1;
  for (const Tab& tab : kTabs) node()[tab.name].SetActive(tab.name == name && !immortal);
  // The realm views are none of the six panels: left up, they would cover the tab now chosen.
  CloseRealmViews();
  // CloseRealmViews has to come first, or it would close the view that SoarGate opens.
  if (immortal) return SoarGate(name);
  if (name == "OutField") node()["OutField/BGClick"].Hide();
  if (type == 0) return;
  // RefreshList finds both its panel and its stages by maptype.
  maptype = type;
  RefreshList();
}

// Needs maptype to be the type of a stage tab: 0 would match the "Collection" row. It redraws the
// current page in place, so it also serves after a purchase.
void StartBattle::RefreshList() {
  const Node list = node()[FindIf(kTabs, [this](const Tab& tab) { return tab.type == maptype; })->name];
  const std::vector<Map*> stages = ListedStages(Tables().map, CurrentPlayer(), maptype);
  for (int index = 0; index < kSlotsPerPage; ++index) {
    const Button slot = list.button(Cat("NormalLevelItem", index));
    // Page 2, slot 3 is position 2 * 12 + 3 = 27. Past the end of the stages the slot gets null.
    const int position = page * kSlotsPerPage + index;
    Map* stage = HasIndex(stages, position) ? stages[position] : nullptr;
    FillSlot(slot, stage);
    // Before a stage is chosen cMap is null and equals the stage of an empty slot; the test for
    // interactable keeps that slot from being highlighted.
    slot.SetSelected(stage == cMap && slot.interactable());
    if (!stage) continue;
    slot.OnClick([this, list, stage, index] {
      list[Cat("NormalLevelItem", index)].SelectAlone();
      SelectMap(*stage);
    });
  }
  // Rounds up: 24 stages make 2 pages and 25 make (25 + 11) / 12 = 3. An empty list makes 0, which
  // hides "Down".
  const int pages = (SizeOf(stages) + kSlotsPerPage - 1) / kSlotsPerPage;
  list["Down"].SetActive(page < pages - 1);
  list["Up"].SetActive(page > 0 && pages != 1);
}

void StartBattle::HideStageLists() const {
  for (const Tab& tab : kTabs) {
    if (tab.type != 0) node()[tab.name].Hide();
  }
}

}  // namespace biluo
