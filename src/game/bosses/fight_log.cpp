/*
 * Shows a computed boss fight on the fight view and carries its figures over to a fresh document.
 * ShowBossFight sets up the window and empties the log, ReplayFight then adds the lines at the
 * given pace, and AddFight merges the fighter's entry for the write.
 */
#include "game/bosses/fight_log.h"

#include "engine/numbers.h"

namespace biluo {

// The arguments are taken by value because the sequence outlives the call and keeps using them
// between its waits.
Sequence ReplayFight(FightView view, FightLog log, ReplayPace pace) {
  const std::vector<FightLog::Line>& lines = log.lines();
  // Replay begins with the second line; an empty log shows only the closing lines.
  for (size_t index = 1; index < lines.size(); ++index) {
    co_await Seconds(pace.lineSeconds);
    view.ShowLine(lines[index]);
  }
  for (std::string& line : pace.closing) {
    co_await Seconds(pace.closingSeconds);
    AppendLine(view, std::move(line));
  }
}

void AppendLine(const FightView& view, std::string text) { view.ShowLine({.text = std::move(text)}); }

Monster BossOnView(const std::string& nickName, float level, float maxHp) {
  Monster boss;
  boss.nickName = nickName;
  boss.level = level;
  boss.maxHp = maxHp;
  // Hit points are not set here; ShowBossFight gives them to the view separately.
  boss.boss = true;
  return boss;
}

void ShowBossFight(FightView& view, const Node& window, const BasePlayer& player, const std::string& introduce,
                   const Monster& boss, float bossHpAtStart, const std::string& bossTitle) {
  window.text("BG/Text").Set(introduce);
  window.image("MapProgress/Image").SetFill(1);
  window.text("MapProgress/Text").Set("1/1");
  view.ShowExp(player);
  view.ShowFighters(player, boss, bossTitle);
  view.ShowHp(Side::Enemy, bossHpAtStart);
  view.ClearLog();
}

void ShowBossFight(FightView& view, const Node& window, const BasePlayer& player, const std::string& introduce,
                   const Monster& boss, float bossHpAtStart) {
  ShowBossFight(view, window, player, introduce, boss, bossHpAtStart, FighterTitle(boss));
}

void AddFight(GangGroup& fresh, const GangGroup& before, const GangGroup& after) {
  fresh.nickname = after.nickname;
  fresh.level = after.level;
  fresh.art = after.art;
  fresh.aAttack = after.aAttack;
  fresh.dayHit = after.dayHit;
  fresh.dayCount = after.dayCount;
  fresh.kill = after.kill;
  fresh.k2 = after.k2;
  fresh.k3 = after.k3;
  // Totals take only the fight's difference, which keeps what the fresh copy gained meanwhile: 100
  // before, 130 after and 150 fresh give 180. The fields above are overwritten instead.
  fresh.allHit += after.allHit - before.allHit;
  fresh.cycleHit += after.cycleHit - before.cycleHit;
  fresh.allCount = SaturatingAdd(fresh.allCount, int64_t{after.allCount} - before.allCount);
  fresh.cycleCount = SaturatingAdd(fresh.cycleCount, int64_t{after.cycleCount} - before.cycleCount);
  fresh.contribution = SaturatingAdd(fresh.contribution, int64_t{after.contribution} - before.contribution);
  fresh.allCon = SaturatingAdd(fresh.allCon, int64_t{after.allCon} - before.allCon);
}

}  // namespace biluo
