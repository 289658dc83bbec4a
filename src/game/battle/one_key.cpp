// Settling a whole tab with one key, and the refresh cards that let it be done again.
#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/stages.h"
#include "game/battle/start_battle.h"
#include "game/battle/sweep.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/progression/attributes.h"
#include "game/ui/drag_ui.h"

namespace biluo {
namespace {

struct RefreshCard {
  const char* name;
  const char* tab;
  const char* setting;  // the switch that has it offered
};

RefreshCard CardOf(int type) {
  if (type == MapType::Copy) return {"副本重置卡", "Copy", "AutoEjectRefreshCopy/Toggle"};
  if (type == MapType::Fam) return {"秘境刷新卡", "Fam", "AutoEjectRefreshFam/Toggle"};
  return {"BOSS刷新卡", "BOSS", "AutoEjectRefreshBoss/Toggle"};
}

}  // namespace

void StartBattle::OneKeyCopy(bool tip) { OneKeyMopping(MapType::Copy, tip); }
void StartBattle::OneKeyFam(bool tip) { OneKeyMopping(MapType::Fam, tip); }

// The saves are held until the run has offered its card, which the run's one save follows; the tips are muted only
// while the stages are settled.
void StartBattle::OneKeyMopping(int type, bool tip) {
  Player& player = CurrentPlayer();
  const QuietBatch held(QuietBatch::kSavesOnly);
  {
    const QuietBatch quiet({.holdSaves = false, .muteTips = !tip});
    CloseStageDialog();
    std::vector<int> waveStages;
    for (Map* stage : StagesInReach(Tables().map, player, type)) {
      cMap = stage;
      LogCopy* record = FindRecord(player, stage->id);
      if (!record) continue;
      const int number = NumberOf(stage->id);
      if (type == MapType::Fam && IsWaveStage(number) && TriesLeft(*record) > 0 && record->addcount >= kClearsToSweep) {
        record->addcount += 1;
        record->alreadyCount += 1;
        waveStages.push_back(number);
      } else {
        MoppingUp_1(FixedTerms(*stage), ToInt(TriesLeft(*record)));
      }
    }
    GrantWaveStageRewards(player, waveStages);
    CalculateBaseAttribute(CurrentPlayer());
    RedrawTopBar(true);
  }
  EndOneKey(type);
}

// Bosses cannot be swept: each is fought in earnest, and only the last replay is left running.
void StartBattle::OneKeyBOSS(bool tip) {
  Player& player = CurrentPlayer();
  {
    // A run cut short by the energy writes no save; what it fought waits for the next one, as the tab's button makes.
    const QuietBatch held({.holdSaves = true, .muteTips = false, .saveAtEnd = false});
    {
      const QuietBatch quiet({.holdSaves = false, .muteTips = !tip});
      CloseStageDialog();
      for (Map* stage : StagesInReach(Tables().map, player, MapType::BOSS)) {
        cMap = stage;
        const LogCopy* record = FindRecord(player, stage->id);
        if (record && record->addcount >= kClearsToSweep) EnterFight();
        if (player.energy < kBossEnergy) return void(ShowTip(EnergyNeededTip(kBossEnergy)));
      }
    }
    EndOneKey(MapType::BOSS);
  }
  SaveGame();
}

void StartBattle::EndOneKey(int type) {
  ExitFight();
  Start(AdjustmentLog("扫荡完毕"));
  if (Setting(CardOf(type).setting).toggle().isOn()) AutoEjectRefresh(type);
}

void StartBattle::AutoEjectRefresh(int type) {
  const ItemPtr card = Bag().FindItem(CardOf(type).name);
  if (!card || card->count < 1) return;
  if (const Player& player = CurrentPlayer(); player.energy < player.maxenergy * 0.3f) {
    constexpr char kRefill[] = "精力低于30%是否要快速补充";
    ShowRollTip(kRefill);
    ShowTip(kRefill).OnReturn([this, type] {
      DragUI::instance->QuickEatSure1(false);
      AutoEjectRefresh(type);
    });
    return;
  }
  ShowConfirm("在此页面扫荡不会显示日志\n\n是否要使用" + GetQualityColor(*card),
              [this, type] { UseRefreshCard(type); });
}

void StartBattle::UseRefreshCard(int type) {
  const RefreshCard kind = CardOf(type);
  const ItemPtr card = Bag().FindItem(kind.name);
  if (!card) return;
  const int64_t held = Bag().Count(kind.name);
  Canvas().input("ShowObject/Content/InputField").Set("1");
  Bag().UseItem(true, card, 1);
  const int64_t left = Bag().Count(kind.name);
  if (left >= held) return;

  ShowRollTip(Cat("使用成功", GetQualityColor(*card), "剩余数量:", left, "\n在此页面扫荡不会显示日志"));
  WaitSelect(kind.tab);
  if (type == MapType::Fam) OneKeyFam(false);
  if (type == MapType::BOSS) OneKeyBOSS(false);
}

}  // namespace biluo
