/*
 * Works out what a player may buy in the guild shop, at what price, and books the purchase.
 * ShopBossLevel feeds BossBonus, whose quota factor and price factor go into RemainingQuota and
 * CheckPurchase. UpdateQuotaFactor has to run before these two, because they read the `abd` it
 * leaves in the player. CheckPurchase changes nothing and returns a ShopPurchase; ChargePurchase
 * then takes the contribution and counts the units. Putting the granted items into the bag is left
 * to the caller.
 */
#include "game/guild/guild_shop.h"

#include <algorithm>
#include <cmath>

#include "engine/strings.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/guild/guild_document.h"

namespace biluo {
namespace {

// Below the largest int, so a cost that passes this cap still fits when ChargePurchase rounds it
// up to whole points.
constexpr float kMostPrice = 2e9f;

// The quota factor by guild level (rows) and player level (columns below 256, 300, 350, 400 and 450).
struct QuotaRow {
  int fromGuildLevel;
  std::array<float, 5> factors;
};
// Highest guild level first, since the first row reached is taken. Guild level 37 with player
// level 320 gives row 35 and the column below 350, so 0.3.
constexpr std::array<QuotaRow, 5> kQuotaRows = {{
    {45, {0.01f, 0.05f, 0.1f, 0.2f, 0.3f}},
    {40, {0.05f, 0.1f, 0.2f, 0.3f, 0.4f}},
    {35, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    {30, {0.2f, 0.4f, 0.5f, 0.6f, 0.7f}},
    {26, {0.3f, 0.5f, 0.6f, 0.7f, 0.8f}},
}};
constexpr std::array<float, 5> kQuotaLevels = {256, 300, 350, 400, 450};

// The discount by guild level; below the last row it is the boss bonus, at most 0.8.
constexpr std::array<std::pair<int, float>, 5> kDiscounts = {
    {{42, 0.55f}, {39, 0.6f}, {36, 0.65f}, {33, 0.7f}, {30, 0.75f}}};
constexpr float kMostBossDiscount = 0.8f;

struct TierBonus {
  float factor;
  std::string_view text;
};
constexpr std::array<TierBonus, 6> kTierBonuses = {
    {{1, ""}, {1.1f, "+10%"}, {1.2f, "+20%"}, {1.3f, "+30%"}, {1.5f, "+50%"}, {1.8f, "+80%"}}};

// Carried beyond these, the shop stays shut from level 400 on; the second limit is for VIP levels up to 11.
struct CarryLimit {
  std::string_view item;
  int64_t most;
  int64_t mostUpToVip11;
};
constexpr std::array<CarryLimit, 8> kCarryLimits = {{
    {"鱼香肉丝", 50000, 50000},
    {"青椒肉丝", 50000, 50000},
    {"咖喱饭", 50000, 50000},
    {"蛋炒饭", 50000, 50000},
    {"秘境刷新卡", 12000, 8000},
    {"心法直升卷", 50000, 30000},
    {"副本重置卡", 12000, 8000},
    {"BOSS刷新卡", 12000, 8000},
}};
constexpr float kCarryLevel = 400;
constexpr int kHighVip = 12;

}  // namespace

const std::array<ShopGood, 10> kShopGoods = {{
    {0, "传帮玉玺", 2, 18880000},
    {1, "心法直升卷", 10, 9000},
    {2, "秘境刷新卡", 4, 15000},
    {3, "副本重置卡", 4, 7000},
    {4, "BOSS刷新卡", 4, 2000},
    {5, "100个天罚残页", 100, 4000},
    {6, "咖喱饭", 40, 2000},
    {7, "青椒肉丝", 30, 3000},
    {8, "鱼香肉丝", 24, 4000},
    {9, "六星龙珠", 1, 10010000},
}};

// The pack's shelf name is not an item name, so it is translated here; the text must match the one
// in kShopGoods exactly. The other goods grant one item of their own name per unit.
ShopGrant GrantOf(const ShopGood& good) {
  if (good.nick == "100个天罚残页") return {"天罚残页", 100};
  return {good.nick, 1};
}

// The live level also serves when the snapshot is there but cannot be read.
int ShopBossLevel(const Gang& gang) {
  if (!gang.old.empty()) {
    if (const auto snapshot = Getgangdata(gang.old)) return snapshot->copyLV;
  }
  return gang.copyLV;
}

ShopBonus BossBonus(int bossLevel, int guildLevel) {
  const float u = (0.003f + 0.0001f * static_cast<float>(bossLevel / 10)) * static_cast<float>(bossLevel);
  float discount = std::min(u, kMostBossDiscount);
  for (const auto& [fromLevel, value] : kDiscounts) {
    if (guildLevel >= fromLevel) {
      discount = value;
      break;
    }
  }
  return {.moreCount = 1 + 5.7f * u, .fa = 1 - discount};
}

std::optional<Refusal> CheckShopOpen(const BasePlayer& player, const BagCount& bagCount) {
  // One 10^17 for each 100,000 of vipscore once it reaches 1,200,000, where the limit is thus 1.2
  // * 10^18; below that it is a flat 10^17.
  const float goldLimit = player.vipscore >= 1.2e6 ? static_cast<float>(player.vipscore / 1e5) * 1e17f : 1e17f;
  if (player.gold > goldLimit) {
    return Refusal{.text = Cat("身上携带金币超过", ConvertNum2(goldLimit), "将无法打开帮会商店")};
  }
  if (player.vip < kHighVip && player.YB > 1e8f) return Refusal{.text = "身上元宝数量超过1亿将无法打开帮会商店"};
  if (player.vip >= kHighVip && player.YB > 3e8f) return Refusal{.text = "身上元宝数量超过3亿将无法打开帮会商店"};
  // The item limits apply strictly above level 400; up to it, only gold and YB are checked.
  if (!(player.level > kCarryLevel)) return std::nullopt;
  const auto refuses = [&](const CarryLimit& limit) -> std::optional<Refusal> {
    const auto held = bagCount(limit.item);
    if (!held) return std::nullopt;
    const int64_t most = player.vip < kHighVip ? limit.mostUpToVip11 : limit.most;
    if (*held <= most) return std::nullopt;
    return Refusal{.text = Cat("背包中的  ", limit.item, "  数量超过", most, "将无法打开帮会商店")};
  };
  for (const CarryLimit& limit : kCarryLimits) {
    if (auto refusal = refuses(limit)) return refusal;
  }
  return std::nullopt;
}

void ResetShopBuy(BasePlayer& player) { player.log.buylog = {}; }

// The table sets the base factor; when no row or column fits (guild level below 26, player level
// 450 or more), the stored `abd` is kept, cut to 1. The rounds in `abe` may then replace it. At
// guild level 32, a player of level 420 gets 0.7 from the table, but the counting level is 400, so
// with `abe` at 100 he ends at 1.05.
int UpdateQuotaFactor(BasePlayer& player, int guildLevel) {
  const float level = player.level;
  const auto row = std::ranges::find_if(
      kQuotaRows, [guildLevel](const QuotaRow& quota) { return guildLevel >= quota.fromGuildLevel; });
  const auto column = std::ranges::find_if(kQuotaLevels, [level](float below) { return level < below; });
  if (row != kQuotaRows.end() && column != kQuotaLevels.end()) {
    player.abd = row->factors[column - kQuotaLevels.begin()];
  }
  // Comes before the bonus below, so a stored 1.1 or 1.05 falls back to 1 unless `abe` earns it
  // again in this call.
  player.abd = std::min(player.abd, 1.f);
  const int counted = guildLevel >= 35 ? 450 : guildLevel >= 30 ? 400 : 350;
  if (level >= static_cast<float>(counted)) {
    if (player.abe > 120) {
      player.abd = 1.1f;
    } else if (player.abe > 90) {
      player.abd = 1.05f;
    }
  }
  return counted;
}

// Rounded down twice: a base of 40 with factor 3.28 gives 131, then `abd` 0.3 gives 39, and with
// 10 already bought 29 remain. The factors can fall after a purchase, so a negative rest counts as
// 0.
int RemainingQuota(const BasePlayer& player, const ShopGood& good, const ShopBonus& bonus) {
  const int boosted = ToInt(std::floor(bonus.moreCount * static_cast<float>(good.limitCount)));
  const int allowed = ToInt(std::floor(player.abd * static_cast<float>(boosted))) - player.log.buylog[good.index];
  return std::max(allowed, 0);
}

std::variant<Refusal, ShopPurchase> CheckPurchase(const BasePlayer& player, const ShopGood& good,
                                                  const ShopBonus& bonus, int units) {
  const int limit = RemainingQuota(player, good, bonus);
  const auto limited = [&] {
    return Refusal{.text = Cat("帮派商店限购中\n你还可以兑换", limit, "个[boss加成", bonus.moreCount * 100, "%]"),
                   .rolls = true,
                   .dialog = false};
  };
  // Must precede the reading of 0 as the whole quota; otherwise an exhausted quota would reach the
  // price test with a cost of 0 and show the wrong message.
  if (limit == 0) return limited();
  const int bought = units == 0 ? limit : units;
  if (bought > limit) return limited();
  // Multiplied as floats, so 200 units at 18,880,000 cannot overflow an int before the cap is
  // tested. A negative `units` gives a negative cost and is refused by the lower bound.
  const float cost = bonus.fa * static_cast<float>(bought) * static_cast<float>(good.price);
  if (cost < 1 || cost > kMostPrice) return Refusal{.text = "价格异常，请尝试将数量调小一点再进行尝试"};
  if (!(cost < static_cast<float>(player.log.gx))) return Refusal{.text = "贡献不足"};
  // The member tier raises only what is granted, not the cost or the units counted. Three packs of
  // 100 at tier 4 grant 300 * 1.5 = 450. A tier outside 1 to 5 uses the first row, which adds
  // nothing.
  const TierBonus& tier = player.xo.vip >= 1 && player.xo.vip <= 5 ? kTierBonuses[player.xo.vip] : kTierBonuses[0];
  const int plain = SaturatingMultiply(GrantOf(good).count, bought);
  return ShopPurchase{.units = bought,
                      .cost = cost,
                      .granted = ToInt(std::floor(tier.factor * static_cast<float>(plain))),
                      .tierBonus = tier.text};
}

void ChargePurchase(BasePlayer& player, const ShopGood& good, const ShopPurchase& purchase) {
  // In whole points, where a float would round a large balance.
  player.log.gx -= ToInt(std::ceil(purchase.cost));
  player.log.buylog[good.index] = SaturatingAdd(player.log.buylog[good.index], purchase.units);
}

}  // namespace biluo
