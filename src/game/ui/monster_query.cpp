// What a monster drops, how strong it is, and the player's chances against it.
#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/drops.h"
#include "game/battle/start_battle.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/ui/drag_ui.h"

namespace biluo {
namespace {

// Joins a row's cells with commas into one string, so `wanted` may match any column or a run
// across several: cells 7 and Wolf become "7,Wolf". The monster is then fetched by the trimmed
// text of column 1. Null means that no row matched, and QueryMonster relies on that to show its
// tip.
std::shared_ptr<Monster> SearchMonsters(std::string_view wanted) {
  const std::optional<TableRow> found = Tables().FindMonsterRow([&](const TableRow& row) {
    std::string written = row.Text(0);
    for (int column = 1; column < row.size(); ++column) written += "," + row.Text(column);
    return Contains(written, wanted);
  });
  return found ? Tables().GetMonster(Trim(found->Text(1))) : nullptr;
}

// Appends a drop's label, once, and with `add` its rate.
void AddStr(const std::string& label, std::string& target, bool add, float partsPerMillion) {
  // A repeat adds neither label nor rate, so the rate on show is that of the first entry with the
  // label.
  if (Contains(target, label)) return;
  target += label;
  if (add) target += ToPercent(partsPerMillion / Drop::kCertain) + "、\n";
}

// The list's last entry goes without a rate.
std::string DropRates(const Monster& monster) {
  std::string text;
  for (const std::string& entry : monster.droplist) {
    const Drop drop(entry);
    // An id that yields no item is passed over without a trace in the text.
    if (const ItemPtr item = NewItemById(drop.id)) {
      // The last entry is recognised by address, not by text, so an equal entry earlier in the
      // list still gets its rate. This needs `entry` to stay a reference; a copy would never
      // match.
      AddStr(DropLabel(item->nickName), text, &entry != &monster.droplist.back(), static_cast<float>(drop.chance));
    }
  }
  return text;
}

// The player's hit chance sets the player's hitRate against the monster's dodge. The dodge line
// reverses the roles, monster's hitRate against player's dodge, and passes true as the last
// argument.
std::string Describe(const Monster& monster, const BasePlayer& player) {
  return Cat(monster.nickName, ":\n掉落：", DropRates(monster), "\n攻击:", ToLong(monster.attack),
             "\n防御:", ToLong(monster.defence), "\n生命:", ConvertNum2(monster.maxHp),
             "\n角色命中:", StartBattle::ISHitPercont(player.hitRate, monster.dodge, player.speHitrate, false),
             "\n角色暴击:", StartBattle::ISCritPercent(player.crit, monster.critRisistance, player.speCrit),
             "\n角色闪避:", StartBattle::ISHitPercont(monster.hitRate, player.dodge, player.speDodge, true));
}

}  // namespace

void DragUI::QueryMonster(const Monster* monster, const std::string& nickname) {
  const Node panel = Canvas()["DragPanel2/QueryDrop"];
  // The panel opens before the search, so a miss leaves it open with its earlier text, ready for
  // another name.
  panel.Show();
  // Owns the monster that was searched for. `monster` is only a raw pointer to it, so this must
  // live until Describe is done.
  std::shared_ptr<Monster> found;
  if (!monster) {
    found = SearchMonsters(nickname.empty() ? panel.input("InputField").value() : nickname);
    monster = found.get();
  }
  if (!monster) return void(ShowTip("没有这个怪物"));
  panel.text("Text").Set(Describe(*monster, CurrentBasePlayer()));
}

}  // namespace biluo
