/*
 * Turns an attack, defence or life gem into another of these kinds by shifting its numeric id.
 * ConvertibleGems gives the choices, ConvertedGemId works out the target, and CheckConvertGem must
 * pass before ConvertGem, which looks nothing over itself. The item table decides both a gem's
 * kind and whether a target exists.
 */
#include "game/partner/partner_gem_change.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/partner/partner_bag.h"

namespace biluo {
namespace {

constexpr char kCharmId[] = "70201";
// Each kind's distance from the attack gem of its level.
constexpr std::array<std::pair<const char*, int>, 3> kKindOffsets = {
    {{kAttackGem, 0}, {kDefenceGem, 100}, {kLifeGem, 200}}};

// Empty for any kind outside the three, which is also how ConvertibleGems filters the bag.
std::optional<int> OffsetOf(const std::string& kind) {
  const auto* found = FindIf(kKindOffsets, [&](const auto& each) { return kind == each.first; });
  return found ? std::optional(found->second) : std::nullopt;
}

bool Holds(const PartnerBag& bag, const std::string& id) {
  // A stack with a count of zero does not count as held.
  return std::ranges::any_of(bag.itemlist, [&](const Item2& stack) { return stack.id == id && stack.count >= 1; });
}

}  // namespace

std::string KindOf(const Item2& gem) {
  const std::optional<Item2> known = Tables().GetItem(gem.id);
  // The stack's own field serves only when the table no longer knows the id.
  return known ? known->smallType : gem.smallType;
}

std::vector<Item2> ConvertibleGems(const PartnerBag& bag) {
  std::vector<Item2> gems;
  for (const Item2& stack : bag.itemlist) {
    if (SizeOf(gems) == kMostConvertible) break;
    if (OffsetOf(KindOf(stack))) gems.push_back(stack);
  }
  return gems;
}

// Takes off the gem's own offset and adds the target's: defence gem 90201 to life is 90201 - 100 +
// 200 = 90301. The same kind gives back the same id. The result may not exist, so pass it to
// CheckGemTarget.
std::string ConvertedGemId(const Item2& gem, const std::string& kind) {
  long long number = 0;
  // The parse must reach the end of the id, so "90201x" is refused, as are an empty id and a
  // number too large.
  const auto [end, error] = std::from_chars(gem.id.data(), gem.id.data() + gem.id.size(), number);
  const std::optional<int> from = OffsetOf(KindOf(gem)), to = OffsetOf(kind);
  // An id that is not a number, or a kind that does not convert, names no gem.
  if (error != std::errc{} || end != gem.id.data() + gem.id.size() || !from || !to) return {};
  return Cat(number - *from + *to);
}

std::optional<Refusal> CheckGemTarget(const std::string& targetId) {
  if (targetId.empty() || !Tables().GetItem(targetId)) return Refusal{.text = "没有可以转换成的宝石"};
  return std::nullopt;
}

std::optional<Refusal> CheckConvertGem(const PartnerBag& bag, const std::string& gemId, const std::string& targetId) {
  // The target is checked first, so an unknown one is reported even when the gem or the charm is
  // missing too.
  if (auto refusal = CheckGemTarget(targetId)) return refusal;
  if (!Holds(bag, gemId)) return Refusal{.text = "背包中已经没有此宝石"};
  if (!Holds(bag, kCharmId)) return Refusal{.text = "转换宝石需要消耗一张<color=red>宝石转换符</color>"};
  return std::nullopt;
}

// Call only after CheckConvertGem has passed for the same ids: the gem, charm and target are
// dereferenced without a test.
void ConvertGem(PartnerBag& bag, PlayerCopy& partner, const std::string& gemId, const std::string& targetId) {
  // Copied out before the first AddItem, so the later steps do not rely on stacks inside a list
  // that is changing.
  const Item2 gem = *GetBagItem(bag, gemId);
  const Item2 charm = *GetBagItem(bag, kCharmId);
  AddItem(bag, partner, gem, -1);
  AddItem(bag, partner, charm, -1);
  AddItem(bag, partner, *Tables().GetItem(targetId), 1);
}

}  // namespace biluo
