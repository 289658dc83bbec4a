/*
 * Picks the shop's goods out of the item table, prices them and carries a purchase through on the
 * partner's coins and bag. The checks answer with a refusal or nothing and change nothing. ShopBuy
 * then takes the coins and adds the items without checking again, so the checks must have passed
 * for the same item and count.
 */
#include "game/partner/partner_shop.h"

#include <algorithm>
#include <array>

#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/number_format.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_record.h"

namespace biluo {
namespace {

constexpr char kGem[] = "宝石";
constexpr std::array kOnceOnlyBooks = {"62102", "62103"};

bool Learnt(const PlayerCopy& partner, const std::string& skill) {
  return std::ranges::any_of(partner.skilllist, [&](const SkillInfo& slot) { return slot.id == skill; });
}

}  // namespace

std::vector<Item2> ShopItems() {
  std::vector<Item2> items;
  std::ranges::copy_if(Tables().itemlist, std::back_inserter(items), [](const Item2& item) { return item.shop == 1; });
  return items;
}

std::vector<Item2> ShopList(const std::vector<Item2>& shopItems, const std::string& tab, int partnerLevel) {
  const bool gems = tab == "Gem";
  std::vector<Item2> listed;
  std::ranges::copy_if(shopItems, std::back_inserter(listed), [&](const Item2& item) {
    // Two booleans are compared: on "Gem" this keeps the gems, on another tab the rest. An item
    // whose use level equals the partner's level is listed.
    return (item.bigType == kGem) == gems && item.useLevel <= partnerLevel;
  });
  // From level 61 on. The books are fetched by id, so neither their shop mark nor their use level
  // is looked at.
  if (!gems && partnerLevel > kOnceOnlyBooksLevel) {
    for (const char* book : kOnceOnlyBooks) {
      if (std::optional<Item2> item = Tables().GetItem(book)) listed.push_back(std::move(*item));
    }
  }
  return listed;
}

// The count is widened first, so that the product is not worked out in int.
int64_t ShopCost(const Item2& item, int count) { return int64_t{count} * item.LSprice; }

std::optional<Refusal> CheckOnceOnlyBook(const PlayerCopy& partner, const Item2& item) {
  if (std::ranges::find(kOnceOnlyBooks, item.id) != kOnceOnlyBooks.end() && Learnt(partner, item.id)) {
    return Refusal{.text = "该技能只能购买1次"};
  }
  return std::nullopt;
}

std::optional<Refusal> CheckShopPrice(const Item2& item, int count) {
  // A price below nothing would pay the buyer.
  if (count <= 0 || ShopCost(item, count) < 0) return Refusal{.text = "商品异常"};
  return std::nullopt;
}

std::optional<Refusal> CheckShopCoins(const PlayerCopy& partner, const Item2& item, int count) {
  if (static_cast<double>(partner.lingshi) < static_cast<double>(ShopCost(item, count))) {
    return Refusal{.text = "你需要去找一些宝藏或者打败一些怪物，以赚取更多的财富。"};
  }
  return std::nullopt;
}

std::optional<Refusal> CheckShopBuy(const PlayerCopy& partner, const Item2& item, int count) {
  if (auto refusal = CheckOnceOnlyBook(partner, item)) return refusal;
  // The price goes before the coins: a negative cost is below even an empty purse and would pass
  // the coin check.
  if (auto refusal = CheckShopPrice(item, count)) return refusal;
  return CheckShopCoins(partner, item, count);
}

std::string ShopBuy(PartnerBag& bag, PlayerCopy& partner, const Item2& item, int count) {
  const int64_t cost = ShopCost(item, count);
  AddLingshi(partner, -static_cast<float>(cost));
  AddItem(bag, partner, item, count);
  return Cat("购买成功，失去K币*", PartnerNum2(static_cast<double>(cost)));
}

}  // namespace biluo
