// The panel that intensifies a worn piece.
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/detail_view.h"
#include "game/items/intensify.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kLowestPieceLevel = 35;
constexpr int kSupportCells = 8;

// Lives in the panel's listeners, until the next opening replaces them.
using Sitting = std::shared_ptr<Intensifying>;

std::string Caption(std::string_view label) { return Cat("<color=yellow>", label, ":</color>"); }

// Rewrites the panel from the sitting, the bag and the player's gold, and closes the support list;
// it runs on opening, after a support is picked and after a paid attempt.
Node UpdateIntensifySituation(const Intensifying& sitting) {
  const Equipment& piece = *sitting.piece;
  const LevelUp& row = IntensifyRow(piece);
  const float gold = CurrentBasePlayer().gold;
  // The sitting still points to a support whose last unit was spent, until Attempt lets it go, so
  // the bag is asked whether it is there.
  const bool supported = sitting.support && Bag().FindItem(sitting.support->nickName);

  const Node panel = ShowWorkshop(sitting.piece, "IntensifyEquipment");
  panel["AddPanel"].Hide();
  panel.text("Name").Set(Caption("需要强化的装备") + piece.nickName);
  panel.text("Rate").Set(Cat(Caption("强化成功率"), ToInt(row.intensifyRate), "%"));
  panel.text("SpecialProp").Set(Caption("辅助道具") + (supported ? sitting.support->nickName : "无"));
  panel.text("Level").Set(Cat(Caption("装备目前强化等级"), piece.intensifyLV));
  panel.text("Material")
      .Set(Bag().FindItem(kIntensifyStone) ? Cat(Caption("强化该装备需要"), kIntensifyStone)
                                           : "<color=red>强化该装备需要:强化石</color>");
  panel.text("CostGold").Set(Caption("需要金币") + ConvertNum2(row.intensifyGold));
  panel.text("MyGold").Set((gold > row.intensifyGold ? Caption("拥有金币") : "<color=red>拥有金币</color>") +
                           ConvertNum2(gold));
  panel.text("FaildTip")
      .Set(piece.intensifyLV > kHighestSafeIntensifyLevel ? "<color=red>强化失败有机率会使装备消失</color>" : "");
  return panel;
}

void ShowSupportList(const Node& list, const Sitting& sitting) {
  const std::vector<ItemPtr> items = SupportItems();
  if (items.empty()) return ShowRollTip("没有可用的辅助道具");
  for (int index = 0; index < kSupportCells; ++index) {
    const Button cell = list.button(Cat("UsePropItem", index));
    cell.SetActive(HasIndex(items, index));
    // The items may be fewer than the cells; the skip keeps items[index] inside the list.
    if (!cell.active()) continue;
    cell.text().Set(Cat(items[index]->nickName, " * ", items[index]->count));
    // Picking replaces the earlier support, and the redraw hides this list again.
    cell.OnClick([sitting, item = items[index]] {
      sitting->support = item;
      UpdateIntensifySituation(*sitting);
    });
  }
  list.Show();
}

}  // namespace

void OpenIntensify(Equipment& piece) {
  if (!piece.IsMain()) return ShowRollTip("特殊装备不能强化");
  if (piece.level < kLowestPieceLevel) return ShowRollTip("35级以上的装备才能强化");

  // Both listeners share this one object: the support picked through AddSpecial is what Sure
  // spends, and a warning once given stays given until the panel is opened again.
  const Sitting sitting = std::make_shared<Intensifying>(Intensifying{.piece = piece.Handle()});
  const Node panel = UpdateIntensifySituation(*sitting);
  panel.button("AddSpecial").OnClick([sitting] {
    ShowSupportList(DetailView()["IntensifyEquipment/AddPanel"], sitting);
  });
  panel.button("Sure").OnClick([sitting] {
    // A refused attempt paid nothing, so nothing is saved. A failed one returns true and is saved
    // too, with its cost and lost levels.
    if (!sitting->Attempt()) return;
    UpdateIntensifySituation(*sitting);
    SaveGame();
  });
}

}  // namespace biluo
