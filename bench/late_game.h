// A level-500 character with a full bag, for the benchmarks.
#pragma once

#include "support/veteran.h"

namespace biluo {

struct LateGameWithFullBag : HeadlessGame {
  explicit LateGameWithFullBag(const char* folder) : HeadlessGame({.dataFolder = Emptied(folder)}) {
    StartVeteran(*this, 500, 700);
    while (Bag().equipmentList.size() < CurrentPlayer().log.maxBagCount) {
      Bag().equipmentList.push_back(std::make_shared<Equipment>(CurrentPlayer().equipmentlist[2]));
    }
    SaveGame();
    Start();
    Dismiss();
  }

  static std::filesystem::path Emptied(const char* folder) {
    std::filesystem::remove_all(folder);
    return std::filesystem::absolute(folder);
  }
};

}  // namespace biluo
