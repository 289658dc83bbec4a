// A level-500 character of many months with a full bag, for the benchmarks: a guild, a partner with its lists full
// and the outer city's records.
#pragma once

#include <stdexcept>

#include "support/veteran.h"

namespace biluo {

struct LateGameWithFullBag : HeadlessGame {
  // The veteran holds 465 stacks; `stacks` asks for more, copies of them under other names. With `sameRoom`, the
  // limit of the bag rises with the copies, which leaves it as many free places as the veteran's: only its size
  // differs. Without, a bag of 2,000 stacks is past its limit, and each new kind of drop meets the full bag's rule.
  explicit LateGameWithFullBag(const char* folder, int64_t stacks = 0, bool sameRoom = false)
      : HeadlessGame({.dataFolder = Emptied(folder)}) {
    StartVeteranOfManyMonths(*this, 700);
    while (Bag().equipmentList.size() < CurrentPlayer().log.maxBagCount) {
      Bag().equipmentList.push_back(std::make_shared<Equipment>(CurrentPlayer().equipmentlist[2]));
    }
    std::vector<ItemPtr>& items = Bag().itemList;
    for (size_t copied = 0, held = items.size(); std::ssize(items) < stacks; ++copied) {
      auto copy = std::make_shared<Item>(*items[copied % held]);
      copy->id += Cat("-", copied);
      items.push_back(std::move(copy));
      if (sameRoom) CurrentPlayer().log.maxItemBagCount += 1;
    }
    SaveGame();
    Start();
    Dismiss();
    const Player& player = CurrentPlayer();
    if (player.gang.empty() || std::ssize(UnpackEquipment(player.equipmentLoad)) < player.pc.maxBag ||
        UnpackItems(player.bagLoad).empty() || !IsArtifactActive(player, kArtifactCount - 1)) {
      throw std::runtime_error("the late-game character came back without its guild, partner or city");
    }
  }

  static std::filesystem::path Emptied(const char* folder) {
    std::filesystem::remove_all(folder);
    return std::filesystem::absolute(folder);
  }
};

}  // namespace biluo
