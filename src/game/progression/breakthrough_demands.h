// What a breakthrough asks for besides kills and materials.
#pragma once

namespace biluo {

struct BasePlayer;

// Checks the demands of the player's rebirth count, and shows what is missing. It changes nothing.
bool CheckBreakthroughDemands(const BasePlayer& player);

}  // namespace biluo
