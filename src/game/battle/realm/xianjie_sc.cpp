/*
 * Runs the realm's dungeon panel. Register wires the slots, and a click makes AttackCopy fight the
 * next floor, book a win, redraw the slots and hand the result to EndFight. AfterWin passes the
 * stored dungeon back to AttackCopy, so a run goes on until a fight is lost or no floor is left.
 * Dungeons count from 1 in AttackCopy and floors_, but from 0 in kRealmDungeons and the slot
 * names.
 */
#include "game/battle/realm/xianjie_sc.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/battle/realm/realm_fight.h"
#include "game/battle/realm/realm_rewards.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

constexpr float kDungeonLevel = 450;

Button DungeonButton(const Node& page, int index) {
  return page.button(Cat("XianJieFubenPanel/NormalLevelItem", index));
}

}  // namespace

REGISTER_COMPONENT(XianjieSc);

void XianjieSc::Register() {
  const bool locked = CurrentPlayer().level < kDungeonLevel;
  node()["XianJieFubenPanel/Locked"].SetActive(locked);
  if (locked) return;

  floors_ = DungeonFloors::Load();
  LogPanel().button("MonAtt").OnClick([this] { ShowStats(); });
  node().button("XianJieFubenPanel/OneKey").OnClick([] { ShowTip(kOneSweepADay); });
  for (int index = 0; index < SizeOf(kRealmDungeons); ++index) {
    DungeonButton(node(), index).OnClick([this, index] { AttackCopy(index + 1); });
  }
  ShowProgress();
}

void XianjieSc::AttackCopy(int dungeon) {
  Player& player = CurrentPlayer();
  const std::optional<MMonster> floor = floors_.Next(dungeon, player.mo);
  if (!floor) return;
  // AfterWin picks the dungeon from state, so it has to be set before EndFight.
  state = dungeon;
  monster = floor->Fighter();
  FightResult result = RealmFight(player, *monster, kDungeonRules);
  // The win is booked before ShowProgress redraws the slots, and while result is still whole:
  // EndFight takes it by move.
  if (result.won) WinDungeonFloor(player, kRealmDungeons.at(dungeon - 1), floor->level, result.log);
  ShowProgress();
  EndFight("Copy", std::move(result));
}

void XianjieSc::ShowProgress() const {
  const MMOrpg& progress = CurrentPlayer().mo;
  for (int index = 0; index < SizeOf(kRealmDungeons); ++index) {
    const RealmDungeon& dungeon = kRealmDungeons[index];
    const std::optional<MMonster> next = floors_.Next(index + 1, progress);
    const Button slot = DungeonButton(node(), index);
    slot.text("Text").Set(Cat(dungeon.name, " Lv.", SizeOf(progress.*dungeon.cleared)));
    // With no floor left the slot says so and keeps its last portrait.
    slot.text("Reward").Set(next ? Cat(dungeon.material, "*", dungeon.firstClearAmount) : "已全部通关");
    if (next) slot.image("Portrait").SetPicture(MonsterPortrait(next->nick));
  }
}

}  // namespace biluo
