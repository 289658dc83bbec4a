// How a modest player plays the partner, through its window alone: it climbs with "下一关", challenges the dungeon and
// the boss that are due, sweeps what it has won, wears what is stronger, dismantles the green pieces, buys gems with
// its K coins and sets them, and signs in. Each session opens the window and leaves it aside, where the partner fights
// on by itself.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drive/headless_game.h"
#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_fight.h"
#include "game/partner/partner_fight_panel.h"
#include "game/partner/partner_gems.h"
#include "game/partner/partner_settings.h"
#include "game/partner/partner_shop.h"
#include "game/partner/partner_tables.h"
#include "game/partner/partner_window.h"

namespace biluo {

class PartnerPlay {
 public:
  // Every press goes through `tap`, which closes the tips first and may charge the player's time; by default a press
  // is free.
  explicit PartnerPlay(HeadlessGame& game, std::function<void(const std::string&)> tap = {})
      : game_(game), tap_(tap ? std::move(tap) : [&game](const std::string& path) {
          game.Dismiss();
          game.Press(path);
        }) {}

  static PlayerCopy& partner() { return CurrentPlayer().pc; }

  // What a day's first visit does; the climb goes on in every visit.
  void PlayDay() {
    if (!Open()) return;
    SignIn();
    for (const char* mode : {"Copy", "BOSS"}) Challenge(mode);
    Sweep();
    BuyAndSetGems();
    Tend();
  }

  // Wears, dismantles, climbs and leaves the window aside; opens the window only when one of them is due.
  void Tend() {
    const auto& pieces = PartnerWindow::instance->bag().equipmentlist;
    const bool due = std::ranges::any_of(pieces, &Stronger) ||
                     std::ranges::any_of(pieces, [](const Equipment2& piece) { return piece.quality <= kGreen; }) ||
                     !Fighting() ||
                     (HasNextMonster() && PartnerFight::instance->state().autoBattleState == kFightsTheLastWon);
    if (!due || !Open()) return;
    WearStronger();
    Dismantle();
    Climb();
    Leave();
  }

  // False while the player's level keeps the window shut, and when no fight is left to start, which leaves nothing to
  // do there.
  bool Open() {
    game_.Dismiss();
    if (!Shown("Partner")) {
      if (PartnerFight::instance && !Fighting() && !HasNextMonster() && !HasNext("Copy") && !HasNext("BOSS")) {
        return false;
      }
      Tap("DownFunction/Partner");
    }
    game_.Dismiss();
    return Shown("Partner");
  }

  // The next monster while none is fought, or past the last the dungeon or the boss that is due; "下一关" once the
  // last monster won is fought again.
  void Climb() {
    ToFightTab();
    if (!Fighting()) {
      if (HasNextMonster()) return ChallengeNextMonster();
      return Challenge(HasNext("Copy") ? "Copy" : "BOSS");
    }
    if (HasNextMonster() && PartnerFight::instance->state().autoBattleState == kFightsTheLastWon) {
      Tap("Partner/Fighting/Next");
    }
  }

  void Leave() {
    game_.Dismiss();
    if (Shown("Partner")) Tap("Partner/TopUI/ReturnKL");
  }

 private:
  static constexpr int kFightsTheLastWon = 1;
  static constexpr int kShownStages = 7, kShownMaps = 12;
  static constexpr double kLongestFightSeconds = 120;
  static constexpr int kGreen = 1;
  static constexpr int kGemsBought = 10, kGemsKept = 40;
  static constexpr int64_t kCoinsKept = 2;  // the coins of a purchase are spent only when twice as many are held

  bool Shown(const std::string& path) const { return game_.Find(path).shown(); }
  bool Fighting() const { return game_.Find("Partner/Fighting").active(); }
  static const PartnerTables& Ladders() { return PartnerFight::instance->tables(); }
  static bool HasNextMonster() { return Ladders().FindMonster(partner().normalLV).has_value(); }
  static bool HasNext(const std::string& mode) {
    return mode == "Copy" ? GuardMonster(Ladders(), partner().copyLV).has_value()
                          : BossMonster(Ladders(), partner().bossLV).has_value();
  }
  bool Usable(const std::string& path) const { return Shown(path) && game_.Find(path).button().interactable(); }
  void Tap(const std::string& path) { tap_(path); }

  void ToFightTab() {
    game_.Dismiss();
    Tap("Partner/DownFunction/Fight");
  }

  void ChallengeNextMonster() {
    Tap("Partner/Fight/TopFunction/Normal");
    const int reached = partner().normalLV - (kFirstMonster - 1);
    const int maps = (reached + kMonstersPerMap - 1) / kMonstersPerMap;
    const std::string map = Cat("Partner/NormalPanel/NormalItem", std::min(maps, kShownMaps) - 1);
    if (!Shown(map)) return;
    Tap(map);
    const std::string battle =
        Cat("Partner/SelectNormalMonster/SelectMonster", (reached - 1) % kMonstersPerMap, "/Battle");
    if (Usable(battle)) Tap(battle);
  }

  void SignIn() {
    Tap("Partner/TopUI/Setting");
    if (Usable("Partner/SettingPanel/Sign")) Tap("Partner/SettingPanel/Sign");
    game_.Dismiss();
    if (Shown("Partner/SettingPanel")) Tap("Partner/SettingPanel/Return");
  }

  // The row of the list that holds `stage`, of the stages up to `reached` from `first`.
  static int Row(int stage, int reached, int first) {
    return stage - (std::max(reached, first + kShownStages - 1) - (kShownStages - 1));
  }

