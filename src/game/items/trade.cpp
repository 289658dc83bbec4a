/*
 * Checks and carries out exchanges of currencies and bag items. TradeOrTell asks Knapsack::Check
 * first and calls Knapsack::Apply if nothing is refused. Check changes nothing and Apply does not
 * test again, so code that calls them itself must keep that order and leave the bag and balances
 * alone in between. Both run each side through Totals, so what is checked is what is moved.
 */
#include "game/items/trade.h"

#include <cmath>

#include "engine/containers.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// One entry for each name, so that what is listed twice is not counted as held twice.
std::vector<Goods> Totals(const std::vector<Goods>& list) {
  // With 40 held, entries of 30 and 20 would each pass alone; as one total of 50 they are refused.
  // Currencies merge too, since their goods are named by NameOf.
  std::vector<Goods> totals;
  for (const Goods& goods : list) {
    if (Goods* total = FindIf(totals, [&](const Goods& known) { return known.name == goods.name; })) {
      total->amount += goods.amount;
    } else if (goods.amount != 0) {
      totals.push_back(goods);
    }
  }
  return totals;
}

// A negative amount would turn a payment into a gain, and NaN would slip through the comparisons
// in Check. Currencies have no template to look up.
bool IsValid(const Goods& goods) {
  return std::isfinite(goods.amount) && goods.amount >= 0 && (goods.currency || Tables().FindTemplate(goods.name));
}

void AddCurrency(Currency currency, double amount, int reason) {
  Player& player = CurrentPlayer();
  switch (currency) {
    case Currency::Gold:
      return player.AddGold(static_cast<float>(amount), reason);
    case Currency::Yuanbao:
      return player.AddYB(static_cast<float>(amount), reason);
    case Currency::DemonCoins:
      return player.AddMB(static_cast<float>(amount));
    case Currency::SpiritStones:
      return player.AddLingShi(ToInt(amount));
  }
}

}  // namespace

double Balance(Currency currency) {
  const Player& player = CurrentPlayer();
  // Indexed by the enum's value, so the order here and in NameOf must follow Currency.
  const double balances[] = {player.gold, player.YB, player.k2b, static_cast<double>(player.lingshi)};
  return balances[static_cast<int>(currency)];
}

std::string_view NameOf(Currency currency) {
  constexpr std::string_view kNames[] = {"金币", "元宝", "魔币", "灵石"};
  return kNames[static_cast<int>(currency)];
}

std::optional<Refusal> Knapsack::Check(const Trade& trade) const {
  for (const auto* side : {&trade.pay, &trade.get}) {
    if (const Goods* bad = FindIf(*side, std::not_fn(IsValid))) {
      return Refusal{bad->name, "无效物品"};
    }
  }

  int places = FreePlaces() + kOverflowPlaces;
  std::vector<std::string> emptied;
  for (const Goods& goods : Totals(trade.pay)) {
    const double held = goods.currency ? Balance(*goods.currency) : static_cast<double>(Count(goods.name));
    if (held < goods.amount) return Refusal{goods.name, goods.name + "不足"};
    // A stack paid down to nothing gives up its place: with 50 held and 50 paid, a new item can go
    // there even if the bag was full.
    if (!goods.currency && held == goods.amount) emptied.push_back(goods.name);
  }
  places += SizeOf(emptied);
  for (const Goods& goods : Totals(trade.get)) {
    // One place per name, whatever the amount. An item already held joins its stack, unless the
    // payment has just used that stack up.
    const bool needsPlace = !goods.currency && (!FindItem(goods.name) || Has(emptied, goods.name));
    if (needsPlace && --places < 0) return Refusal{goods.name, "背包已满，请及时清理"};
  }
  return std::nullopt;
}

void Knapsack::Apply(const Trade& trade) {
  // Payment goes first, because Check counted the places it empties as room for what is received.
  for (const Goods& goods : Totals(trade.pay)) {
    if (goods.currency) {
      AddCurrency(*goods.currency, -goods.amount, trade.reason);
    } else {
      Remove(goods.name, ToLong(goods.amount));
    }
  }
  for (const Goods& goods : Totals(trade.get)) {
    if (goods.currency) {
      AddCurrency(*goods.currency, goods.amount, trade.reason);
    } else {
      Grant(goods.name, ToLong(goods.amount));
    }
  }
}

bool TradeOrTell(const Trade& trade) {
  if (const auto refusal = Bag().Check(trade)) return ShowRefusal(*refusal);
  Bag().Apply(trade);
  return true;
}

}  // namespace biluo
