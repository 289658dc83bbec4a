// Converting one of the partner's attack, defence or life gems into another of those kinds, of the same level, for a
// gem conversion charm.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/records/partner_items.h"
#include "game/core/refusal.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

inline constexpr char kGemCharm[] = "宝石转换符";
// The kinds that convert into each other, as gems name them in their small type.
inline constexpr char kAttackGem[] = "攻击宝石", kDefenceGem[] = "防御宝石", kLifeGem[] = "生命宝石";
// How many gems the conversion panel offers.
inline constexpr int kMostConvertible = 30;

// The gem's small type as the item table gives it: a stack keeps the fields of the template that it was first
// granted from, so a stack from an older table may name its kind otherwise.
std::string KindOf(const Item2& gem);
// The bag's gems that convert, in bag order, the first kMostConvertible.
std::vector<Item2> ConvertibleGems(const PartnerBag& bag);
// The id of the gem of kind `kind` and of `gem`'s level: the three kinds of a level lie 100 apart.
std::string ConvertedGemId(const Item2& gem, const std::string& kind);

// No when the table has no gem of that id, so that nothing is converted into nothing.
std::optional<Refusal> CheckGemTarget(const std::string& targetId);
// No when the bag has run out of the gem or of charms, and for an unknown target.
std::optional<Refusal> CheckConvertGem(const PartnerBag& bag, const std::string& gemId, const std::string& targetId);
// One of the gem and one charm become one gem of the target. Does not save.
void ConvertGem(PartnerBag& bag, PlayerCopy& partner, const std::string& gemId, const std::string& targetId);

}  // namespace biluo
