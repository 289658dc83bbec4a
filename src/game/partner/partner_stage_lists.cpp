// The partner's map list, the monsters of a map, and the dungeon and boss lists with their sweeps.
#include <algorithm>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_fight_panel.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

constexpr int kShownMaps = 12;
constexpr int kShownStages = 7;
// Makes 100 for five monsters a map, so it has to change together with kMonstersPerMap.
constexpr int kPercentPerMonster = 20;

PlayerCopy& Partner() { return PartnerWindow::partner(); }
// normalLV is the id of the monster to beat next, so the count includes that one: 1 while it is
// still kFirstMonster, with nothing beaten.
int Reached(const PlayerCopy& partner) { return partner.normalLV - (kFirstMonster - 1); }
// Rounded up, so a map counts from its first monster on: with five a map, 5 reached gives (5 + 4)
// / 5 = 1 and 6 gives 10 / 5 = 2.
int MapsReached(const PlayerCopy& partner) { return (Reached(partner) + kMonstersPerMap - 1) / kMonstersPerMap; }

// After the sweep's tip: the button is spent for the day and the game saved.
void MarkSwept(const Button& battle) {
  battle.SetInteractable(false);
  battle.text("Text").Set("已扫荡");
  SavePartner(PartnerWindow::instance->bag(), CurrentPlayer());
}

std::string ColoredItem(const std::string& id) {
  const std::optional<Item2> item = Tables().GetItem(id);
  return item ? GetQualityColor(*item) : id;
}

}  // namespace

// Once the last map is cleared, the maps reached run one past the table: the list ends at the last, cleared whole,
// and a position that an earlier list filled is hidden rather than left showing its old map.
void PartnerFight::EnterNormal() {
  const PlayerCopy& partner = Partner();
  const int reached = Reached(partner);
  const std::vector<MapNormal>& normal = tables_->normalMaps();
  const int maps = std::min(MapsReached(partner), SizeOf(normal));
  // Shows the latest maps: 14 reached start at index 2 and fill the twelve positions with 2 to 13,
  // while 12 or fewer start at 0.
  const int first = maps >= kShownMaps ? maps - kShownMaps : 0;
  for (int position = 0; position < kShownMaps; ++position) {
    const int index = first + position;
    const Node item = window_[Cat("NormalPanel/NormalItem", position)];
    item.SetActive(index < maps);
    if (index >= maps) continue;
    const MapNormal& map = normal[index];
    item.text("Title").Set(Cat("Lv.", map.level, map.nick));
    // Measured against the uncapped count: when that runs one past the table, the last map still
    // compares as cleared instead of showing 0%.
    const bool cleared = index < MapsReached(partner) - 1;
    // With five a map and 8 reached, the eighth monster is still to beat: (8 - 1) % 5 = 2 beaten
    // on this map, shown as 40%.
    item.text("Count").Set(cleared ? "已通关"
                                   : Cat("已通关", (reached - 1) % kMonstersPerMap * kPercentPerMonster, "%"));
    item.button().OnClick([this, index] { OpenMap(index); });
  }
}

void PartnerFight::OpenMap(int mapIndex) {
  const PlayerCopy& partner = Partner();
  const MapNormal& map = tables_->normalMaps()[mapIndex];
  if (mapIndex < MapsReached(partner) - 1) {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    ShowTip("已经通关 " + map.nick);
    return;
  }
  const Node list = window_["SelectNormalMonster"];
  list.Show();
  // The rows run up to the monster to beat next. With five a map, 8 reached gives 3 rows; 10
  // leaves no remainder and means a full map, hence 5 rather than 0.
  const int onMap = Reached(partner) % kMonstersPerMap == 0 ? kMonstersPerMap : Reached(partner) % kMonstersPerMap;
  for (int entry = 0; entry < kMonstersPerMap; ++entry) {
    const Node row = list[Cat("SelectMonster", entry)];
    // A map's id doubles as its first monster's, the others following one by one.
    const std::optional<Monster2> monster = tables_->FindMonster(map.id + entry);
    row.SetActive(entry < onMap && monster.has_value());
    if (!row.active()) continue;
    const Button battle = row.button("Battle");
    // The rows are used again for each map opened, so a listener left from an earlier one would
    // start that map's fight as well.
    battle.RemoveAllListeners();
    const bool next = partner.normalLV == monster->id;
    battle.SetActive(next);
    row["HangUp"].SetActive(!next);
    // The last monster beaten, the one just below normalLV, carries the retreat label while a
    // start time is set; 0 means that none runs.
    const bool idle = partner.normalLV == monster->id + 1;
    row.text("HangUp/Text").Set(idle && partner.log.closedTime >= 1 ? "修炼中" : "已经通关");
    row.text("Title").Set(Cat("Lv.", monster->level, monster->nick));
    if (next) {
      // Takes copies, since the press comes after this call has returned and `monster` is gone.
      // EnterBattleState is handed just the kind of fight, so mm2_ and mk2_ are set before it.
      battle.OnClick([this, map, chosen = *monster] {
        mm2_ = map;
        mk2_ = chosen;
        window_["SelectNormalMonster"].Hide();
        EnterBattleState(false, "Normal");
      });
    }
  }
}

