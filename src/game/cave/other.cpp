/*
 * Runs the cave window: Register wires the tab buttons and leaves each tab's own controls until
 * that tab is made, and SelectNode shows one tab and refreshes it. For the Event tab, EventALL
 * asks the traders, special pieces and upgrades in turn to put up their entries. They share
 * events_, whose `offered` flag tells at the end whether there was anything to show.
 */
#include "game/cave/other.h"

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/cave/card_sweeps.h"
#include "game/cave/recyclers.h"
#include "game/cave/trader_panels.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/level_caps.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/equipment_generation.h"
#include "game/items/knapsack.h"
#include "game/pets/pet_tab.h"
#include "game/progression/breakthrough.h"

namespace biluo {
namespace {

// Each name serves both as the button in the function bar and as the tab's node, so the two must
// stay alike.
constexpr const char* kTabs[] = {"Make", "About", "Set", "Event", "Pet", "Fix", "Farm"};
constexpr float kLastLevelWithoutPets = 398;

constexpr float kLastLevelWithoutBox = 20;
constexpr float kLevelForBoxStones = 120;
constexpr int kBoxGrade = 5;

constexpr int kLastRebirthInTheCave = 16;
// A player who stands at this rebirth's cap with one rebirth less is given the missing one.
constexpr int kSkippableRebirth = 8;
constexpr float kLevelThatClosesTheEvents = 119;

// The reward depends on the level: 极冰石胆 from 120 on, below that a piece of grade 5 made for the
// player's level.
void OpenMagicBox() {
  BasePlayer& player = CurrentBasePlayer();
  if (player.level >= kLevelForBoxStones) {
    const int count = RandomInt(1, 3);
    ShowRollTip(Cat("得到 ", GiveNamed({NewItem("极冰石胆"), count, 189}), "*", count));
  } else {
    const auto piece = std::make_shared<Equipment>();
    CreateEquipment(*piece, RandomIndex(Slot::kMainCount), ToInt(player.level), "魔法宝箱", kBoxGrade, false);
    if (Bag().Give(piece)) ShowRollTip("得到 " + GetQualityColor(*piece));
  }
  // EventALL offers the box only while this reads "MAGIC", so any other value marks it as used.
  player.magicevent = "NOMAIGC";
  SaveGame();
}

bool StandsAtCapOf(int rebirths) {
  // The index is tested first because the rebirth count may lie outside the table. The level must
  // equal the cap; one above it doesn't count.
  return HasIndex(kLevelCaps, rebirths) && CurrentBasePlayer().level == static_cast<float>(kLevelCaps[rebirths]);
}

}  // namespace

REGISTER_COMPONENT(Other);

void Other::Register() {
  events_.tab = node()["Event"];
  const Node tabs = Canvas()["UpFunction/FunctionBar_Other"];
  // Each handler keeps its own copy of the name, since the loop variable is gone by the time of
  // the click.
  for (const std::string tab : kTabs) {
    tabs.button(tab).OnClick([this, tab] {
      // The level is tested only at the button; SelectNode itself opens the pet tab for any
      // caller.
      if (tab == "Pet" && CurrentBasePlayer().level <= kLastLevelWithoutPets) {
        ShowTip("399级开放宠物");
      } else {
        SelectNode(tab);
      }
    });
  }
  // The tabs' own controls are wired when each is first opened or looked into.
  node()["Event"].WhenMade([this] {
    events_.Entry("MagicBox").OnClick([this] {
      events_.Entry("MagicBox").Hide();
      OpenMagicBox();
    });
  });
  node()["Make"].WhenMade([this] {
    RegisterRecycling();
    make_.RegisterSelection();
  });
  node()["Set"].WhenMade([this] { settings_.Register(); });
}

void Other::SelectNode(const std::string& tab) {
  // An unknown name falls back to "Make", so one tab is shown in every case.
  const std::string chosen = Has(kTabs, tab) ? tab : "Make";
  for (const char* name : kTabs) node()[name].SetActive(name == chosen);
  if (chosen == "Make") {
    make_.Open();
    ShowRecyclingChoices();
  } else if (chosen == "Set") {
    settings_.Open();
  } else if (chosen == "Event") {
    EventALL();
  } else if (chosen == "Pet") {
    OpenPetTab(node()["Pet"]);
  }
}

void Other::EventALL() {
  // Assigned, not added to, so that nothing remains from an earlier opening. It has to come before
  // the calls below, which may raise the flag.
  events_.offered = CurrentBasePlayer().level > kLastLevelWithoutBox && CurrentBasePlayer().magicevent == "MAGIC";
  events_.Entry("MagicBox").SetActive(events_.offered);
  Transfer();
  OfferSkillBookBuyer(events_);
  OfferStoneShop(events_);
  OfferSuperBookShop(events_);
  OfferStoneBuyer(events_);
  OfferGemTrader(events_);
  HeadWeap_1(true);
  FunctionCoat_1(true);
  Mounts_1(true);
  OfferUpgrades();
  Quick(true);
  QuickOrgan();
  OfferCardSweeps(events_);
  if (!events_.offered) ShowRollTip("这里似乎什么都没有");
}

void Other::Transfer() {
  BasePlayer& player = CurrentBasePlayer();
  // Must precede the cap test below: a player with 7 rebirths at the eighth cap becomes 8 here and
  // then passes that test.
  if (player.rb == kSkippableRebirth - 1 && StandsAtCapOf(kSkippableRebirth)) player.rb = kSkippableRebirth;
  // Hidden first, because every early return below relies on the entry being gone.
  events_.Entry("Transfer").Hide();
  if (!StandsAtCapOf(player.rb)) return;
  events_.offered = player.rb <= kLastRebirthInTheCave;
  if (!events_.offered) return;
  events_.Offer("Transfer", [this] {
    BreakThrough(CurrentPlayer());
    events_.Entry("Transfer").Hide();
    SaveGame();
  });
}

void Other::CloseTransfer() const {
  // Both conditions count: at level 119 the tab stays open if the transfer entry is no longer
  // showing.
  if (CurrentBasePlayer().level == kLevelThatClosesTheEvents && events_.Entry("Transfer").active())
    node()["Event"].Hide();
}

}  // namespace biluo
