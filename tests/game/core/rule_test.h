#pragma once

#include "engine/engine.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/core/records/record_json.h"
#include "support/game_test.h"

namespace biluo {

// The shipped tables and a blank player, in an engine that shows no scene.
class RuleTest : public testing::Test {
 protected:
  void SetUp() override {
    tables.Init();
    SetCurrentPlayer(std::make_unique<Player>());
  }

  void TearDown() override { ClearCurrentPlayer(); }

  static Player& player() { return CurrentPlayer(); }

  void UseTable(const std::string& asset, std::string text) {
    engine_.assets().ReplaceText(asset, std::move(text));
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

 private:
  TemporaryFolder data_;
  Http http_;
  Audio audio_;
  Device device_;
  Host host_;
  Engine engine_{{data_.path(), ProgramFolder() / "assets"}, {http_, audio_, device_, host_, [] { return 0.0; }}};
};

}  // namespace biluo
