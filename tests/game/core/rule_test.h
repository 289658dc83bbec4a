#pragma once

#include "engine/engine.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "support/game_test.h"

namespace biluo {

// The shipped tables and a blank player, without the main screen.
class RuleTest : public UnstartedGameTest {
 protected:
  void SetUp() override {
    game.Launch();
    tables.Init();
    SetCurrentPlayer(std::make_unique<Player>());
  }

  void TearDown() override {
    ClearCurrentPlayer();
    UnstartedGameTest::TearDown();
  }

  void UseTable(const std::string& asset, std::string text) {
    Engine::Current().assets().ReplaceText(asset, std::move(text));
    tables.Init();
  }

  // Rows whose column 2 is "名" and the row's index, and whose every other column c holds row * 100 + c.
  static std::string NumberedTable(int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < 34; ++column)
        text += column == 2 ? Cat("名", row, ",") : Cat(row * 100 + column, ",");
      text += "#";
    }
    return text;
  }

  static Equipment& Wear(int slot, float level) {
    Equipment& piece = player().equipmentlist[slot];
    piece.id = Cat("piece", slot);
    piece.use = true;
    piece.madeType = static_cast<float>(slot);
    piece.level = level;
    return piece;
  }

  LoadConfig tables;
};

}  // namespace biluo
