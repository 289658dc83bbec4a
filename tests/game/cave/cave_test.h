/*
 * Shared base for the cave tests: it starts each one from a known character and bag, opens tabs
 * through the real buttons, and builds and wears equipment. Pieces are made first and then worn,
 * since wearing chooses the place by the piece's slot and tells the bag.
 */
#pragma once

#include "engine/strings.h"
#include "game/cave/card_sweeps.h"
#include "game/cave/other.h"
#include "game/core/records/player.h"
#include "game/items/equipment_generation.h"
#include "game/items/knapsack.h"
#include "support/game_test.h"

namespace biluo {

// A character of level 50 with an empty bag.
class CaveTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 50;
    Bag().itemList.clear();
    Bag().equipmentList.clear();
  }

  void Open(const std::string& tab) {
    game.Dismiss();
    game.Press("DownFunction/Other");
    game.Press("UpFunction/FunctionBar_Other/" + tab);
    game.Dismiss();
  }
  void PressAndConfirm(const std::string& path) {
    game.Press(path);
    game.Press("@tip/Return");
  }
  static std::string Setting(const std::string& path) { return "Other/Set/Viewport/Content/" + path; }

  static Equipment Piece(int slot, int level, int stars) {
    Equipment piece;
    CreateEquipment(piece, slot, level, "", -1, false, stars, 1);
    piece.level = static_cast<float>(level);
    return piece;
  }
  static Equipment& Wear(Equipment piece) {
    piece.use = true;
    // The piece is copied into the player's list. NoteChange and the caller get that stored copy,
    // so a test can go on changing what is worn.
    Equipment& worn = player().equipmentlist[piece.slot()] = piece;
    Bag().NoteChange(worn);
    return worn;
  }
  static void WearGodSet(int tableLevel, int level) {
    for (int slot = 0; slot < Slot::kMainCount; ++slot) {
      Equipment piece;
      CreateEquipment(piece, slot, tableLevel, "", level, true);
      Wear(piece);
    }
  }
};

}  // namespace biluo
