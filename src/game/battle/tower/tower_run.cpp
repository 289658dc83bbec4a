// The tower's challenges and sweeps.
#include "engine/guard.h"
#include "engine/strings.h"
#include "game/battle/tower/out_field.h"
#include "game/battle/tower/tower_fight.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

constexpr float kSecondsPerSweep = 0.2f;
constexpr int kSweepsPerSave = 20;
constexpr char kNoSweepNeeded[] = "已经达到推荐层数，无需扫荡";

// These checks tell the player why they fail.
bool HasTry(const Player& player) {
  if (player.skycount <= 0) ShowTip("今日挑战次数已经用完\n签到后可重置");
  return player.skycount > 0;
}

bool IsWithinHoldingCap(const Player& player) {
  const auto refusal = HoldingCapRefusal(player);
  return !refusal || ShowRefusal(*refusal);
}

// At the top, the day's tries and sweeps are void.
bool HasFloorsLeft(Player& player) {
  if (player.sky < kTopFloor) return true;
  player.skycount = player.oneSky = 0;
  ShowTip("恭喜你！通天塔已经通关");
  return false;
}

bool MayFight(Player& player) { return HasFloorsLeft(player) && IsWithinHoldingCap(player); }

// The holding cap is asked of each fight of a sweep, not of the sweep.
bool MaySweep(Player& player) {
  if (!HasFloorsLeft(player)) return false;
  if (player.oneSky >= SweepThreshold(player.sky)) return true;
  ShowTip("不满足扫荡条件\n需要秒杀怪物或者90%战胜前边50层");
  // Saving is switched on for this save, also within the automatic sweep, which it ends.
  QuietBatch::Checkpoint();
  return false;
}

// Takes one of the day's tries, and tells how many are left.
void ReduceCount(Player& player) {
  --player.skycount;
  ShowTip(Cat("今日挑战次数剩余", player.skycount, "次\n签到后可重置"));
}

}  // namespace

void OutField::NormalFight() { StartRun(CurrentPlayer().sky); }

void OutField::StartRun(int floor) {
  Player& player = CurrentPlayer();
  if (!HasTry(player)) return;
  {
    // The tower's bonus stays in the attributes until they are next recomputed.
    const ScopedValue inTower(player.outfield, true);
    CalculateBaseAttribute(player);
    RedrawTopBar(true);
  }
  ReduceCount(player);
  StartFight(floor);
}

void OutField::StartFight(int floor) {
  Player& player = CurrentPlayer();
  if (!MayFight(player)) return;
  const int reached = std::exchange(player.sky, floor);
  monster = bestiary_.GetMonster(static_cast<float>(floor), player);
  if (!FightInView()) player.sky = reached;
}

void OutField::TempleFight() {
  Player& player = CurrentPlayer();
  if (IsWithinHoldingCap(player) && HasFloorsLeft(player) && monster) FightInView();
}

bool OutField::FightInView() {
  Player& player = CurrentPlayer();
  FightResult result = TowerFight(player, *monster, reversal, Telling::Logged);
  const bool won = result.won;
  if (won) {
    player.sky = FloorAfterWin(player.sky);
    if (huanghun) result.log.Add(HHReward(player, ToInt(monster->level)));
    for (const char* line : {"通天塔内无法获得经验", "通天塔内无法获得金币", "你赢了这场战斗"}) result.log.Add(line);
    RedrawTopBar();
    SaveGame();
  }

  view_.ShowFighters(player, *monster, FighterTitle(*monster));
  view_.ShowBar(Side::Player, player.hp);
  view_.ShowBar(Side::Enemy, monster->hp);
  view_.ShowExp(player);
  view_.ClearLog();
  node()["BGClick"].Show();
  replay_->StopAllSequences();
  replay_->Start(EndFight(std::move(result)));
  return won;
}

Sequence OutField::EndFight(FightResult result) {
  // The first line is not shown, and the bars run one line behind the text.
  const std::vector<FightLog::Line>& lines = result.log.lines();
  for (size_t index = 1; index < lines.size(); ++index) {
    co_await Seconds(kFixedLineSeconds);
    FightLog::Line step = lines[index - 1];
    step.text = lines[index].text;
    view_.ShowLine(step);
  }
  if (!result.won || huanghun) co_return;
  co_await Seconds(kPauseAfterWin);
  StartFight(CurrentPlayer().sky);
}

bool OutField::QuickFight() {
  Player& player = CurrentPlayer();
  if (!MaySweep(player)) return false;
  player.oneSky = 0;
  for (int fight = 0; fight < kFightsPerSweep; ++fight) {
    if (!IsWithinHoldingCap(player)) continue;
    Monster guard = bestiary_.GetMonster(static_cast<float>(player.sky), player);
    if (TowerFight(player, guard, reversal, Telling::Silent).won) {
      player.sky = FloorAfterWin(player.sky);
      ++player.oneSky;
    }
    // A sweep that runs on behind the temple must not take the chosen boss's place.
    if (!huanghun) monster = std::move(guard);
  }
  SaveGame();
  ShowTipALL(Cat("扫荡结束，当前为通天塔", player.sky, "层"));
  return true;
}

// The try is spent before the first batch, which may still refuse the sweep.
void OutField::StartAutoSweep() {
  Player& player = CurrentPlayer();
  // One sweep at a time, and only on the shown panel: a second would take a try to race the first over the same
  // floors, and one on a hidden panel would end before its first batch.
  if (sweeping_ || !node().shown() || !HasTry(player)) return;
  --player.skycount;
  Start(AFQ());
}

Sequence OutField::AFQ() {
  const ScopedValue running(sweeping_, true);
  // Saves are held but for every twentieth batch and a refused one; ended at the top or by hiding the panel, the
  // sweep writes nothing more. However it ends, saving is on again: left off, every later change would go unsaved.
  const QuietBatch batch({.holdSaves = true, .muteTips = false, .saveAtEnd = false});
  for (int sweeps = 1;; ++sweeps) {
    co_await Seconds(kSecondsPerSweep);
    if (!QuickFight()) co_return;
    if (sweeps % kSweepsPerSave != 0) continue;
    CalculateBaseAttribute(CurrentPlayer());
    RedrawTopBar(true);
    QuietBatch::Checkpoint();
  }
}

void SweepTowerByPower(bool rush) {
  Player& player = CurrentPlayer();
  const std::optional<int> floor = FloorEarnedBy(player.ce);
  if (!floor) {
    ShowTip(kNoSweepNeeded);
    return;
  }
  if (player.sky < *floor || rush) {
    player.sky = *floor;
    ShowTip(Cat("根据你的战力，已经扫荡至 ", *floor, " 层"));
  } else {
    ShowTip(kNoSweepNeeded);
  }
  SaveGame(SaveReason::kCloudCopy);
}

}  // namespace biluo
