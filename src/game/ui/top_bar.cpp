// The top bar, and the gift that comes with a new version.
#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"
#include "game/online/ranking.h"
#include "game/online/version_check.h"
#include "game/progression/player_vip.h"
#include "game/ui/setting.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/version.h"

namespace biluo {
namespace {

constexpr char kUpdateGiftId[] = "6001496";
constexpr int kVariantWithGift = 2;

// A bag that is too full for the gift leaves it for the next start.
void GrantUpdateGift(BasePlayer& player) {
  // The gift goes only to this one store variant, and not on iOS.
  if (VivazEvud::IOS() || GameConfig::storeVariant != kVariantWithGift) return;
  // The key holds the version, so each new version brings the gift once. It is kept in the
  // player's reward list, which also makes its form part of the save.
  const std::string key = Cat("StoreVersion", kAppVersion);
  if (Has(player.reward, key)) return;
  const ItemPtr gift = NewItemById(kUpdateGiftId);
  if (!gift || !Bag().Give({gift, 1, 1})) return;
  player.reward.push_back(key);
  ShowRollTipThenTip(Cat("获得更新礼包\n", GetQualityColor(*gift), "*1")).KeepOpenOnTap();
}

}  // namespace

// Runs once from Enter, after the bag is registered. The settings panel is wired and hidden here,
// and the button above only shows it.
void UIManager::RegisterTopFunction() {
  GrantUpdateGift(CurrentBasePlayer());
  ranklist = &tran["TopPanel/RankingPanel"].component<Ranking>();
  tran.button("Top/RankingPanel").OnClick([this] { ranklist->OpenRank(); });
  const Node settings = tran["TopPanel/SettingPanel"];
  tran.button("Top/SettingPanel").OnClick([settings] { settings.Show(); });
  settings.component<Setting>().Init();
}

void UIManager::UpdateTopUI(bool down) {
  const BasePlayer& player = CurrentBasePlayer();
  // Without a screen there is nothing to draw, so a call that comes too early or too late just
  // returns.
  if (!tran) return;
  if (down) UpdatePlayerInformation(false);

  const Node top = tran["Top"];
  // A fraction, used twice: 50 of 200 exp gives 0.25, which shows as 25.00% beside the name and
  // fills a quarter of the bar.
  const float progress = player.exp / player.maxExp;
  top.text("nickname")
      .Set(Cat("Lv.", ToInt(player.level), " ", Literal(player.nickName), "  (", Fixed(progress * 100, 2), "%)",
               VipLabel(player)));
  top.text("art").Set(Cat("门派:", player.artstr));
  top.text("ce").Set(Cat("战力:", ConvertNum3(player.ce2)));
  top.text("gold").Set(Cat("金币:", ConvertNum3(player.gold)));
  // The minus sign is put in front by hand for a negative amount.
  top.text("magiccoin").Set(Cat("元宝:", player.YB < 0 ? "-" : "", ConvertNum3(player.YB)));
  top.text("Button/ver").Set(AreaAndVersion());
  top.image("Exp").SetFill(progress);
  top.text("Exp/Text").Set(Cat("经验 ", ConvertNum2(player.exp)));
  UpdateEnergyGauge();
}

// Can be called by itself to refresh the energy without redrawing the rest of the bar.
void UIManager::UpdateEnergyGauge() const {
  const BasePlayer& player = CurrentBasePlayer();
  // In steps that can be seen, so that an idle screen is not redrawn every second.
  constexpr float kSteps = 200;
  // One step is 1/200 of the bar, so with a maximum of 1000 the fill moves once for every 5
  // energy. The text below follows the energy itself, not the steps.
  tran.image("Top/Energy").SetFill(static_cast<float>(ToInt(player.energy / player.maxenergy * kSteps)) / kSteps);
  UseText("Top/Energy/Text", Cat("精力 ", ConvertNum2(player.energy)));
}

void UpdateTopUI(bool down) { RedrawTopBar(down); }

}  // namespace biluo
