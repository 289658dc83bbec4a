// The six gem holes of each of the partner's slots, which open with its level.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/records/partner_items.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

inline constexpr int kGemHoles = 6, kLevelsPerHole = 15;

// A hole, 1 to 6, of a slot's holes; the sixth beyond.
std::string& GemId(GemStone2& holes, int hole);
int& GemAtt(GemStone2& holes, int hole);
// How many holes the partner's level opens.
int OpenHoles(const PlayerCopy& partner);
// The bag's gems, dearest first.
std::vector<Item2> GemsByPrice(const PartnerBag& bag);

// Sets one of `gem` into the hole of a slot (0 to 11); with `isChange`, the hole's gem goes back to the bag first.
// False, and nothing changes, when the bag no longer holds that gem.
bool SetGem(PartnerBag& bag, PlayerCopy& partner, int slot, const Item2& gem, bool isChange, int hole);
// Empties the hole; its gem goes back to the bag.
void RemoveGem(PartnerBag& bag, PlayerCopy& partner, int slot, int hole);
// Fills each open empty hole with the dearest gem that the bag still holds. `each` runs after every hole filled, so
// that each is saved on its own, as a single setting is.
void OneKeySet(PartnerBag& bag, PlayerCopy& partner, int slot, const std::function<void()>& each = {});
// Empties every open hole; `each` runs after every hole, also an empty one, as after a single removal.
void OneKeyRemove(PartnerBag& bag, PlayerCopy& partner, int slot, const std::function<void()>& each = {});

}  // namespace biluo
