// The artifact, hidden weapon, fashion and mount: pieces that are built from their table at a level, never dropped.
#pragma once

namespace biluo {

struct BasePlayer;

// Builds the artifact of the player's next level, stars and grade, and wears it. `clear` first empties every slot.
void BuildArtifact(BasePlayer& player, bool clear);
// Each builds its piece at that level and wears it.
void BuildHiddenWeapon(BasePlayer& player, int pieceLevel);
void BuildFashion(BasePlayer& player, int pieceLevel);
void BuildMount(BasePlayer& player, int pieceLevel);

}  // namespace biluo
