// The gems set in the player's 48 holes (12 slots of 4), their worth in yuanbao, the one-key removal, and the
// ready-made layouts of each sect that the one-key inlay sets in place of them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/records/base_role.h"

namespace biluo {

struct BasePlayer;

inline constexpr int kGemSlots = 12, kHolesPerSlot = 4;
// The levels that the layouts come in.
inline constexpr int kFirstPresetLevel = 5, kLastPresetLevel = 10;

// The sum of the worth of every set gem; empty holes add nothing.
float EquippedGemValue(const BasePlayer& player);

// Puts every set gem back into the bag. A gem that the bag refuses stays in its hole. Leaves saving to the next save.
void RemoveAllGems(BasePlayer& player);

// A layout: 48 gem ids, each followed by "#", hole by hole and slot by slot.
std::string PresetCode(Art sect, int level);
// The dropdown's options and their layouts: the title, six levels of the sect (none without a sect) and a closing
// entry. Neither the title's nor the closing entry's text is a layout.
std::vector<std::pair<std::string, std::string>> GetCode(Art sect);
// The 48 gem ids of a layout; none when a piece is not a gem of the item table.
std::optional<std::vector<std::string>> PresetGems(const std::string& code);
float PresetGemValue(const std::vector<std::string>& gems);

// What confirming a layout would do, from the values now.
struct InlayOffer {
  std::string question;
  std::optional<bool> byScore;  // none: nothing can be done
};
InlayOffer OfferInlay(const BasePlayer& player, const std::string& code);
// Sets the layout in every hole, giving up the old gems, and settles the difference: from the gem score, or in stamina
// gems for a surplus. Checked anew: refused, with a tip, when the score no longer covers it, when the surplus is out of
// the served range or when the bag would refuse the stamina gems. Saves.
bool ApplyInlay(BasePlayer& player, const std::string& code, bool byScore);

}  // namespace biluo
