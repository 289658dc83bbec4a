// The texts that describe the player on the role page, in the details panel and on the blessing page.
#pragma once

#include <string>

#include "engine/date_time.h"

namespace biluo {

struct BasePlayer;
struct Player;

// "[筑基]", or "[筑基](可突破)" at a realm's last level.
std::string RealmLabel(const BasePlayer& player);

struct Columns {
  std::string left, right;
};
// The attributes, which only the details panel shows, and the resources that follow them.
Columns AttributeColumns(const Player& player);
Columns ResourceColumns(const Player& player);

// Every bonus that the player enjoys. `jade` is how much 古兰玉 the bag holds.
std::string BlessingSummary(Player& player, DateTime now, float jade);

}  // namespace biluo
