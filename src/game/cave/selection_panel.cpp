// The list of the eight main slots, as remaking, the god exchange and the suits each fill it.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/god_equipment.h"
#include "game/cave/make_tab.h"
#include "game/cave/remaking.h"
#include "game/cave/settings_tab.h"
#include "game/cave/suit_making.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/core/typed_count.h"
#include "game/items/bag_page.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr std::string_view kPanel = "Make/SelectEquipment";
constexpr float kRemakingLevel = 55, kSuitLevel = 119;
constexpr int kMostRemakeRounds = 501;

// A reference into the character's own list. The actions capture the slot and call this again when
// they run, so they act on the piece worn then, not on the one that was listed.
Equipment& Worn(int slot) { return CurrentBasePlayer().equipmentlist[slot]; }

Button SlotEntry(const Node& cave, int slot) { return cave[kPanel].button(Cat("GemItem", slot)); }

void SetHeading(const Node& cave, std::string title, std::string hint) {
  cave[kPanel].text("Title").Set(std::move(title));
  cave[kPanel].text("Hint").Set(std::move(hint));
}

// The remaking, god and suit lists share these buttons, so the listeners of the last list are
// dropped and the button is made interactable again. Without an action the entry shows its text
// and a click does nothing.
void Fill(const Button& entry, std::string text, Action action = {}) {
  entry.text().Set(std::move(text));
  entry.SetInteractable(true);
  entry.RemoveAllListeners();
  if (action) entry.AddListener(std::move(action));
}

}  // namespace

void MakeTab::RegisterSelection() {
  const Node panel = node()[kPanel];
  panel.button("Attack").OnClick([this] {
    ChooseSuitType(kAttackSuit);
    ShowTip("攻击套装侧重攻击");
  });
  panel.button("Defence").OnClick([this] {
    ChooseSuitType(kDefenceSuit);
    ShowTip("防御套装侧重防御");
  });
  panel.button("Transfer").OnClick([this] {
    ShowConfirm("是否转换套装类型，可把攻击转换为防御，防御转换为攻击", [this] {
      SwapSuitTypes();
      ShowTip("转换完成，退出此界面点击角色可刷新战力");
      SaveGame(SaveReason::kCloudCopy);
    });
  });
}

// Opens the panel as well as closing it, depending on shown. The Attack and Defence buttons belong
// to the suit list alone.
void MakeTab::CloseSelectEquipment(bool shown, bool withSuitTypes) const {
  const Node panel = node()[kPanel];
  panel["Attack"].SetActive(withSuitTypes);
  panel["Defence"].SetActive(withSuitTypes);
  panel.SetActive(shown);
}

// The suit list shows this inner button on suit pieces; the two other lists hide it, since they
// use the same entries.
void MakeTab::DecomposeButton(bool shown) const {
  for (int slot = 0; slot < Slot::kMainCount; ++slot) SlotEntry(node(), slot)["Button"].SetActive(shown);
}

void MakeTab::ReMake() {
  node().button("Make/ReMake").OnClick([this] { ListForRemaking(); });
}

void MakeTab::ListForRemaking() {
  DecomposeButton(false);
  if (CurrentBasePlayer().level < kRemakingLevel) return ShowRollTip("55级以上开启重铸");
  ShowRollTip("已经上锁的装备无法重铸");
  ShowRollTip("<color=#00ff00>洞府>设置可以开启快速重铸模式</color>");
  CloseSelectEquipment(true, false);
  SetHeading(node(), "重铸", "重新随机身上装备的属性，强化和刻铭不会保留");
  for (int slot = 0; slot < Slot::kMainCount; ++slot) {
    const Equipment& piece = Worn(slot);
    const Button entry = SlotEntry(node(), slot);
    entry.SetActive(piece.use);
    // A god piece is named as such even when it is also locked. Neither kind gets an action.
    if (piece.IsGod() || piece.lockItem) {
      Fill(entry, piece.IsGod() ? "终极装备无法重铸" : "装备已经上锁");
    } else {
      Fill(entry, GetQualityColor(piece), [this, slot] { AskToRemake(slot); });
    }
  }
}

