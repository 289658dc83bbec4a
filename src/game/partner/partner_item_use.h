// Using a partner item from its bag: speed items, skill books, a change of sex or profession, and a day off the main
// character's sign-in record.
#pragma once

#include <optional>
#include <string>

#include "game/core/records/partner_items.h"
#include "game/core/refusal.h"

namespace biluo {

struct PartnerBag;
struct BasePlayer;
struct PlayerCopy;

// The whole game runs `factor` times faster for `seconds` of game time.
struct SpeedItem {
  float factor;
  float seconds;
};
std::optional<SpeedItem> SpeedItemOf(const std::string& name);

// No while a speed item runs, for a speed item away from the fight, for what the bag lacks, a level too low, a locked
// stack, and a day off an empty sign-in record. `onBagTab` is true when the bag was opened from its own tab.
std::optional<Refusal> CheckUseProp(const PartnerBag& bag, const PlayerCopy& partner, const BasePlayer& player,
                                    const std::string& id, bool onBagTab);
struct UseOutcome {
  bool opensJobChoice = false;
  bool opensGemChange = false;
  bool opensRename = false;
};
// Applies the item's effect once, with its message, and then consumes it; a speed item only consumes here, its effect
// is the caller's. The voucher, the gem conversion charm and the rename card only open their panels, which consume
// them.
UseOutcome UseProp(PartnerBag& bag, PlayerCopy& partner, BasePlayer& player, const std::string& id);

}  // namespace biluo
