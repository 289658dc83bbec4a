// The item table and the code that names its rows must agree.
#include <fstream>
#include <regex>

#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/items/item_effects.h"
#include "game/items/knapsack.h"
#include "game/items/shop.h"
#include "game/items/shop_rules.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using ItemTableTest = GameTest;

// Checks both directions: the use flag of a table row has to match the presence of an effect, and
// an effect's name has to exist in the table.
TEST_F(ItemTableTest, TheUsableItemsAreThoseWithAnEffect) {
  for (const auto& [id, item] : Tables().library) EXPECT_EQ(item.use, HasItemEffect(item.nickName)) << item.nickName;
  for (const auto& [name, effect] : AllItemEffects()) EXPECT_TRUE(Tables().FindTemplate(name)) << name;
}

TEST_F(ItemTableTest, NoEffectNamesAMissingItem) {
  player().level = 700;
  for (const auto& [id, item] : Tables().library) {
    if (!item.use) continue;
    // Starts each item with an empty bag, so that rewards from earlier ones can't fill it or be
    // found in its place.
    Bag().itemList.clear();
    game.Give(item.nickName, 1);
    game.Find("ShowObject/Content/InputField").input().Set("1");
    Bag().UseItem(true, Bag().FindItem(item.nickName), 1);
    EXPECT_THAT(game.Tip() + game.BattleLog(), Not(testing::ContainsRegex("错误代码|无效物品"))) << item.nickName;
  }
}

TEST_F(ItemTableTest, TheFixedShopsListAllTheirGoodsAtAPrice) {
  for (const auto& [tab, goods] : {std::pair{Shop::kBlackMarketTab, 10u}, {Shop::kGodShopTab, 25u}}) {
    // The size catches goods that drop out of the list, which the price check alone would miss.
    const std::vector<ItemPtr> offers = ListOffers(tab, {});
    EXPECT_EQ(offers.size(), goods);
    for (const ItemPtr& offer : offers) EXPECT_GT(offer->yBprice, 0) << offer->nickName;
  }
}

TEST_F(ItemTableTest, EveryIdAndNameThatTheSourcesLookUpExists) {
  // The first group takes a quoted seven-digit id beginning with 600, the second a literal name
  // passed as first argument to one of the listed calls. Matching goes line by line, so a name
  // built at run time or placed on the following line isn't checked.
  const std::regex lookUp(R"re("(600\d{4})"|\b(?:NewItem|FindItem|FindTemplate|Grant|Count|Remove)\("([^"]+)"[,)])re");
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_SOURCE_FOLDER)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      if (!Contains(line, "\"")) continue;
      for (std::sregex_iterator match(line.begin(), line.end(), lookUp), end; match != end; ++match, ++found) {
        const Item* item =
            (*match)[1].matched ? Tables().library.Find(match->str(1)) : Tables().FindTemplate(match->str(2));
        EXPECT_TRUE(item) << entry.path().filename() << ": " << match->str();
      }
    }
  }
  // Without this, a source folder that yields no matches would let the test pass having checked
  // nothing.
  EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace biluo
