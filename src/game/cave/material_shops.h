// The two traders who sell for an item of the bag.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace biluo {

struct MaterialShop {
  struct Ware {
    std::string_view item;
    int unitPrice;
    bool restricted = false;  // withdrawn at a high level
  };

  std::string_view entry;  // on the Event tab
  std::string_view currency;
  int currencyToAppear;
  bool dearerByRebirth;
  std::span<const Ware> wares;
};

extern const MaterialShop kStoneShop, kSuperBookShop;

struct ShopRow {
  std::string_view item;
  int batch;
  int64_t price;  // of the whole batch
};

inline constexpr int64_t kHighestPayablePrice = 2'147'483'647;

// A player of a high level buys in larger batches than the buttons name.
bool BuysInBulk();
int EffectiveBatch(int batch);

std::vector<ShopRow> PriceList(const MaterialShop& shop, int batch);
// Sold singly, and only three times.
bool IsLimited(const ShopRow& row);
// Buys and saves, or tells why not.
void BuyRow(const MaterialShop& shop, const ShopRow& row);

}  // namespace biluo
