// The bag's page: its tabs, its sort orders and the one-key equip.
#include <stdexcept>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/bag_page.h"
#include "game/items/item_grid.h"
#include "game/items/knapsack.h"
#include "game/items/wearing.h"

namespace biluo {
namespace {

// A floor for the stack places stored in the player's log, applied when the page registers.
constexpr float kLeastStackPlaces = 500;

struct Tab {
  std::string_view button;
  int bigtype;
};

constexpr int kEquipmentTab = Knapsack::kEquipmentTab;

// The favourites entry is no item type: ListStacks picks its stacks by the player's list of
// favourite names.
constexpr Tab kTabs[] = {{"Equipment", kEquipmentTab},
                         {"Prop", 2},
                         {"Gemstone", Knapsack::kGemTab},
                         {"Pet", 4},
                         {"Material", 5},
                         {"Book", 6},
                         {"Other", 7},
                         {"Hot", Knapsack::kFavouritesTab}};

// The values of `orderbyarticle`. The sort buttons stand in this order, and the one-key equip after them.
enum SortOrder { kQualityUp = 1, kQualityDown, kTypeUp, kTypeDown, kPowerUp, kPowerDown };

Node TabButton(const Tab& tab) { return Canvas()["UpFunction/FunctionBar_Article"][tab.button]; }

// Only equipment has a power to sort by. For stacks the two power orders fall to the default,
// quality ascending, as does any unknown value. That matters because one order is stored for all
// tabs: after a one-key equip sets kPowerDown, the stack tabs show by rising quality.
template <class Entry>
void Sort(std::vector<std::shared_ptr<Entry>>& list, int order) {
  const auto quality = [](const auto& entry) { return entry->quality; };
  const auto type = [](const auto& entry) { return entry->madeType; };
  if constexpr (std::same_as<Entry, Equipment>) {
    const auto power = [](const auto& piece) { return piece->ce; };
    if (order == kPowerUp) return SortBy(list, power);
    if (order == kPowerDown) return SortByDescending(list, power);
  }
  switch (order) {
    case kQualityDown:
      return SortByDescending(list, quality);
    case kTypeUp:
      return SortBy(list, type);
    case kTypeDown:
      return SortByDescending(list, type);
    default:
      return SortBy(list, quality);
  }
}

// The bag keeps its pieces in the order shown.
std::vector<GridEntry> ListPieces(Knapsack& bag, int order) {
  // Reorders the bag's own list, so the new order outlasts this drawing.
  Sort(bag.equipmentList, order);
  std::vector<GridEntry> entries;
  for (const EquipmentPtr& piece : bag.equipmentList) {
    if (piece->bigtype != kEquipmentTab) continue;
    entries.push_back(
        {GetQualityColor(*piece), "", [piece] { BagView().ShowEquipment(true, piece, nullptr, ItemState::Knapsack); }});
  }
  return entries;
}

// Sorts and filters a copy, so the bag's own stacks keep their order. Each entry's click handler
// holds its stack by shared pointer, which keeps the object alive as long as the entry.
std::vector<GridEntry> ListStacks(const Knapsack& bag, int bigtype, int order) {
  std::vector<ItemPtr> stacks = bag.itemList;
  std::erase_if(stacks, [&](const ItemPtr& stack) {
    return bigtype == Knapsack::kFavouritesTab ? !Has(CurrentBasePlayer().mo.hotNick, stack->nickName)
                                               : ToInt(stack->bigtype) != bigtype;
  });
  Sort(stacks, order);
  std::vector<GridEntry> entries;
  for (const ItemPtr& stack : stacks) {
    entries.push_back({GetQualityColor(*stack), stack->count > 1 ? Fixed(stack->count, 0) : "",
                       [stack] { BagView().ShowEquipment(true, nullptr, stack, ItemState::Knapsack); }});
  }
  return entries;
}

// The order is stored first because OpenKnapsack reads it back from the log when it sorts. The tab
// stays and the view returns to the first page.
void ChooseOrder(int order) {
  CurrentBasePlayer().log.orderbyarticle = order;
  BagView().OpenKnapsack(BagView()._isEquipment, BagView()._bigtype, GridPage::kFirst);
}

// The power is read on both sides of WearBestPieces, so the tip reports the net change of all the
// pieces swapped together.
void EquipWithOneKey() {
  const float before = CurrentBasePlayer().ce2;
  WearBestPieces();
  const float gain = CurrentBasePlayer().ce2 - before;
  ShowTipALL(Cat(gain > 0 ? "一键装备完毕，战力提升 " : "一键装备完毕，战力降低 ", ConvertNum3_ALL(gain)));
  SaveGame();
  ChooseOrder(kPowerDown);
}

}  // namespace

REGISTER_COMPONENT(BagPage);

BagPage::BagPage() {
  // The callback asks `instance` directly, since BagView() would throw when no page is up. Closing
  // the detail keeps it from showing a stack that has run out.
  observing_ = Bag().Observe({.stackEmptied = [] {
    if (instance) instance->CloseDetail();
  }});
}

BagPage::~BagPage() { Bag().Unobserve(observing_); }

// For code that needs the page to exist; code that may run without it has to test
// BagPage::instance itself.
BagPage& BagView() {
  if (!BagPage::instance) throw std::logic_error("the bag's page is not up outside the main scene");
  return *BagPage::instance;
}

void BagPage::Register() {
  // A reference into the player's record, so the raised value is stored there and not just used by
  // the page.
  float& places = CurrentBasePlayer().log.maxItemBagCount;
  places = std::max(places, kLeastStackPlaces);

  for (const Tab& tab : kTabs) {
    TabButton(tab).button().OnClick([this, tab] {
      CloseDetail();
      OpenKnapsack(tab.bigtype == kEquipmentTab, tab.bigtype, GridPage::kFirst);
    });
  }
  // The sort and paging buttons are children of the page's node, so they are hooked up once it has
  // been made; the tab buttons are found through the canvas.
  node().WhenMade([this] {
    // The orders start at 1 and the children at 0: kQualityUp is child 0 and kPowerDown child 5.
    // Moving a button in the scene would therefore change the order it chooses.
    for (int order = kQualityUp; order <= kPowerDown; ++order) {
      node()["Orderby"].child(order - 1).button().OnClick([order] { ChooseOrder(order); });
    }
    node().button("Orderby/ShopItem (6)").OnClick(EquipWithOneKey);
    node().button("Up").OnClick([this] { OpenKnapsack(_isEquipment, _bigtype, GridPage::kPrevious); });
    node().button("Down").OnClick([this] { OpenKnapsack(_isEquipment, _bigtype, GridPage::kNext); });
  });
}

// Every change of tab, order or page ends here, and the list is built anew each time from the bag.
void BagPage::OpenKnapsack(bool isEquipment, int bigtype, int paging) {
  const BasePlayer& player = CurrentBasePlayer();
  if (bigtype == Knapsack::kFavouritesTab && player.mo.hotNick.empty()) {
    ShowTip("你还没有收藏物品\n可在查看物品界面点击右上方的星星图标进行收藏");
  }
  // When turning a page the arguments are ignored and the tab already open stays; any other paging
  // value takes over the tab passed in.
  if (paging != GridPage::kPrevious && paging != GridPage::kNext) {
    _isEquipment = isEquipment;
    _bigtype = bigtype;
  }

  const int order = player.log.orderbyarticle;
  Knapsack& bag = Bag();
  const std::vector<GridEntry> entries = _isEquipment ? ListPieces(bag, order) : ListStacks(bag, _bigtype, order);
  // The page returned by FillItemGrid is kept, as the next turn counts from it.
  page = FillItemGrid(node(), entries, TurnPage(page, paging));
  if (entries.empty() && !_isEquipment) ShowRollTip("背包里没有此种类型的物品");

  node().text("Max").Set(_isEquipment ? Cat(bag.equipmentList.size(), "/", player.log.maxBagCount)
                                      : Cat(bag.itemList.size(), "/", player.log.maxItemBagCount));
  for (const Tab& tab : kTabs) TabButton(tab).SetSelected(tab.bigtype == _bigtype);
  // Counts the children in step with the sort values. Outside the equipment tab, children from the
  // fifth on are hidden: both power orders and the one-key equip after them.
  int buttonOrder = kQualityUp;
  for (const Node& button : node()["Orderby"].children()) {
    button.SetActive(_isEquipment || buttonOrder < kPowerUp);
    button.SetSelected(buttonOrder++ == order);
  }
}

// A hidden page is left alone, since opening it fills the grid afresh. kSame keeps the player on
// the page he was looking at.
void BagPage::Redraw() {
  if (node().shown()) OpenKnapsack(_isEquipment, _bigtype, GridPage::kSame);
}

}  // namespace biluo
