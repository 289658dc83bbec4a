#pragma once

#include "drive/headless_game.h"
#include "engine/containers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/items/knapsack.h"
#include "game/ui/ui_manager.h"

namespace biluo {

// Starts the game from the save of a character of that level, in a sect, with funds and `kinds` kinds of item.
inline void StartVeteran(HeadlessGame& game, int level, int kinds) {
  game.NewGame();
  if (level == 1) return;
  constexpr int kCaps[] = {59, 89, 119, 149, 179, 209, 239, 255, 299, 349, 399, 449, 499};
  game.Set("level", Cat(level));
  game.Set("rb", Cat(std::ranges::count_if(kCaps, [=](int cap) { return level > cap; })));
  game.Set("art", "2");
  for (const char* fund : {"gold", "YB", "exp", "lingshi", "k2b"}) game.Set(fund, Cat(level * level * level));

  const auto& library = Tables().library;
  for (int kind = 0; kind < kinds; ++kind) {
    Bag().AddITEM(library.begin()[RandomIndex(SizeOf(library))].first, RandomInt(1, level * 3));
  }
  SaveGame();
  game.Start();
  game.Dismiss();
}

}  // namespace biluo
