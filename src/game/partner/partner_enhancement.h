// Raising the enhancement level of one of the partner's slots, with a stone for each attempt and a blessing item that
// changes the chance or protects the level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/records/partner_items.h"
#include "game/core/refusal.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

inline constexpr int kEnhanceLevel = 80, kTopEnhancement = 30;
// Below this level a blessing item may not be chosen.
inline constexpr int kBlessingLevel = 8;

// The chance of an attempt at `level`, in 10000, with that blessing item ("" for none).
int GetPerson(int level, const std::string& blessId);

// The two texts of the panel for a slot (0 to 11) and the piece in it, with the chosen blessing item if any.
std::string EnhancePanelText(const PartnerBag& bag, const PlayerCopy& partner, const Equipment2& piece, int slot,
                             const std::optional<Item2>& blessing);
std::string EnhanceRuleText(const PlayerCopy& partner, int slot);

// The bag's blessing items that the level allows, at most twelve.
std::vector<Item2> BlessingChoices(const PartnerBag& bag, int level);
std::optional<Refusal> CheckChooseBlessing(const Item2& item, int level);

// No without a stone, or without the chosen blessing item.
std::optional<Refusal> CheckEnhance(const PartnerBag& bag, const std::string& blessId);
struct EnhanceOutcome {
  std::string tip;
  std::vector<std::string> toasts;
  bool closesPanel = false;
  bool setByItem = false;  // the blessing item set the level itself, without a draw deciding it
};
// One attempt: consumes, draws the next stored number, and raises, keeps or lowers the slot's level.
EnhanceOutcome Enhance(PartnerBag& bag, PlayerCopy& partner, int slot, const std::string& blessId);

}  // namespace biluo
