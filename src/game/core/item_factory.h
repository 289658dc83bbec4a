// Hands out items. A template leaves the table only as a copy, which belongs to the caller.
#pragma once

#include <string>
#include <string_view>

#include "game/core/records/item.h"

namespace biluo {

// A copy of the first template that matches the key, less its surrounding white space; null when there is none.
ItemPtr NewItem(std::string_view nickName);
ItemPtr NewItemById(std::string_view id);

// Gem kinds count from 1.
inline constexpr int kGemKinds = 25;
std::string GemId(int kind, int level);

// How much of a stack a batch use or a total takes into account.
int LimitCount(const Item& stack);

}  // namespace biluo