  // The dungeon or the boss that is due, fought to its end.
  void Challenge(const std::string& mode) {
    ToFightTab();
    Tap("Partner/Fight/TopFunction/" + mode);
    const bool dungeon = mode == "Copy";
    const int row = dungeon ? Row(partner().copyLV, partner().copyLV, kFirstDungeon)
                            : Row(partner().bossLV, partner().bossLV, kFirstBoss);
    const std::string battle = Cat("Partner/Select", mode, "Monster/SelectMonster", row, "/Battle");
    if (!HasNext(mode) || !Usable(battle)) return game_.Dismiss();
    Tap(battle);
    game_.WaitUntil([] { return PartnerFight::instance->state().mapType == kNormalMode; }, kLongestFightSeconds);
    game_.Dismiss();
  }

  // Each dungeon and boss on the lists that has been won, once a day.
  void Sweep() {
    for (const char* mode : {"Copy", "BOSS"}) {
      ToFightTab();
      Tap(Cat("Partner/Fight/TopFunction/", mode));
      for (int row = 0; row < kShownStages; ++row) {
        const std::string battle = Cat("Partner/Select", mode, "Monster/SelectMonster", row, "/Battle");
        if (!Usable(battle) || PlainText(game_.TextAt(battle + "/Text")) != "扫荡") continue;
        Tap(battle);
        game_.Dismiss();
      }
    }
    ToFightTab();
  }

  static bool Stronger(const Equipment2& piece) {
    const int slot = GetEquipIndex(piece) - 1;
    return slot >= 0 && piece.ce > partner().equipList[slot].ce && piece.level - piece.lvReduce <= partner().level;
  }

  // Opens the bag's equipment on its first page.
  void OpenEquipment() {
    Tap("Partner/DownFunction/Bag");
    Tap("Partner/Bag/TopFunction/Equipment");
    const int pages = SizeOf(PartnerWindow::instance->bag().equipmentlist) / kPartnerPageCells;
    for (int page = 0; page < pages; ++page) Tap("Partner/Bag/UpPage");
    game_.Dismiss();
  }

  void WearStronger() {
    for (bool wore = true; wore;) {
      const auto pieces = SortedEquipment(PartnerWindow::instance->bag(), partner().log.sort);
      const auto found = std::ranges::find_if(pieces, &Stronger);
      wore = found != pieces.end();
      if (!wore) break;
      const int index = ToInt(found - pieces.begin());
      OpenEquipment();
      for (int page = 0; page < index / kPartnerPageCells; ++page) Tap("Partner/Bag/DownPage");
      Tap(Cat("Partner/Bag/PropGroup/Image_", index % kPartnerPageCells, "/Icon"));
      const int64_t before = SizeOf(PartnerWindow::instance->bag().equipmentlist);
      Tap("Partner/ShowEquipment/GameObject/Use");
      game_.Dismiss();
      wore = SizeOf(PartnerWindow::instance->bag().equipmentlist) < before;
    }
  }

  void Dismantle() {
    const auto& pieces = PartnerWindow::instance->bag().equipmentlist;
    if (std::ranges::none_of(pieces, [](const Equipment2& piece) { return piece.quality <= kGreen; })) return;
    Tap("Partner/DownFunction/Bag");
    Tap("Partner/Bag/BagSize/SetBag");
    Tap(Cat("Partner/Bag/SetBagPanel/Clear", kGreen));
    game_.Dismiss();
    if (Shown("Partner/Bag/SetBagPanel")) Tap("Partner/Bag/SetBagPanel/Return");
  }

  // Ten of each gem of the highest level on offer while the coins last and the bag holds few, then the one key of
  // each worn piece.
  void BuyAndSetGems() {
    if (partner().level < kLevelsPerHole) return;
    Tap("Partner/DownFunction/Other");
    if (!Shown("Partner/Other/DongFuPanel/Shop")) return;
    Tap("Partner/Other/DongFuPanel/Shop");
    Tap("Partner/Other/LSShop/TopFunction/Gem");
    const std::vector<Item2> listed = ShopList(ShopItems(), "Gem", partner().level);
    if (listed.empty()) return;
    const int top = std::ranges::max(listed, {}, &Item2::useLevel).useLevel;
    for (int cell = 0; cell < std::min(SizeOf(listed), kPartnerPageCells); ++cell) {
      const Item2& gem = listed[cell];
      const Item2* held = GetBagItem(PartnerWindow::instance->bag(), gem.id);
      if (gem.useLevel != top || (held && held->count >= kGemsKept) ||
          partner().lingshi < ShopCost(gem, kGemsBought) * kCoinsKept) {
        continue;
      }
      Tap(Cat("Partner/Other/LSShop/PropGroup/Image_", cell, "/Icon"));
      Tap("Partner/Other/LSShop/ShowShopItem/BuyTen");
      Tap("Partner/Other/LSShop/ShowShopItem/Return");
    }
    for (int slot = 0; slot < SizeOf(partner().equipList); ++slot) {
      if (partner().equipList[slot].id.empty()) continue;
      Tap("Partner/DownFunction/Role");
      const std::string worn = Cat("Partner/Role/RolePanle/Equipment/Equipment_", PadLeft(Cat(slot), 2, '0'));
      if (!Shown(worn)) continue;
      Tap(worn + "/ButtonNoText");
      if (!Shown("Partner/ShowEquipment")) continue;
      Tap("Partner/ShowEquipment/GameObject/Gem");
      game_.Dismiss();
      if (Shown("Partner/GemPanel")) Tap("Partner/GemPanel/OneKeySet");
      game_.Dismiss();
      if (Shown("Partner/GemPanel")) Tap("Partner/GemPanel/Return");
      if (Shown("Partner/ShowEquipment")) Tap("Partner/ShowEquipment/GameObject/Return");
    }
    ToFightTab();
  }

  HeadlessGame& game_;
  std::function<void(const std::string&)> tap_;
};

}  // namespace biluo
