// A fight is computed and paid the moment it starts. What the player watches is its replay, and the end of a won
// replay starts the next fight.
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/battle/drops.h"
#include "game/battle/fight.h"
#include "game/battle/opponents.h"
#include "game/battle/stages.h"
#include "game/battle/start_battle.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

constexpr float kSecondsBetweenFights = 1;

bool PayForOrdinaryFight(Player& player) {
  if (player.energy < kOrdinaryEnergy) {
    ShowTipALL("精力不足").KeepOpenOnTap();
    return false;
  }
  player.AddEnergy(-kOrdinaryEnergy, 127);
  return true;
}

}  // namespace

bool StartBattle::EnterFight() {
  node()["Tip"].Hide();
  return Enter(*cMap);
}

bool StartBattle::Enter(Map& stage) {
  Player& player = CurrentPlayer();
  // NextFight comes in here from a sequence of this same loop, so the stop covers the caller too,
  // and nothing there should count on running after the call.
  loop_->StopAllSequences();
  // A replay cut short may have left this set, and the next replay would then end the loop after a
  // single fight.
  ClearCopy = false;
  node().text("BGClick/Stage").Set(stage.nickName);
  node().text("BGClick/BG/Text").Set(stage.introduce);

  // `cMap` follows the dialog and can change during a replay; this keeps the stage that is being
  // fought.
  entered_ = &stage;
  monsterlist = GetMonsters(stage, player.startfloor);
  if (monsterlist.empty()) {
    ShowTip("你已经完成了当前关卡");
    return false;
  }
  monster = monsterlist.front();
  stage.currentIndex = 0;
  // The last index, so five monsters give 4. An empty list has already returned above; its size
  // minus one would wrap round.
  stage.maxIndex = static_cast<float>(monsterlist.size() - 1);

  if (stage.maptype == MapType::NormalLevel) {
    if (RollLord(*monster, player.level)) ShowRollTip("即将挑战领主:" + monster->nickName);
    node()["NormalLevel"].Hide();
    if (!PayForOrdinaryFight(player)) return false;
  } else {
    ShowRollTip("即将挑战:" + Colored("red", stage.nickName));
    // Asks whether the stage is open before PayEntry is reached. A refusal from either leaves
    // before the save and the fight.
    auto refusal = ClosedToEntry(player, stage, LoginRole::instance->nowtime);
    if (!refusal) {
      maxRoundNum = RoundLimit(stage);
      refusal = PayEntry(player, stage, LoginRole::instance->nowtime);
    }
    if (refusal) return ShowRefusal(*refusal);
    SaveGame();
    HideStageLists();
  }
  ShowProgress();
  StartFight();
  return true;
}

void StartBattle::StartFight() {
  Player& player = CurrentPlayer();
  // Needed for the later waves, which come straight from NextFight after Win has dropped the
  // beaten monster.
  monster = monsterlist.front();
  view_.ShowFighters(player, *monster, FighterTitle(*monster));
  FightResult result = Fight(player, *monster, maxRoundNum);
  if (result.won) {
    // Must precede the replay, because Win adds its closing lines to the log that is then moved
    // into it.
    Win(result.finishingSkill, result.log);
  } else if (HasWaves(*entered_)) {
    player.TotalScore();
  }
  RePlayer(std::move(result.log), result.won);
}

void StartBattle::Win(const std::string& finishingSkill, FightLog& log) {
  Player& player = CurrentPlayer();
  const Map& stage = *entered_;
  // `monster` still refers to the beaten one for the rewards below, while the list now holds only
  // the waves to come, which the `empty` test counts on.
  monsterlist.erase(monsterlist.begin());
  log.Add(Cat(player.nickName, "对着", monster->nickName, "使出了一招", finishingSkill));
  log.Add("经验+" + ConvertNum2(monster->exp * player.speExp));
  log.Add("金币+" + ConvertNum2(monster->gold * player.speGold));
  log.Add("你赢了这场战斗");

  RollStageToken(stage);
  if (stage.maptype == MapType::BOSS) RecordBossKill(player, stage);
  if (HasWaves(stage)) {
    ClearCopy = monsterlist.empty();
    if (ClearCopy) {
      ShowTip("恭喜你通关了 " + stage.nickName);
      RecordClear(player, stage, LoginRole::instance->nowtime);
      SaveGame();
    } else {
      RecordWave(player, stage);
    }
    const std::string message = ClearCopy ? "挑战成功" : Colored("orange", Cat("剩余", monsterlist.size(), "波"));
    log.Add(message);
    ShowRollTip(message);
  }

  player.AddGold(monster->gold, 143);
  player.AddExp(monster->exp, 123);
  GetReward(SceneOf(stage), *monster);
  RedrawTopBar();
  ShowProgress();
  SaveGame();
}

void StartBattle::ShowProgress() const {
  const Node waves = node()["BGClick/MapProgress"];
  // A stage of one monster has a `maxIndex` of 0 and shows no progress.
  waves.SetActive(entered_->maxIndex > 0);
  waves.image("Image").SetFill(entered_->currentIndex / entered_->maxIndex);
  waves.text("Text").Set(Cat(ToInt(entered_->currentIndex), "/", ToInt(entered_->maxIndex)));
  view_.ShowExp(CurrentPlayer());
}

void StartBattle::RePlayer(FightLog log, bool won) {
  loop_->StopAllSequences();
  loop_->Start(PlayBack(std::move(log), won));
}

// Takes the log by value so that it lives in the coroutine's frame; a reference could dangle
// across the waits.
Sequence StartBattle::PlayBack(FightLog log, bool won) {
  view_.ClearLog();
  if (stopChallenge) co_return;
  if (!hangup) {
    node()["BGClick"].Show();
    node()["BigLog"].Hide();
  }
  co_await Seconds(speed);
  for (const FightLog::Line& line : log.lines()) {
    view_.ShowLine(line);
    // `speed` is read anew at each wait, so a change takes hold in the middle of a replay.
    co_await Seconds(speed);
  }

  // Reads the flag and clears it in one step: the win over the last wave ends the loop, but only
  // once its replay has run out.
  if (std::exchange(ClearCopy, false)) stopChallenge = true;
  if (stopChallenge) co_return;
  if (!won) {
    ShowTip("挑战失败");
  } else if (maptype != MapType::BOSS) {
    co_await NextFight();
  }
}

// Waves follow only in the stage that was paid for. The loop follows the player's choice of an ordinary stage, and
// goes on where it is while the dialog shows a stage of another kind.
Sequence StartBattle::NextFight() {
  co_await Seconds(kSecondsBetweenFights);
  // Tested again because the challenge may have been stopped during the pause.
  if (stopChallenge || !entered_) co_return;
  if (HasWaves(*entered_) && !monsterlist.empty()) {
    entered_->currentIndex += 1;
    // Not Enter, which would build the monster list afresh and charge for the stage again.
    StartFight();
  } else if (cMap->maptype == MapType::NormalLevel) {
    EnterFight();
  } else if (entered_->maptype == MapType::NormalLevel) {
    Enter(*entered_);
  }
}

}  // namespace biluo
