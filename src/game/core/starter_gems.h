#pragma once

namespace biluo {

struct BasePlayer;

// Fills every hole with the level-5 gem that the player's sect favours there.
void InlayStarterGems(BasePlayer& player);

}  // namespace biluo
