// The replay of a shared boss's fight, once for every such boss. A fight is computed whole before anything is shown,
// into the battle's FightLog (battle/fight_log.h): its lines, and for each action the side it struck with that side's
// hit points after it. Line 0 is the encounter, which the view shows as the fighters' names and is not replayed:
//
//   FightLog log;
//   log.Add("你遇到了Lv.1000 黄昏");
//   log.AddAttack("[1]你使出基本剑术…", Side::Enemy, boss.hp);
//   log.AddAttack("[1]怪物使出基本剑术…", Side::Player, player.hp);
//   log.Add("本次累计输出: …");
//   view_ = FightView(Canvas()["NewLog"], FightView::Numbers::Usual);
//   ShowBossFight(view_, Canvas()["NewLog"], player, introduce, BossOnView("黄昏", 1000, maxHp), hpAtStart);
//   Start(ReplayFight(view_, std::move(log), {.lineSeconds = 0.07f, .closing = {"----"}}));
//
// The fight that fills it is the boss's own, or for the dusk and the guild boss one with a table each
// (bosses/boss_fight.h). A boss says only how fast its lines come and what follows them: the guild boss
// replays at 0.2 s on its window, the team boss on "BossLog" with the boss under its bare name. Their bars show the
// game's usual numbers (FightView::Numbers::Usual).
#pragma once

#include <string>
#include <vector>

#include "engine/sequence.h"
#include "game/battle/fight_view.h"
#include "game/core/records/gang.h"
#include "game/core/records/monster.h"

namespace biluo {

struct ReplayPace {
  float lineSeconds = 0.07f;              // before each line of the fight
  float closingSeconds = 0.05f;           // before each closing line
  std::vector<std::string> closing = {};  // shown after the fight's own lines
};

// Shows the log from its second line on, then the closing lines. The view's nodes must outlive the replay.
Sequence ReplayFight(FightView view, FightLog log, ReplayPace pace);

// A line of the view's log that belongs to no fight, as "-----" before an attack.
void AppendLine(const FightView& view, std::string text);

// A boss as the fight view shows it: its name, level and hit points.
Monster BossOnView(const std::string& nickName, float level, float maxHp);

// A boss's fight window (`window`, which holds `view`: "NewLog", or a boss's own) before its fight is replayed: the
// boss's introduction and the single stage, the player's experience, both fighters with the boss named `bossTitle`
// at `bossHpAtStart`, and an empty log.
void ShowBossFight(FightView& view, const Node& window, const BasePlayer& player, const std::string& introduce,
                   const Monster& boss, float bossHpAtStart, const std::string& bossTitle);
// The boss named as "Lv.1000 黄昏[BOSS]".
void ShowBossFight(FightView& view, const Node& window, const BasePlayer& player, const std::string& introduce,
                   const Monster& boss, float bossHpAtStart);

// A fight of the dusk or the guild boss, made again on the fighter's entry in a fresh copy of the document: the entry
// takes what the fight set (names, the day's figures, the turns since each strike) and adds what it added to sums
// that other writes add to as well. `before` and `after` are the entry around the fight.
void AddFight(GangGroup& fresh, const GangGroup& before, const GangGroup& after);

}  // namespace biluo
