// The partner's shop in the cave: partner items for K coins, by the partner's level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/records/partner_items.h"
#include "game/core/refusal.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

// Above this level the two once-only skill books are offered after the rest.
inline constexpr int kOnceOnlyBooksLevel = 60;

// What a tab lists, in table order: the gems on "Gem", everything else on every other tab.
std::vector<Item2> ShopList(const std::vector<Item2>& shopItems, const std::string& tab, int partnerLevel);
// The templates of the partner item table that the shop sells.
std::vector<Item2> ShopItems();

int64_t ShopCost(const Item2& item, int count);
// No for a once-only book already learnt, a price that does not hold, and too few K coins: the three below in turn.
std::optional<Refusal> CheckShopBuy(const PlayerCopy& partner, const Item2& item, int count);
std::optional<Refusal> CheckOnceOnlyBook(const PlayerCopy& partner, const Item2& item);
std::optional<Refusal> CheckShopPrice(const Item2& item, int count);
std::optional<Refusal> CheckShopCoins(const PlayerCopy& partner, const Item2& item, int count);
// Pays and adds the items; returns the toast.
std::string ShopBuy(PartnerBag& bag, PlayerCopy& partner, const Item2& item, int count);

}  // namespace biluo