void PartnerFight::EnterCopy() {
  PlayerCopy& partner = Partner();
  // Seven numbers ending at the highest dungeon open, but at least the first seven: copyLV at
  // kFirstDungeon + 2 fills positions 0 to 2 and hides the rest, while kFirstDungeon + 9 shows + 3
  // to + 9.
  const int top = std::max(partner.copyLV, kFirstDungeon + kShownStages - 1);
  for (int position = 0; position < kShownStages; ++position) {
    const int dungeon = top - (kShownStages - 1) + position;
    const Node row = window_[Cat("SelectCopyMonster/SelectMonster", position)];
    const MapNormal* map = tables_->FindMap(dungeon);
    const std::optional<Monster2> guard = GuardMonster(*tables_, dungeon);
    // Also keeps the lines below from dereferencing a map or guard that the tables lack.
    row.SetActive(map && guard.has_value() && dungeon <= partner.copyLV);
    if (!row.active()) continue;
    const Button battle = row.button("Battle");
    battle.RemoveAllListeners();
    const bool swept = Has(partner.log.clearCopy, dungeon);
    battle.SetInteractable(!swept);
    row.text("Title").Set(Cat("<size=32>Lv.", map->level, map->nick, "</size>\n守卫：", guard->nick, "\n经验*",
                              guard->exp, "、K币*", guard->lingshi, "、一级宝石*", guard->level / 10));
    if (dungeon == partner.copyLV) {
      battle.text("Text").Set("挑战");
      battle.OnClick([this, map = *map, chosen = *guard] {
        mm2_ = map;
        mk2_ = chosen;
        EnterBattleState(false, "Copy");
      });
    } else {
      battle.text("Text").Set(swept ? "已扫荡" : "扫荡");
      battle.OnClick([this, dungeon, battle] {
        const ScopedMessageHost speak{*PartnerWindow::instance};
        // The sweep's answer is just a text for the tip, so success is told by the dungeon's
        // turning up in clearCopy; a refusal leaves the button as it is and saves nothing here.
        const bool before = Has(Partner().log.clearCopy, dungeon);
        ShowTip(SweepCopy(PartnerWindow::instance->bag(), Partner(), *tables_, dungeon));
        if (!before && Has(Partner().log.clearCopy, dungeon)) MarkSwept(battle);
      });
    }
  }
}

void PartnerFight::EnterBOSS() {
  PlayerCopy& partner = Partner();
  // The same span of seven as for the dungeons, over boss numbers.
  const int top = std::max(partner.bossLV, kFirstBoss + kShownStages - 1);
  for (int position = 0; position < kShownStages; ++position) {
    const int boss = top - (kShownStages - 1) + position;
    const Node row = window_[Cat("SelectBOSSMonster/SelectMonster", position)];
    const MapNormal* map = tables_->FindMap(boss);
    const std::optional<Monster2> changed = BossMonster(*tables_, boss);
    row.SetActive(map && changed.has_value() && boss <= partner.bossLV);
    if (!row.active()) continue;
    const Button battle = row.button("Battle");
    battle.RemoveAllListeners();
    const bool swept = Has(partner.log.clearBOSS, boss);
    battle.SetInteractable(!swept);
    // Worked out from the monster as BossMonster returns it; one count serves both the material
    // and the book.
    const BossReward reward = NewMethod(*changed);
    row.text("Title").Set(Cat("<size=32>Lv.", changed->level, " ", changed->nick, "</size>\n经验*", changed->exp,
                              "、K币*", changed->lingshi, "、", ColoredItem(reward.material), "*", reward.count, "、",
                              ColoredItem(reward.book), "*", reward.count));
    if (boss == partner.bossLV) {
      battle.text("Text").Set("挑战");
      battle.OnClick([this, map = *map, chosen = *changed] {
        mm2_ = map;
        mk2_ = chosen;
        EnterBattleState(false, "BOSS");
      });
    } else {
      battle.text("Text").Set(swept ? "已扫荡" : "扫荡");
      battle.OnClick([this, boss, battle] {
        const ScopedMessageHost speak{*PartnerWindow::instance};
        // Looked up before and after, as for dungeons: a boss already in the list is not marked
        // and saved a second time.
        const bool before = Has(Partner().log.clearBOSS, boss);
        ShowTip(SweepBOSS(PartnerWindow::instance->bag(), Partner(), *tables_, boss));
        if (!before && Has(Partner().log.clearBOSS, boss)) MarkSwept(battle);
      });
    }
  }
}

}  // namespace biluo
