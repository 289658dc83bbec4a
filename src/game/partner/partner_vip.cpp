/*
 * Looks up the perks of VIP levels and member tiers, words them for the panel and sells the next
 * VIP level. The tables are indexed directly by level or tier, and the two benefit lookups guard
 * the range. An upgrade takes two calls: CheckVipUpgrade must pass first, since UpgradeVip takes
 * the price and raises the level without a check. Both ask NextVipPrice, so the price checked is
 * the price charged as long as the level has not changed in between.
 */
#include "game/partner/partner_vip.h"

#include <array>

#include "engine/strings.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_record.h"

namespace biluo {
namespace {

// Entry n is level n, so the order of the rows matters.
constexpr std::array<VipBenefits, kTopPartnerVip + 1> kVip = {{{"Vip0", 0, 0, 0},
                                                               {"Vip1", 5, 1, 60},
                                                               {"Vip2", 11, 2, 120},
                                                               {"Vip3", 18, 3, 180},
                                                               {"Vip4", 26, 4, 300},
                                                               {"Vip5", 35, 6, 480},
                                                               {"Vip6", 45, 8, 660},
                                                               {"Vip7", 56, 10, 900},
                                                               {"Vip8", 68, 12, 1260}}};
constexpr std::array<MemberBenefits, 6> kMember = {{{"无", 0, 0},
                                                    {"白金会员", 5, 1},
                                                    {"铂金会员", 11, 2},
                                                    {"王者会员", 18, 3},
                                                    {"荣耀会员", 27, 4},
                                                    {"冠名大佬", 39, 6}}};
// By the current level; the top level and anything else cost the last.
constexpr std::array<int64_t, kTopPartnerVip> kPrices = {1000000,  5000000,  10000000, 20000000,
                                                         30000000, 60000000, 80000000, 100000000};
constexpr int64_t kPriceBeyond = 2000000000;

// Integer division turns the minutes into hours: Vip4's 300 gives 5. A value that is no multiple
// of 60 would lose its remainder in the text.
std::string Block(const VipBenefits& vip) {
  return Cat(vip.label, "\n装备掉落+", vip.dropPercent, "%\n伙伴攻击+", vip.attributePercent, "%\n伙伴防御+",
             vip.attributePercent, "%\n伙伴生命+", vip.attributePercent, "%\n修炼时间+", vip.closedMinutes / 60,
             "小时");
}

}  // namespace

std::optional<VipBenefits> PartnerVipBenefits(int level) {
  if (level < 0 || level > kTopPartnerVip) return std::nullopt;
  return kVip[level];
}

std::optional<MemberBenefits> MemberTierBenefits(int tier) {
  if (tier < 0 || tier >= static_cast<int>(kMember.size())) return std::nullopt;
  return kMember[tier];
}

int64_t NextVipPrice(int level) { return level >= 0 && level < kTopPartnerVip ? kPrices[level] : kPriceBeyond; }

std::string MemberTierText(int tier) {
  // A tier outside the table is worded as tier 0 instead of being refused.
  const MemberBenefits member = MemberTierBenefits(tier).value_or(kMember[0]);
  return Cat("当前冠名会员等级为：", member.name, "\n伙伴装备掉落：+", member.dropPercent, "%\n伙伴攻击+：",
             member.attributePercent, "%\n伙伴防御+：", member.attributePercent, "%\n伙伴生命+：",
             member.attributePercent, "%");
}

std::string PartnerVipText(int level) {
  const VipBenefits now = PartnerVipBenefits(level).value_or(kVip[0]);
  const std::string current = Cat("当前KB会员等级为", Block(now));
  // Returning here keeps level + 1 inside the table: level 7 still shows Vip8 as the next, level 8
  // has none.
  if (level >= kTopPartnerVip) return Cat(current, "\n\n会员已经达到最高等级");
  const VipBenefits next = PartnerVipBenefits(level + 1).value_or(kVip[0]);
  return Cat(current, "\n\n下一级会员等级为", Block(next), "\n\n");
}

std::optional<Refusal> CheckVipUpgrade(const PlayerCopy& partner) {
  const int64_t price = NextVipPrice(partner.vip);
  // The coins are compared as floats, which hold these prices exactly. At level 8 the price is
  // kPriceBeyond, so a partner with fewer than 2,000,000,000 coins is refused here and a richer
  // one by the next check.
  if (partner.lingshi < static_cast<float>(price)) return Refusal{.text = Cat("K币不足，升级下一级vip需要K币", price)};
  // A partner at the top stays there whatever it holds: no level beyond has benefits.
  if (partner.vip >= kTopPartnerVip) return Refusal{.text = "会员已经达到最高等级"};
  return std::nullopt;
}

double UpgradeVip(PlayerCopy& partner) {
  // Read before the level rises: from level 0 this is 1,000,000, while after the increment it
  // would be 5,000,000.
  const int64_t price = NextVipPrice(partner.vip);
  ++partner.vip;
  return AddLingshi(partner, -static_cast<float>(price));
}

}  // namespace biluo
