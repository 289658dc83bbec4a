/*
 * Decides what each shop tab offers, what it costs and whether a purchase goes through. ListOffers
 * builds a tab's goods, from the item library for yuanbao tabs and from fixed names filtered by
 * the player's record for the other two. Purchase then prices its own copy of the offer, runs the
 * checks, hands the goods over, records the purchase and takes the payment, in that order. The
 * checks report their own refusals, and the counters that RecordPurchase changes feed back into
 * later prices, stocks and lists.
 */
#include "game/items/shop_rules.h"

#include <cmath>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/items/shop.h"
#include "game/online/daily_reset.h"

namespace biluo {
namespace {

constexpr int kMostPerPurchase = 99'999;
// A total of exactly this much still passes. The limit also keeps a total within the range of an
// int, which Pay relies on when it takes spirit stones.
constexpr float kDearestPurchase = 1e9f;
constexpr int kMostRounds = 99;  // the pills that add a fight round are withdrawn above this
constexpr float kSpeedGoodsType = 27;
// Speed goods are refused once the player's fight speed has reached this value.
constexpr float kSpeedBeyondSale = 10;

// Each flight of the pill's price ladder: so many purchases, from this price, in these steps.
struct LadderFlight {
  int purchases, firstPrice, step;
};

// The flights cover 70 purchases in all, the last of them at 2,460,000 + 9 * 500,000 = 6,960,000.
constexpr LadderFlight kPillLadder[] = {{2, 100, 100},
                                        {2, 400, 400},
                                        {5, 1600, 800},
                                        {1, 9600, 0},
                                        {10, 15'000, 5000},
                                        {10, 70'000, 10'000},
                                        {10, 190'000, 30'000},
                                        {10, 510'000, 50'000},
                                        {10, 1'060'000, 100'000},
                                        {10, 2'460'000, 500'000}};
// Above kDearestPurchase, so CanPay refuses the pill once the ladder is used up, whatever the
// balance.
constexpr int kPriceBeyondLadder = 2'000'000'000;

constexpr std::string_view kBlackMarketGoods[] = {"神级宝石精华", "皇级宝石精华", "帝级宝石精华",
                                                  "真级宝石精华", "蛮级宝石精华", "鸿蒙紫气",
                                                  "龙纹黑金",     "50颗玄星石",   "10颗极冰石胆"};

constexpr std::string_view kGodShopGoods[] = {"霸级宝石精华", "虚级宝石精华", "超脱级宝石精华", "力量の本源",
                                              "生命の本源",   "身法の本源",   "耐力の本源",     "三纹清灵丹",
                                              "圣装碎片",     "圣器碎片",     "天晶石",         "燚焱炎火"};

// A book leaves the list once its art, or the art that supersedes it, has been learned.
struct ArtBook {
  std::string_view name;
  std::string_view supersededBy = "";
};

constexpr ArtBook kArtBooks[] = {{"仙法·越战越勇"}, {"仙法·天罚", "仙法·真天罚"},
                                 {"仙法·真天罚"},   {"仙法·治疗术", "仙法·圣疗术"},
                                 {"仙法·圣疗术"},   {"仙法·咸鱼跃击"},
                                 {"仙法·星澜一掷"}};

// Goods with a limited stock, which is a counter in the player's own record; at 0 they are neither
// listed nor sold.
struct StockedGoods {
  std::string_view name;
  int MMOrpg::*stock;
};

constexpr StockedGoods kSecretArt{"攻击秘术", &MMOrpg::gj98};
constexpr StockedGoods kHerbs[] = {
    {"淡竹", &MMOrpg::lvv6}, {"风茄", &MMOrpg::lvv7}, {"茱萸", &MMOrpg::lvv8}, {"龙葵", &MMOrpg::lvv9}};

// Whatever count is typed, one unit is handed over. For the pill, 纳戒 and 星澜袋 the next unit has a
// different price, which a single total could not express.
constexpr std::string_view kSoldSingly[] = {kLadderPill, "纳戒", "天灵丹", "星澜袋", kSecretArt.name};

// Goods that are handed over as something else: as gold when `item` is empty.
struct Bundle {
  // `amount` is what one purchased unit turns into, so three units of 50颗玄星石 give 150 of 玄星石. It
  // is 64 bits wide because the gold bundles exceed an int once multiplied by the count.
  std::string_view name, item;
  int64_t amount;
  int goldReason = 0;
};

constexpr Bundle kBundles[] = {{"1亿金币", "", 100'000'000, 158},
                               {"10亿金币", "", 1'000'000'000, 159},
                               {"100亿金币", "", 10'000'000'000, 160},
                               {"50颗玄星石", "玄星石", 50},
                               {"10颗极冰石胆", "极冰石胆", 10}};

// An essence is sold only to those who wear enough gems of the grade below it.
struct EssenceGate {
  // `quality` is the lowest gem quality that counts, and `grade` only words the refusal.
  std::string_view name, grade;
  float quality;
};

constexpr EssenceGate kEssenceGates[] = {
    {"霸级宝石精华", "蛮级", 17}, {"虚级宝石精华", "霸级", 18}, {"超脱级宝石精华", "虚级", 19}};
constexpr int kGemsForEssence = 18;

// Finds the table row with the offer's name, or null. The tables are constants, so the pointer
// stays valid.
const auto* RowFor(const auto& table, const Item& offer) {
  return FindIf(table, [&](const auto& row) { return row.name == offer.nickName; });
}

// The pill comes first while it is sold: at round 99 it is still listed, at round 100 it is gone.
std::vector<std::string_view> BlackMarketList(const MMOrpg& record) {
  std::vector<std::string_view> names(std::begin(kBlackMarketGoods), std::end(kBlackMarketGoods));
  if (record.HJRound <= kMostRounds) names.insert(names.begin(), kLadderPill);
  return names;
}

std::vector<std::string_view> GodShopList(const MMOrpg& record) {
  const auto learned = [&](std::string_view art) {
    // An empty name means that nothing supersedes the art, and counts as not learned.
    return !art.empty() && FindIf(record.skillList, [&](const Skill& skill) { return skill.nickName == art; });
  };
  std::vector<std::string_view> names;
  if (record.soarCount <= kMostRounds) names.push_back("天灵丹");
  if (record.*kSecretArt.stock > 0) names.push_back(kSecretArt.name);
  for (const ArtBook& book : kArtBooks) {
    // A book lying unread in the bag also keeps its offer away, so that it is not bought twice.
    if (!learned(book.name) && !learned(book.supersededBy) && !Bag().FindItem(book.name)) names.push_back(book.name);
  }
  names.insert(names.end(), std::begin(kGodShopGoods), std::end(kGodShopGoods));
  for (const StockedGoods& herb : kHerbs) {
    if (record.*herb.stock > 0) names.push_back(herb.name);
  }
  return names;
}

// Null for goods that never run out.
int* StockOf(const Item& offer, Currency currency) {
  // Stocks bind only what is sold for spirit stones; the same goods under another currency would
  // not draw on them.
  if (currency != Currency::SpiritStones) return nullptr;
  const StockedGoods* goods = offer.nickName == kSecretArt.name ? &kSecretArt : RowFor(kHerbs, offer);
  return goods ? &(CurrentPlayer().mo.*goods->stock) : nullptr;
}

// Goods without a gate pass at once. Otherwise the gems in all slots with holes are added up,
// better grades included, and 18 are needed.
bool WearsEnoughGems(const Item& offer) {
  const EssenceGate* gate = RowFor(kEssenceGates, offer);
  if (!gate) return true;
  int gems = 0;
  for (int slot = 0; slot < Slot::kWithHolesCount; ++slot) {
    for (const Item& gem : CurrentPlayer().holelist(slot)) gems += gem.quality >= gate->quality;
  }
  return gems >= kGemsForEssence || RefuseWithTip(Cat("身上需要穿戴", kGemsForEssence, "颗", gate->grade,
                                                      "宝石才能购买\n", GetQualityColor(offer)));
}

bool BagHasRoom() {
  // Free places turn negative above the limit. At 0 free the player is warned but may buy; at -5
  // the excess equals kOverflowPlaces and the purchase is refused.
  const int excess = -Bag().FreePlaces();
  if (excess >= 0) ShowTip("警告！背包已经达到上限");
  return excess < Knapsack::kOverflowPlaces || RefuseWithTip("背包已经达到上限无法购买");
}

// The count that must be affordable, or nothing after a refusal.
std::optional<int> AllowedCount(const Item& offer, Currency currency, int typedCount) {
  const Player& player = CurrentPlayer();
  // An empty or negative count becomes 1.
  const int count = std::clamp(typedCount, 1, kMostPerPurchase);
  if (currency == Currency::DemonCoins && count > player.shtc) {
    ShowTip(Cat("剩余次数不足，无法购买\n本周剩余购买次数：", player.shtc,
                "\n每周日签到重置30次\nvip积分每40万可增加一次，上限为20，"
                "次数存储《周日重置，重置前没有消耗的次数会累计到下次》上限为：购买次数*1.65"));
    return std::nullopt;
  }
  // Speed goods are sold once per id, one at a time, so the typed count no longer matters here.
  if (offer.madeType == kSpeedGoodsType) {
    if (!Contains(player.log.buyspeed, offer.id) && player.fightspeed < kSpeedBeyondSale) return 1;
    ShowRollTip("此物品只能购买一次");
    return std::nullopt;
  }
  const int* stock = StockOf(offer, currency);
  if (stock && *stock < 1) {
    ShowRollTip("当前货架已售空");
    return std::nullopt;
  }
  // Herbs are cut down to what is left: 10 asked with 4 in stock gives 4. The secret art needs no
  // cut, since Purchase hands over just one.
  return stock && RowFor(kHerbs, offer) ? std::min(count, *stock) : count;
}

bool CanPay(const Item& offer, Currency currency, int count) {
  // `yBprice` is the unit price in whichever currency the tab uses. Goods with no positive price
  // are refused rather than given away.
  const float total = offer.yBprice * static_cast<float>(count);
  if (!(offer.yBprice > 0 && Balance(currency) >= total)) return RefuseWithTip(Cat(NameOf(currency), "不足"));
  if (total > kDearestPurchase) ShowTipALL("单次购买不能超过10亿元宝");
  return total <= kDearestPurchase;
}

// Goods go to the bag as themselves, as another item, or straight to the player as gold. False
// means that the bag refused, and Purchase then stops before anything is recorded or charged.
bool HandOver(const Item& offer, int count) {
  const Bundle* bundle = RowFor(kBundles, offer);
  if (!bundle) return Bag().AddItem(std::make_shared<Item>(offer), true, count);
  if (!bundle->item.empty()) return Bag().Grant(bundle->item, bundle->amount * count);
  CurrentPlayer().AddGold(static_cast<float>(bundle->amount * count), bundle->goldReason);
  return true;
}

// Moves the counters on which later prices and limits depend. `count` has to be the count handed
// over; AllowedCount has made sure that a stock covers it, so it does not fall below 0.
void RecordPurchase(const Item& offer, Currency currency, int count) {
  Player& player = CurrentPlayer();
  if (offer.nickName == kLadderPill) ++player.mo.HJBC;
  if (offer.nickName == "纳戒") ++player.log.buyBagcount;
  if (offer.nickName == "星澜袋") ++player.log.buyItemcount;
  if (offer.madeType == kSpeedGoodsType) player.log.buyspeed += offer.id + "-";
  if (int* stock = StockOf(offer, currency)) *stock -= count;
}

// Charges for the units handed over and tells the player. CanPay must have passed, as the balance
// is not checked again here.
void Pay(const Item& offer, Currency currency, int count) {
  Player& player = CurrentPlayer();
  const float total = offer.yBprice * static_cast<float>(count);
  const std::string bought = Cat("你购买了", count, "个", GetQualityColor(offer));
  if (currency == Currency::Yuanbao) {
    player.AddYB(-total, 120);
    ShowRollTip(Cat(bought, "消耗元宝:", ConvertNum2(-total)));
  } else if (currency == Currency::SpiritStones) {
    player.mo.setLQ = SaturatingAdd(player.mo.setLQ, -ToLong(total));
    player.AddLingShi(-ToInt(total));
    ShowRollTip(Cat(bought, "共消耗灵石*", ToInt(total)));
  } else {
    player.chtc = SaturatingAdd(player.chtc, count);
    // Lowered before the messages are built, so they show what remains after this purchase. It
    // stays at 0 or above because AllowedCount refuses a larger count.
    player.shtc -= count;
    player.AddMB(-total);
    const std::string left = Cat("本周剩余购买次数：", player.shtc);
    const std::string refill = "\n每周日签到重置30次\n最多可累计" + BlackMarketLimitText(player);
    ShowRollTip(bought);
    ShowRollTip(left + refill);
    ShowTip(Cat("购买", GetQualityColor(offer), "成功\n", left, "\n剩余魔币：", ConvertNum3(player.k2b), refill));
  }
}

// Each expansion costs 1.6 times the one before: 100, 160, 256. After 35 purchases the price
// exceeds kDearestPurchase, and CanPay refuses it.
float ExpansionPrice(int bought) { return std::pow(1.6f, static_cast<float>(bought)) * 100; }

}  // namespace

// Walks up the ladder, taking off the purchases of each flight already climbed. With 6 bought, the
// first two flights take off 2 each, and the remaining 2 give 1600 + 800 * 2 = 3200 in the third.
int Shop::NewMethod() {
  int bought = CurrentPlayer().mo.HJBC;
  for (const LadderFlight& flight : kPillLadder) {
    // The subtraction below cannot go under 0, so this catches only a negative counter in the
    // record, which gets the price beyond the ladder.
    if (bought < 0) break;
    if (bought < flight.purchases) return flight.firstPrice + flight.step * bought;
    bought -= flight.purchases;
  }
  return kPriceBeyondLadder;
}

Currency CurrencyOfTab(int tab) {
  if (tab == Shop::kBlackMarketTab) return Currency::DemonCoins;
  return tab == Shop::kGodShopTab ? Currency::SpiritStones : Currency::Yuanbao;
}

std::vector<ItemPtr> ListOffers(int tab, std::optional<int> subtype) {
  std::vector<ItemPtr> offers;
  if (CurrencyOfTab(tab) == Currency::Yuanbao) {
    for (const auto& [id, item] : Tables().library) {
      // A sub-type replaces the test on the tab: an item with a matching `madeType` is listed
      // whatever its `bigtype`.
      const bool listed = subtype ? ToInt(item.madeType) == *subtype : ToInt(item.bigtype) == tab;
      // Each offer is a copy, so changing it leaves the library as it is.
      if (listed && item.getInShop != -1) offers.push_back(std::make_shared<Item>(item));
    }
    return offers;
  }
  const MMOrpg& record = CurrentPlayer().mo;
  for (const std::string_view name : tab == Shop::kGodShopTab ? GodShopList(record) : BlackMarketList(record)) {
    // A name for which no item can be made is left out.
    if (ItemPtr offer = NewItem(name)) offers.push_back(std::move(offer));
  }
  return offers;
}

// Overwrites the price of the three goods that grow dearer with each purchase; others keep theirs.
void SetComputedPrice(Item& offer) {
  const LogSetting& log = CurrentPlayer().log;
  if (offer.nickName == "纳戒") offer.yBprice = ExpansionPrice(log.buyBagcount);
  if (offer.nickName == "星澜袋") offer.yBprice = ExpansionPrice(log.buyItemcount);
  if (offer.nickName == kLadderPill) offer.yBprice = offer.MBprice = static_cast<float>(Shop::NewMethod());
}

// Takes the offer by value, so the price set here stays out of the caller's item. It is set first
// because CanPay and Pay read it, and set anew at each purchase because the counters may have
// moved since the offer was listed.
bool Purchase(Item offer, int tab, int typedCount) {
  SetComputedPrice(offer);
  if (!WearsEnoughGems(offer) || !BagHasRoom()) return false;
  const Currency currency = CurrencyOfTab(tab);
  const std::optional<int> allowed = AllowedCount(offer, currency, typedCount);
  if (!allowed || !CanPay(offer, currency, *allowed)) return false;

  // The typed count has passed the checks by now; from here on the count handed over is the one
  // recorded and charged.
  const int count = Has(kSoldSingly, offer.nickName) ? 1 : *allowed;
  if (!HandOver(offer, count)) return false;
  // Recording first does not alter the charge: the pill's counter moves on, but this copy already
  // holds its price.
  RecordPurchase(offer, currency, count);
  Pay(offer, currency, count);
  return true;
}

}  // namespace biluo
