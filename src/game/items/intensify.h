// Intensifying a piece, from +0 to +15.
#pragma once

#include <vector>

#include "game/core/load_config.h"
#include "game/core/records/equipment.h"
#include "game/items/trade.h"

namespace biluo {

// Opens the intensify panel for the piece, or says why it cannot be intensified.
void OpenIntensify(Equipment& piece);
// Recomputes the intensified stats, then the player's.
void FinishIntensify(Equipment& piece);

inline constexpr std::string_view kIntensifyStone = "强化石";
// A failure at a higher level than this can cost levels.
inline constexpr float kHighestSafeIntensifyLevel = 9;

// The chance and the price of the piece's next step, and the factor of its present level.
const LevelUp& IntensifyRow(const Equipment& piece);
// The scrolls and charms of the bag.
std::vector<ItemPtr> SupportItems();

// One sitting at the anvil.
struct Intensifying {
  // What the next attempt would be refused for; it changes nothing.
  std::optional<Refusal> Check() const;
  // False when it was refused, and nothing was paid.
  bool Attempt();

  EquipmentPtr piece;
  ItemPtr support = nullptr;
  bool warnOfBreaking = true;

 private:
  // A stone, the fee, and the scroll or charm in use.
  Trade Price() const;
  void Fail();
};

}  // namespace biluo
