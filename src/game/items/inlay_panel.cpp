// The panel that sockets and removes gems.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/bag_page.h"
#include "game/items/detail_text.h"
#include "game/items/detail_view.h"
#include "game/items/gem_inlay.h"
#include "game/items/knapsack.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

constexpr int kGemsPerPage = 12;

// Declared ahead because FinishChange needs it above its definition.
void UpdateHoleTexts(const Node& panel, const EquipmentPtr& piece);

// After a change the piece's detail view comes back, which closes the panel. A removal waits for the next save of
// any kind; an inlay saves at once.
void FinishChange(const EquipmentPtr& piece) {
  BagView().ShowEquipment(true, piece, nullptr, ItemState::OnBody);
  const Node panel = DetailView()["InlayEquipment"];
  panel["SelectGem"].Hide();
  UpdateHoleTexts(panel, piece);
  CalculateBaseAttribute(CurrentPlayer());
  RedrawTopBar(true);
}

// A refusal by SocketGem leaves the view, the attributes and the save alone. After a success the
// save comes last, so that it is taken once FinishChange has recalculated the attributes.
void Socket(const EquipmentPtr& piece, const ItemPtr& gem) {
  if (!SocketGem(piece->slot(), gem)) return;
  ShowRollTip("镶嵌成功");
  FinishChange(piece);
  SaveGame();
}

// The hole is looked up at the press, by its index from zero, so the listener keeps no reference
// into the list. FinishChange runs even when RemoveGem returns false; just the tip is left out
// then.
void RemoveOne(const EquipmentPtr& piece, int hole) {
  if (RemoveGem(CurrentBasePlayer().holelist(piece->slot())[hole])) ShowRollTip("宝石已经摘除并放入背包中");
  FinishChange(piece);
}

void RemoveAll(const EquipmentPtr& piece) {
  bool all = true;
  // The &= has no short circuit: after one hole fails, RemoveGem is still called for the rest, and
  // the tip below is left out.
  for (Item& hole : CurrentBasePlayer().holelist(piece->slot())) all &= RemoveGem(hole);
  if (all) ShowRollTip("宝石已经全部摘除并放入背包中");
  FinishChange(piece);
}

void ShowSelection(const EquipmentPtr& piece, const std::vector<ItemPtr>& gems, int page) {
  if (gems.empty()) return;
  const Node selection = DetailView()["InlayEquipment/SelectGem"];
  for (int index = 0; index < kGemsPerPage; ++index) {
    const Button cell = selection.button(Cat("GemItem", index));
    // Pages and cells count from zero: cell 3 of page 1 shows position 1 * 12 + 3 = 15. With 14
    // gems, page 1 fills two cells and hides ten.
    const int position = page * kGemsPerPage + index;
    cell.SetActive(HasIndex(gems, position));
    if (!cell.active()) continue;
    const ItemPtr gem = gems[position];
    cell.text().Set(Cat(GetQualityColor(*gem), "*", gem->count));
    cell.OnClick([piece, gem] { Socket(piece, gem); });
  }
  for (const auto& [name, target] : {std::pair{"Up", page - 1}, {"Down", page + 1}}) {
    // An arrow shows when the first position of its target page exists. With 12 gems, Down from
    // page 0 asks for position 12, which is past the end, so no empty page can be reached.
    selection[name].SetActive(HasIndex(gems, target * kGemsPerPage));
    // The listener carries its own copy of the list, so turning pages shows the gems found when
    // the list was opened.
    selection.button(name).OnClick([piece, gems, target = target] { ShowSelection(piece, gems, target); });
  }
  selection.Show();
}

void UpdateHoleTexts(const Node& panel, const EquipmentPtr& piece) {
  const HoleList& holes = CurrentBasePlayer().holelist(piece->slot());
  for (int hole = 0; hole < SizeOf(holes); ++hole) panel[Cat("Hole", hole + 1)].text().Set(DescribeHole(holes, hole));
}

// Each remove button is there for a hole that held a gem as the panel opened.
void WireHoles(const Node& panel, const EquipmentPtr& piece) {
  const HoleList& holes = CurrentBasePlayer().holelist(piece->slot());
  for (int hole = 0; hole < SizeOf(holes); ++hole) {
    const Node row = panel[Cat("Hole", hole + 1)];
    row["Button"].SetActive(holes[hole].use);
    row.button("Button").OnClick([piece, hole] { RemoveOne(piece, hole); });
  }
}

void ShowPanel(const EquipmentPtr& piece) {
  const Node panel = ShowWorkshop(piece, "InlayEquipment");
  panel["SelectGem"].Hide();
  panel.text("Introduce")
      .Set("攻击性的装备可以镶嵌攻击性的宝石，防御性的装备可以镶嵌防御性的宝石,特殊装备可以镶嵌任何类型的宝石" +
           piece->nickName);
  panel.text("Name").Set("目标装备:" + GetQualityColor(*piece));
  UpdateHoleTexts(panel, piece);
  WireHoles(panel, piece);
  // The candidates are looked up at the press, not as the panel opens.
  panel.button("Sure").OnClick([piece] { ShowSelection(piece, GemCandidates(piece->slot()), 0); });
  panel.button("Remove").OnClick([piece] { RemoveAll(piece); });
}

}  // namespace

void OpenInlay(Equipment& piece) {
  if (piece.level < kLevelForGems) return ShowRollTip("30级以上的装备才能镶嵌宝石");
  if (CurrentBasePlayer().level < kLevelForGems) return ShowRollTip("30级以上才能镶嵌宝石");
  if (!piece.HasHoles()) return ShowRollTip("没有符合的宝石类型");
  ShowPanel(piece.Handle());
}

}  // namespace biluo
