// Socketing gems. The four holes belong to the slot, and stay when its piece is changed.
#pragma once

#include <vector>

#include "game/core/records/item.h"

namespace biluo {

struct Equipment;

// Opens the inlay panel for the piece, or says why gems cannot be inlaid.
void OpenInlay(Equipment& piece);

// Of the piece and of the player.
inline constexpr float kLevelForGems = 30;

// The bag's gems that fit the slot now, best first. None, with a tip that says why.
std::vector<ItemPtr> GemCandidates(int slot);
// Moves one gem from the bag into the first empty hole. False, with a tip, when it stays in the bag.
bool SocketGem(int slot, const ItemPtr& gem);
// Moves a hole's gem, if there is one, into the bag. False when the bag refuses it: it then stays socketed.
bool RemoveGem(Item& hole);

}  // namespace biluo
