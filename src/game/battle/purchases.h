// Food and dungeon tries for yuanbao, each dearer than the one before.
#pragma once

#include <string>
#include <vector>

#include "game/core/records/stage.h"

namespace biluo {

class StagePurchase {
 public:
  // One food in an ordinary stage, or one more try of a dungeon that has been entered before. With `all`, one more try
  // of every dungeon of its level or above that can be swept and has none left.
  StagePurchase(const Map& stage, bool all) : stage_(&stage), all_(all && stage.maptype == MapType::Copy) {}

  struct Quote {
    float price;
    std::string text;
  };
  Quote Ask() const;
  // Buys, if it can, and returns the message that says how it went.
  std::string Buy() const;

 private:
  bool IsFood() const { return stage_->maptype != MapType::Copy; }
  std::vector<LogCopy*> Dungeons() const;

  const Map* stage_;
  bool all_;
};

}  // namespace biluo
