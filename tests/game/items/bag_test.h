/*
 * Gives item tests a character with fixed level and money, and short ways to stock the bag or
 * dress the character. The helpers write straight into the player's and the bag's lists, so the
 * game's own checks on capacity and level do not run for what they add. Wear builds on AddPiece,
 * and Inspect then opens the view on which the buttons for a worn piece are pressed.
 */
#pragma once

#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "support/game_test.h"

namespace biluo {

// A character of level 100 with an empty bag.
class BagTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 100;
    player().gold = player().YB = 0;
    Bag().itemList.clear();
    Bag().equipmentList.clear();
  }

  std::string Log() const { return PlainText(game.BattleLog()); }
  std::string Tip() const { return PlainText(game.Tip()); }

  // Uses `count` units as if that had been typed into the detail view.
  void Use(const std::string& name, const std::string& count) {
    game.Find("ShowObject/Content/InputField").input().Set(count);
    Bag().UseItem(true, Bag().FindItem(name), 1);
  }

  // Adds stacks that no clean-up takes, until there are that many.
  static void FillBagTo(size_t stacks) {
    // The current size numbers each filler, so the stacks of one call differ in id and name. A bag
    // that already holds enough is left as it is.
    while (Bag().itemList.size() < stacks) {
      const auto filler = std::make_shared<Item>();
      filler->id = filler->nickName = Cat("杂物", Bag().itemList.size());
      filler->bigtype = 7;
      Bag().itemList.push_back(filler);
    }
  }

  // Takes away what FillBagTo added.
  static void DropFillers() {
    std::erase_if(Bag().itemList, [](const ItemPtr& stack) { return stack->nickName.starts_with("杂物"); });
  }

  // The id comes from the player's own counter, so two pieces with the same name and slot can
  // still be told apart.
  static EquipmentPtr AddPiece(int slot, float level, const std::string& name = "青锋") {
    const auto piece = std::make_shared<Equipment>();
    piece->id = Cat("piece", ++player().log.makeitemcount);
    piece->nickName = name;
    piece->bigtype = piece->quality = 1;
    piece->madeType = static_cast<float>(slot);
    piece->level = level;
    piece->baseAttack = piece->intensifyAttack = 1000;
    piece->GetQualityName(8);
    Bag().equipmentList.push_back(piece);
    return piece;
  }

  // Copies the piece into the slot and drops the bag's last entry, which is the one AddPiece has
  // just appended, so the bag ends as it began. The reference returned is to the slot itself:
  // whatever is worn there later shows through it.
  static Equipment& Wear(int slot, float level, const std::string& name = "青锋") {
    Equipment& worn = player().equipmentlist[slot] = *AddPiece(slot, level, name);
    Bag().equipmentList.pop_back();
    worn.use = true;
    return worn;
  }

  static void Inspect(Equipment& worn) { Bag().ShowEquipment(true, worn.Handle(), nullptr, ItemState::OnBody); }
};

}  // namespace biluo
