// An exchange that happens whole or not at all:
//
//   const Trade trade{.pay = {{"绿松石", 50}, {Currency::Gold, 2e6f}}, .get = {{"空冥石", 1}}};
//   if (const auto refusal = Bag().Check(trade)) return ShowTip(refusal->text);
//   Bag().Apply(trade);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/refusal.h"

namespace biluo {

enum class Currency { Gold, Yuanbao, DemonCoins, SpiritStones };

// What the player holds of it.
double Balance(Currency currency);
// "金币", "元宝", "魔币" or "灵石".
std::string_view NameOf(Currency currency);

// So many of an item, or so much of a currency.
struct Goods {
  Goods(std::string_view itemName, int64_t count) : name(itemName), amount(static_cast<double>(count)) {}
  Goods(Currency money, double sum) : name(NameOf(money)), currency(money), amount(sum) {}

  std::string name;
  std::optional<Currency> currency;
  double amount;
};

// The reason of a change that gives none.
inline constexpr int kUnstated = -1;

struct Trade {
  std::vector<Goods> pay = {};
  std::vector<Goods> get = {};
  int reason = kUnstated;  // passed on with every currency change, and kept with every stack changed
};

// Applies the trade, or shows why the bag refuses it.
bool TradeOrTell(const Trade& trade);

}  // namespace biluo
