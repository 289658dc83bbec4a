// Putting partner pieces on, selling them and dismantling them, and the bag's switches.
#pragma once

#include <string>

namespace biluo {

struct Equipment2;
struct PartnerBag;
struct PlayerCopy;

// What a piece sells or dismantles for, in K coins.
float SaleValue(const Equipment2& piece);

// Puts the bag piece of that id on; the piece it replaces goes back to the bag. False, changing nothing, when the
// piece is gone or too high; the second is told.
bool WearPiece(PartnerBag& bag, PlayerCopy& partner, const std::string& id);
// Sells the bag piece of that id; a missing or locked piece is told and stays.
bool SellPiece(PartnerBag& bag, PlayerCopy& partner, const std::string& id);
// Dismantles every unlocked bag piece of that quality, and toasts what it gained.
void DismantleQuality(PartnerBag& bag, PlayerCopy& partner, int quality);
// Switches the automatic dismantling of dropped pieces of quality `index` + 1, and returns the message that confirms
// it (empty for no such switch), for the caller to show once the change is saved.
std::string SetClearEquipment(PlayerCopy& partner, int index, bool on);

}  // namespace biluo
