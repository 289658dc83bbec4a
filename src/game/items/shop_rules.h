// What the shop offers, at what price, and the purchase itself.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/core/records/item.h"
#include "game/items/trade.h"

namespace biluo {

// The pill that costs more with every purchase.
inline constexpr std::string_view kLadderPill = "玄灵丹";

Currency CurrencyOfTab(int tab);

// Copies of what a tab sells now; of a catalogue tab, only one sub-type if it is given.
std::vector<ItemPtr> ListOffers(int tab, std::optional<int> subtype);

// Sets the price of the few goods that grow dearer as they are bought.
void SetComputedPrice(Item& offer);

// Buys about `typedCount` of the offer and reports it. False, with a tip, when nothing was bought.
bool Purchase(Item offer, int tab, int typedCount);

}  // namespace biluo
