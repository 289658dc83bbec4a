// The sheet that tells a stage's cost and drops, and the purchase that it offers.
#include "engine/strings.h"
#include "game/battle/drops.h"
#include "game/battle/opponents.h"
#include "game/battle/purchases.h"
#include "game/battle/stages.h"
#include "game/battle/start_battle.h"
#include "game/battle/sweep.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/ui/ui_manager.h"

namespace biluo {
namespace {

constexpr char kStartingVillage[] = "5070000";
constexpr char kSpeedPotion[] = "神行の散";
constexpr char kTrialBossNote[] =
    "\n<color=yellow><size=28>该BOSS挑战不消耗精力，只为测试伤害，战斗回合额外增加20，战力500w左右可战胜</size></color>";

// The village hurries a newcomer along, with a potion of the house if need be.
void DrinkSpeedPotion() {
  if (!Bag().FindItem(kSpeedPotion)) Bag().Grant(kSpeedPotion, 1);
  // The bag is searched again because UseItem takes the item itself, which may only just have been
  // granted.
  if (const ItemPtr potion = Bag().FindItem(kSpeedPotion)) Bag().UseItem(true, potion, 0);
  MainScreen().SetTime(10);
}

}  // namespace

void StartBattle::RegisterStageDialog() {
  node().button("Tip/Sure").OnClick([this] { ConfirmStage(); });
  node().button("Tip/MoppingUp").OnClick([this] { PressSweep(); });
  node().button("Tip/Add").OnClick([this] { OpenPurchase(); });
}

// Offers made for the previous stage are dropped first. Then cMap and monster are replaced
// together, so that Sure acts on the stage that the sheet shows.
void StartBattle::SelectMap(Map& stage) {
  DropOffers();
  cMap = &stage;
  stopChallenge = false;
  const Waves waves = GetMonsters(stage, CurrentPlayer().startfloor);
  // The last opponent stands for the whole stage. A stage without opponents leaves null, which the
  // drops, the portrait and ConfirmStage each check for.
  monster = waves.empty() ? nullptr : waves.back();

  // The next lines overwrite introduce with cost and drops. try_emplace keeps the text stored at
  // the first selection, so selecting the stage again still finds the description and not the
  // generated text.
  const std::string& lore = lore_.try_emplace(stage.id, stage.introduce).first->second;
  const bool trial = stage.level == 1 && stage.maptype != MapType::NormalLevel;
  // ToInt leaves the fraction out: a dungeon's 1200.12 is shown as 1200.
  stage.introduce = Cat("消耗：", ToInt(EntryEnergy(stage)), "点精力\n掉落：", monster ? DropSummary(*monster) : "",
                        trial ? kTrialBossNote : "");

  const Node dialog = node()["Tip"];
  dialog.text("Title").Set(Cat(stage.nickName, "Lv.", ToInt(stage.level)));
  dialog.text("Lore").Set(lore);
  dialog.text("Content").Set(stage.introduce);
  dialog.image("Portrait").SetPicture(monster ? MonsterPortrait(monster->nickName) : "");
  dialog["MoppingUp"].SetActive(stage.level >= kLowestSweepLevel);
  dialog.text("Add").Set(stage.maptype == MapType::Copy ? "增加次数" : "购买食物");
  dialog["Add"].SetActive(stage.maptype == MapType::NormalLevel || stage.maptype == MapType::Copy);
  dialog.Show();
}

void StartBattle::DropOffers() const {
  DropSweepOffer();
  node()["CopyDialog"].Hide();
}

void StartBattle::CloseStageDialog() {
  node()["Tip"].Hide();
  DropOffers();
}

void StartBattle::ConfirmStage() {
  node()["BGClick"].Show();
  node()["BGClick/HangUp"].Hide();
  stopChallenge = false;  // a dungeon may have come to its end behind the open dialog
  // On a refused entry the view still shows both fighters, with an empty log. Without a monster
  // there is nobody to show.
  if (!EnterFight() && monster) {
    view_.ShowFighters(CurrentPlayer(), *monster, FighterTitle(*monster));
    view_.ClearLog();
    ShowProgress();
  }
  if (cMap->id == kStartingVillage) DrinkSpeedPotion();
}

void StartBattle::OpenPurchase() {
  // A dungeon without a record was never entered, so none of its tries is spent and there is
  // nothing to buy back.
  if (cMap->maptype == MapType::Copy && !FindRecord(CurrentPlayer(), cMap->id)) {
    ShowTip("次数还有很多呢(・-・*)");
    return;
  }
  // The toggle is read once, when the dialog opens. The handlers hold copies of purchase, because
  // this local is gone by the time Sure is pressed.
  const StagePurchase purchase(*cMap, Setting("AddALLCount/Toggle").toggle().isOn());
  const Node dialog = node()["CopyDialog"];
  const auto ShowBuyTip = [purchase, text = dialog.text("Image/Text")] { text.Set(purchase.Ask().text); };
  ShowBuyTip();
  dialog.Show();
  dialog.button("Sure").OnClick([this, purchase, ShowBuyTip] {
    ShowRollTip(purchase.Buy());
    // The dialog stays open after a purchase, so the offer is asked for anew and Sure can be
    // pressed again.
    ShowBuyTip();
    RefreshList();
    RedrawTopBar();
    SaveGame();
  });
}

}  // namespace biluo
