// The realm breakthrough at the top level of a realm.
#pragma once

namespace biluo {

struct Player;

// Breaks through with a pill of the realm, or else with the demands met and the materials paid; a refusal shows its
// message and returns false.
bool BreakThrough(Player& player);

}  // namespace biluo
