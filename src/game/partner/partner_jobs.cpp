/*
 * Sells the partner's profession and its tiers for vouchers from the bag. Each purchase has a
 * check that changes nothing and an action that relies on it, and both take the price from the
 * same function. A choice is priced by tier, an advancement by level.
 */
#include "game/partner/partner_jobs.h"

#include <algorithm>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"

namespace biluo {
namespace {

constexpr char kVoucher[] = "64106";
constexpr char kDragonJob[] = "龙语者";

int64_t Vouchers(const PartnerBag& bag) {
  const Item2* stack = FindIf(bag.itemlist, [](const Item2& each) { return each.id == kVoucher; });
  return stack ? stack->count : 0;
}

void PayVouchers(PartnerBag& bag, PlayerCopy& partner, int count) {
  // The stack must exist; a passed check ensures it, as no price is below 1.
  AddItem(bag, partner, *GetBagItem(bag, kVoucher), -count);
}

int FullAdvanceCost(const PlayerCopy& partner) {
  return AdvanceCost(partner.level) * (partner.jobs == kDragonJob ? 3 : 1);
}

}  // namespace

// Tiers 0 and 1 pay 1 voucher, tier 2 pays 2 and tier 3 pays 4.
int ChoiceCost(const PlayerCopy& partner) { return std::max(1, 2 * partner.jobQuality - 2); }

std::optional<Refusal> CheckChooseJob(const PartnerBag& bag, const PlayerCopy& partner) {
  if (Vouchers(bag) < ChoiceCost(partner)) return Refusal{.text = "缺少 转职凭证"};
  return std::nullopt;
}

void ChooseJob(PartnerBag& bag, PlayerCopy& partner, const std::string& job) {
  const int cost = ChoiceCost(partner);
  partner.jobs = job;
  PayVouchers(bag, partner, cost);
}

int AdvanceCost(int level) {
  if (level < kAdvanceLevel) return 100;
  // Level 150 costs 2, level 200 costs 4, and from level 350 the cap of 10 holds.
  return std::min(10, 2 * ((level - kAdvanceLevel) / 50 + 1));
}

std::optional<Refusal> CheckAdvanceGates(const PlayerCopy& partner) {
  if (partner.level < kAdvanceLevel) return Refusal{.text = "150级开放职业进阶，需要消耗转职凭证，龙语者消耗三倍"};
  if (partner.jobQuality < 1) {
    return Refusal{.text = "你还没有职业，无法进阶，点击背包》道具》转职凭证》选择自己的职业后可以进行职业进阶"};
  }
  // Tier 1 advances from level 150, tier 2 from 200, tier 3 from 250.
  const int need = partner.jobQuality * 50 + 100;
  if (partner.level < need)
    return Refusal{.text = Cat("第", partner.jobQuality, "次职业进阶，需要伙伴等级达到", need, "级")};
  return std::nullopt;
}

std::optional<Refusal> CheckAdvance(const PartnerBag& bag, const PlayerCopy& partner) {
  // The gates come first, so a partner without a profession is told that and not the price.
  if (auto refusal = CheckAdvanceGates(partner)) return refusal;
  const int cost = FullAdvanceCost(partner);
  if (Vouchers(bag) < cost) return Refusal{.text = Cat("需要 转职凭证*", cost)};
  return std::nullopt;
}

void Advance(PartnerBag& bag, PlayerCopy& partner) {
  const int cost = FullAdvanceCost(partner);
  ++partner.jobQuality;
  PayVouchers(bag, partner, cost);
}

}  // namespace biluo
