/*
 * Prices and sells the wares of two traders who are paid in items. PriceList turns a shop's table
 * into rows for one batch size, and BuyRow trades a row for the shop's currency. The batch is
 * expected to have gone through EffectiveBatch already, since neither function enlarges it. The
 * player's level, rebirths and card decide what is listed and at what price.
 */
#include "game/cave/material_shops.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr std::string_view kLimitedScroll = "卷轴·九级速度";
constexpr float kBulkLevel = 350;
// Only these exact sizes grow, so a single purchase stays single: above level 350, 10 becomes
// 100,000 and 1 remains 1.
constexpr int kBatchesThatGrow[] = {10, 100, 1000};
constexpr int kBulkFactor = 10'000;
constexpr float kRisePerRebirth = 0.25f;

// The third value withdraws a ware from level 350 on, unless the player has cardB. The last three
// stay for everyone.
constexpr MaterialShop::Ware kStoneWares[] = {{kLimitedScroll, 1500, true},
                                              {"门派邀请函", 200, true},
                                              {"防爆符", 15, true},
                                              {"卷轴·强化12", 72, true},
                                              {"刻铭符", 45, true},
                                              {"宝石合成符", 5, true},
                                              {"重铸石", 6, true},
                                              {"六级原石", 25},
                                              {"棉布4级", 10},
                                              {"棉布5级", 25}};

constexpr MaterialShop::Ware kSuperBookWares[] = {{"心法·七星卷", 150, true},
                                                  {"心法·阴阳卷", 188, true},
                                                  {"心法·战神图录", 233, true},
                                                  {"技能·天罚", 1000, true},
                                                  {"技能·越战越勇", 1600, true},
                                                  {"卷轴·强化13", 300, true},
                                                  {"卷轴·强化14", 500, true},
                                                  {"卷轴·强化15", 900, true},
                                                  {"青龙宝珠", 3},
                                                  {"白虎宝珠", 3},
                                                  {"朱雀宝珠", 3},
                                                  {"玄武宝珠", 3}};

}  // namespace

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be private to its source file.
const MaterialShop kStoneShop{"MagicShopMan", "小魔石", 50, true, kStoneWares};
const MaterialShop kSuperBookShop{"SuperBookMan", "天罚残页", 150, false, kSuperBookWares};

bool BuysInBulk() { return CurrentBasePlayer().level > kBulkLevel; }

int EffectiveBatch(int batch) { return BuysInBulk() && Has(kBatchesThatGrow, batch) ? batch * kBulkFactor : batch; }

std::vector<ShopRow> PriceList(const MaterialShop& shop, int batch) {
  const BasePlayer& player = CurrentBasePlayer();
  // The batch is already part of this factor. With two rebirths and a batch of 10 it is 1.5 * 10 =
  // 15, so a ware of 45 costs 675.
  const float rebirthFactor = (1 + kRisePerRebirth * static_cast<float>(player.rb)) * static_cast<float>(batch);
  std::vector<ShopRow> rows;
  for (const auto& [item, unitPrice, restricted] : shop.wares) {
    if (restricted && player.level >= kBulkLevel && !player.cardB) continue;
    // The fixed price is multiplied in 64 bits: 10,000,000 books at 1600 come to 16,000,000,000,
    // more than an int can hold.
    const int64_t price =
        shop.dearerByRebirth ? ToLong(rebirthFactor * static_cast<float>(unitPrice)) : int64_t{batch} * unitPrice;
    rows.push_back({item, batch, price});
  }
  return rows;
}

bool IsLimited(const ShopRow& row) { return row.item == kLimitedScroll; }

// The limited scroll goes one at a time whatever the row's batch, and its remaining purchases are
// counted in the player's log.
void BuyRow(const MaterialShop& shop, const ShopRow& row) {
  // A reference, so the decrement below reaches the player's own record and is saved with it.
  int& scrollsLeft = CurrentBasePlayer().log.nineSpeed;
  const bool limited = IsLimited(row);
  if (limited) {
    ShowTip(Cat("此物品限购三次，剩余次数：", scrollsLeft));
    if (scrollsLeft < 1) return;
  }
  // Brings a limited row back to the price of one: 15,000 for a batch of 10 becomes 1500. This
  // needs a batch other than zero.
  const int64_t price = limited ? row.price / row.batch : row.price, held = Bag().Count(shop.currency);
  const std::string purchase = Cat("兑换【", row.item, "*", row.batch, "】");
  if (held < price) {
    ShowTip(Cat(purchase, "需要\n", shop.currency, "*", price, "/", held));
    return;
  }
  if (!TradeOrTell({.pay = {{shop.currency, price}}, .get = {{row.item, limited ? 1 : row.batch}}})) return;
  // Counted down only after the trade went through, so a refused one uses up no purchase.
  if (limited) --scrollsLeft;
  ShowRollTip(Cat(purchase, "成功，消耗", shop.currency, "*", price));
  SaveGame();
}

}  // namespace biluo