void MakeTab::AskToRemake(int slot) {
  if (Worn(slot).suit > 0) return ShowRollTip("套装需要分解才可以重铸");
  // The rounds are fixed before the question, so that it names the number that is then used. The
  // filter toggles are read after the answer.
  const int rounds = TypedCount(SettingField(node(), "ReMakeEquipment"), 1, kMostRemakeRounds);
  ShowConfirm(Cat("是否要重铸", GetQualityColor(Worn(slot)), rounds, "次"), [this, slot, rounds] {
    RemakeFilter ticked;
    for (int number = 0; number < SizeOf(kRemakeAttributes); ++number) {
      if (RemakeToggle(node(), number).isOn()) ticked.push_back(kRemakeAttributes[number]);
    }
    // With the switch off no filter is passed on, and every round is rolled. With it on and
    // nothing ticked, the empty filter passes the first roll and one stone is spent.
    const bool filtered = RemakeToggle(node(), kRemakeFilterSwitch).isOn();
    // A refusal leaves the panel open and saves nothing.
    if (!RemakePiece(Worn(slot), rounds, filtered ? std::optional(ticked) : std::nullopt)) return;
    CloseSelectEquipment(false, false);
    BagView().ShowEquipment(true, Worn(slot).Handle(), nullptr, ItemState::OnBody, false, true);
    SaveGame();
  });
}

void MakeTab::MakeGod() {
  node().button("Make/GodEquipment").OnClick([this] { ListGodEquipment(); });
}

void MakeTab::ListGodEquipment() {
  // Without a tier the panel stays as it was. The entries' actions keep this pointer until a
  // click, so the tier must outlive the list.
  const GodTier* tier = OpenGodTier();
  if (!tier) return;
  DecomposeButton(false);
  const Trade cost = CostOf(*tier);
  // Reads two goods, so a tier's price must have at least that many.
  SetHeading(node(), "神装", Cat("每件消耗 ", ColoredGoods(cost.pay[0]), " ", ColoredGoods(cost.pay[1])));
  for (int slot = 0; slot < Slot::kMainCount; ++slot) {
    const Equipment candidate = GodCandidate(*tier, slot);
    const Button entry = SlotEntry(node(), slot);
    // An earlier list may have hidden the entry of a slot without a piece in use.
    entry.Show();
    if (IsBeyondTheCave(Worn(slot))) {
      Fill(entry, "可到外域继续升级此装备");
      // Has to follow Fill, which makes the entry interactable.
      entry.SetInteractable(false);
    } else {
      Fill(entry, "兑换" + GetQualityColor(candidate), [tier, candidate] { AskToExchangeGodPiece(*tier, candidate); });
    }
  }
  CloseSelectEquipment(true, false);
}

void MakeTab::MakeSuit() {
  node().button("Make/MakeSuit").OnClick([this] { MakeSuit2(); });
}

// Also redraws the list after a suit is made or taken apart, and each redraw puts the chosen type
// back to attack.
void MakeTab::MakeSuit2() {
  if (CurrentBasePlayer().level < kSuitLevel) return ShowRollTip("119级以上可以制作套装");
  CloseSelectEquipment(true, true);
  SetHeading(node(), "套装", "先选类型，再选100级以上的装备；套装最高3级");
  ChooseSuitType(kAttackSuit);
  for (int slot = 0; slot < Slot::kMainCount; ++slot) {
    const Equipment& piece = Worn(slot);
    const Button entry = SlotEntry(node(), slot);
    entry.SetActive(piece.use);
    Fill(entry, GetQualityColor(piece) + SuitLabel(piece), [this, slot] { AskToMakeSuit(slot); });
    entry["Button"].SetActive(piece.suit > 0);
    entry.button("Button").OnClick([this, slot] {
      ShowConfirm("是否确定分解 " + SuitLabel(Worn(slot)), [this, slot] {
        if (DecomposeSuit(Worn(slot))) MakeSuit2();
      });
    });
  }
}

void MakeTab::ChooseSuitType(int type) {
  suitType_ = type;
  node()[kPanel][type == kAttackSuit ? "Attack" : "Defence"].SelectAlone();
}

// PrepareSuit gets the type chosen at the time of the click and can stop the process before the
// question. After a yes, the save runs whether or not NewMethod1 succeeds.
void MakeTab::AskToMakeSuit(int slot) {
  if (!PrepareSuit(Worn(slot), suitType_)) return;
  ShowConfirm(SuitQuestion(Worn(slot)), [this, slot] {
    if (NewMethod1(Worn(slot))) MakeSuit2();
    SaveGame();
  });
}

}  // namespace biluo
