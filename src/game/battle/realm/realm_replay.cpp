#include "game/battle/realm/realm_replay.h"

#include "engine/guard.h"
#include "engine/strings.h"
#include "game/battle/start_battle.h"
#include "game/core/current_player.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

std::string Figures(const char* who, const BaseRole& fighter) {
  return Cat("\n", who, "攻击：", ConvertNum2(fighter.attack), "\n", who, "防御：", ConvertNum2(fighter.defence), "\n",
             who, "生命：", ConvertNum2(std::max(fighter.hp, 0.f)), "/", ConvertNum2(fighter.maxHp));
}

}  // namespace

Node RealmReplay::LogPanel() const { return StartBattle::instance->node()[logPanel_]; }

void RealmReplay::EndFight(std::string tab, FightResult result) {
  // Choosing a tab ends the replay before this one, and brings the list up to date.
  StartBattle::instance->WaitSelect(tab);

  BasePlayer& player = CurrentBasePlayer();
  player.hp = std::min(player.hp, player.maxHp);
  FightView view(LogPanel(), FightView::Numbers::Short);
  view.ShowFighters(player, *monster, MonsterTitle());
  view.ShowBar(Side::Player, player.hp);
  view.ShowBar(Side::Enemy, monster->hp);
  view.ShowExp(player);
  view.ClearLog();
  LogPanel().Show();
  Start(PlayBack(view, std::move(result)));
}

Sequence RealmReplay::PlayBack(FightView view, FightResult result) {
  const Button back = LogPanel().button("Return");
  back.SetInteractable(false);
  // It runs after AfterWin, so the button stays usable during the replays of a chain.
  const Finally release([back] { back.SetInteractable(true); });
  for (const FightLog::Line& line : result.log.lines()) {
    co_await Seconds(kFixedLineSeconds);
    view.ShowLine(line);
  }
  if (!result.won) co_return;
  co_await Seconds(kPauseAfterWin);
  AfterWin();
}

bool RealmReplay::ShowStats() const {
  if (!monster) return false;
  const BasePlayer& player = CurrentBasePlayer();
  const Node stats = StartBattle::instance->node()["SoarMonAtt"];
  stats.text("Text").Set(Cat(MonsterTitle(), Figures("怪物", *monster), "\n\n\nLv.", ToInt(player.level), " ",
                             player.nickName, "[", player.artstr, "]", Figures("角色", player), "\n"));
  stats.Show();
  return true;
}

}  // namespace biluo
