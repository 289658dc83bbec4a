#include "game/core/item_factory.h"

#include "engine/strings.h"
#include "game/core/load_config.h"

namespace biluo {
namespace {

ItemPtr CopyOf(const Item* found) { return found ? std::make_shared<Item>(*found) : nullptr; }

}  // namespace

ItemPtr NewItem(std::string_view nickName) { return CopyOf(Tables().FindTemplate(Trim(nickName))); }
ItemPtr NewItemById(std::string_view id) { return CopyOf(Tables().library.Find(Trim(id))); }

std::string GemId(int kind, int level) { return Cat(9'000'000 + 1000 * kind + level); }

}  // namespace biluo
