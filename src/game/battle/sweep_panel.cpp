// The sweep of the chosen stage: once, from the panel "ClearUp", or again and again with a meal in between.
#include "engine/containers.h"
#include "engine/guard.h"
#include "engine/strings.h"
#include "game/battle/stages.h"
#include "game/battle/start_battle.h"
#include "game/battle/sweep.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/core/typed_count.h"
#include "game/progression/attributes.h"
#include "game/progression/tutorial_tips.h"
#include "game/ui/drag_ui.h"

namespace biluo {
namespace {

constexpr int kMostRolledFights = 9999;

}  // namespace

void StartBattle::PressSweep() {
  const int passes = TypedCount(Setting("AutoReply/InputField").input());
  if (cMap->maptype == MapType::NormalLevel && passes >= 2) return Start(QuickClear(passes));
  ShowRollTip("<color=#00ff00>洞府>设置可以开启连续扫荡模式</color>");
  MoppingUp(true);
}

void StartBattle::MoppingUp(bool sure) {
  Player& player = CurrentPlayer();
  if (cMap->level < kLowestSweepLevel) {
    DropSweepOffer();
    return void(ShowTip("25级以上地图才可进行扫荡"));
  }
  if (player.energy < kDungeonSweepEnergy) return void(ShowTip("精力不足"));
  const SweepOffer offer = OfferSweep(player, *cMap, maxRoundNum);
  if (offer.refusal) return ShowRollTip(offer.refusal->text);

  const Node panel = node()["ClearUp"];
  panel.Show();
  panel.input("InputField").Set(Cat(offer.proposed));
  panel.text("Text").Set(Cat("预计每场战斗消耗", Fixed(offer.singleforce, 2), "点精力"));
  panel.button("Sure").OnClick([this, offer] { ConfirmSweep(offer); });
  if (!sure) ConfirmSweep(offer);
}

void StartBattle::ConfirmSweep(const SweepOffer& offer) {
  Player& player = CurrentPlayer();
  const int fights = TypedCount(node().input("ClearUp/InputField"));
  // A refusal comes before the batch, which would save on its way out.
  if (const auto refusal = SweepRefusal(player, offer, fights)) return ShowRollTip(refusal->text);
  // One save, so that none holds the drops without their price.
  const QuietBatch batch(QuietBatch::kSavesOnly);
  const auto spoils = MoppingUp_1(offer, fights);
  if (!spoils) return;
  CalculateBaseAttribute(player);
  RedrawTopBar(true);
  RefreshList();
  ShowTip(Cat("扫荡结束。获得奖励:\n经验+", ConvertNum2(spoils->exp * player.speExp), "\n金币+",
              ConvertNum2(spoils->gold * player.speGold)));
  ShowTutorialTip(player);
}

void StartBattle::DropSweepOffer() const {
  node()["ClearUp"].Hide();
  node().button("ClearUp/Sure").RemoveAllListeners();
}

std::optional<Spoils> StartBattle::MoppingUp_1(const SweepOffer& offer, int fights) {
  Player& player = CurrentPlayer();
  const Map& stage = *offer.stage;
  if (const auto refusal = SweepRefusal(player, offer, fights)) {
    ShowRollTip(refusal->text);
    return std::nullopt;
  }
  const Waves waves = GetMonsters(stage, player.startfloor);
  const auto count = static_cast<float>(fights);
  Spoils spoils;
  for (const auto& opponent : waves) {
    spoils.gold += opponent->gold;
    spoils.exp += opponent->exp;
  }
  spoils = {spoils.gold * count, spoils.exp * count};

  if (HasWaves(stage)) {
    if (stage.maptype == MapType::Copy) GrantSweptTokens(fights, SizeOf(waves));
    LogCopy& record = *FindRecord(player, stage.id);
    record.addcount += count;
    record.alreadyCount += count;
  } else {
    monster = waves.at(0);
  }
  if (HasWaves(stage) || fights <= kMostRolledFights) {
    Start(ClearUpLevel(SceneOf(stage), waves, fights));
  } else {
    GetExpectedReward(SceneOf(stage), *monster, fights);
  }
  player.AddGold(spoils.gold, 142);
  player.AddEnergy(-(count * offer.singleforce), 125);
  player.AddExp(spoils.exp, 122);
  return spoils;
}

Sequence StartBattle::QuickClear(int passes) {
  const TipDialog notice = ShowTip(Cat("扫荡中请稍候...\n预计耗时", static_cast<float>(passes) * 0.25f,
                                       "秒\n请不要关闭此窗口，如果时间太久了可以使用神行之后再扫荡，可能会很卡"))
                               .KeepOpenOnTap();
  if (notice) notice.node().button("Return").SetInteractable(false);
  // The closing tip takes the place of the locked one, once the batch has let tips through again. A window whose tips
  // stack would keep the locked one behind it, with nothing to close it, so it is closed here.
  const Finally close([this, notice] {
    if (notice) notice.node().Hide();
    ShowTip("扫荡完毕");
    DropSweepOffer();
  });
  const QuietBatch batch;
  for (int pass = 0; pass < passes; ++pass) {
    DragUI::instance->QuickEatSure1(false);
    co_await Seconds(0.03f);
    MoppingUp(false);
    co_await Seconds(0.03f);
  }
  co_await Seconds(0.06f);
}

}  // namespace biluo
