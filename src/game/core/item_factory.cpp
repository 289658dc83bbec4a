/*
 * Copies templates out of the loaded tables and works out gem ids and capped stack counts.
 */
#include "game/core/item_factory.h"

#include "engine/strings.h"
#include "game/core/load_config.h"

namespace biluo {
namespace {

ItemPtr CopyOf(const Item* found) { return found ? std::make_shared<Item>(*found) : nullptr; }

}  // namespace

ItemPtr NewItem(std::string_view nickName) { return CopyOf(Tables().FindTemplate(Trim(nickName))); }
ItemPtr NewItemById(std::string_view id) { return CopyOf(Tables().library.Find(Trim(id))); }

// Kind 3 at level 12 gives 9003012; levels must stay below 1000 or they run into the next kind.
std::string GemId(int kind, int level) { return Cat(9'000'000 + 1000 * kind + level); }

// A stack of 10,000,000 counts as 8,000,000; the first test keeps the result within an int.
int LimitCount(const Item& stack) {
  if (stack.count > 2e9f) return 1'000'000'000;
  return ToInt(stack.count > 9e6f ? stack.count * 0.8f : stack.count);
}

}  // namespace biluo
