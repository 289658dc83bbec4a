// The bag's page: its tabs, its sort orders and the one-key equip.
#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/item_grid.h"
#include "game/items/knapsack.h"
#include "game/items/wearing.h"

namespace biluo {
namespace {

constexpr float kLeastStackPlaces = 500;

struct Tab {
  std::string_view button;
  int bigtype;
};

constexpr Tab kTabs[] = {{"Equipment", Knapsack::kEquipmentTab},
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
  Sort(bag.equipmentList, order);
  std::vector<GridEntry> entries;
  for (const EquipmentPtr& piece : bag.equipmentList) {
    if (piece->bigtype != Knapsack::kEquipmentTab) continue;
    entries.push_back(
        {GetQualityColor(*piece), "", [piece] { Bag().ShowEquipment(true, piece, nullptr, ItemState::Knapsack); }});
  }
  return entries;
}

std::vector<GridEntry> ListStacks(const Knapsack& bag, int bigtype, int order) {
  std::vector<ItemPtr> stacks = bag.itemList;
  std::erase_if(stacks, [&](const ItemPtr& stack) {
    return bigtype == Knapsack::kFavouritesTab ? !Has(CurrentPlayer().mo.hotNick, stack->nickName)
                                               : ToInt(stack->bigtype) != bigtype;
  });
  Sort(stacks, order);
  std::vector<GridEntry> entries;
  for (const ItemPtr& stack : stacks) {
    entries.push_back({GetQualityColor(*stack), stack->count > 1 ? Fixed(stack->count, 0) : "",
                       [stack] { Bag().ShowEquipment(true, nullptr, stack, ItemState::Knapsack); }});
  }
  return entries;
}

void ChooseOrder(int order) {
  CurrentPlayer().log.orderbyarticle = order;
  Bag().OpenKnapsack(Bag()._isEquipment, Bag()._bigtype, Knapsack::kFirstPage);
}

void EquipWithOneKey() {
  const float before = CurrentPlayer().ce2;
  WearBestPieces();
  const float gain = CurrentPlayer().ce2 - before;
  ShowTipALL(Cat(gain > 0 ? "一键装备完毕，战力提升 " : "一键装备完毕，战力降低 ", ConvertNum3_ALL(gain)));
  SaveGame();
  ChooseOrder(kPowerDown);
}

}  // namespace

void Knapsack::Register() {
  float& places = CurrentPlayer().log.maxItemBagCount;
  places = std::max(places, kLeastStackPlaces);

  for (const Tab& tab : kTabs) {
    TabButton(tab).button().OnClick([this, tab] {
      CloseDetail();
      OpenKnapsack(tab.bigtype == kEquipmentTab, tab.bigtype, kFirstPage);
    });
  }
  node().WhenMade([this] {
    for (int order = kQualityUp; order <= kPowerDown; ++order) {
      node()["Orderby"].child(order - 1).button().OnClick([order] { ChooseOrder(order); });
    }
    node().button("Orderby/ShopItem (6)").OnClick(EquipWithOneKey);
    node().button("Up").OnClick([this] { OpenKnapsack(_isEquipment, _bigtype, kPreviousPage); });
    node().button("Down").OnClick([this] { OpenKnapsack(_isEquipment, _bigtype, kNextPage); });
  });
}

void Knapsack::OpenKnapsack(bool isEquipment, int bigtype, int paging) {
  const Player& player = CurrentPlayer();
  if (bigtype == kFavouritesTab && player.mo.hotNick.empty()) {
    ShowTip("你还没有收藏物品\n可在查看物品界面点击右上方的星星图标进行收藏");
  }
  if (paging != kPreviousPage && paging != kNextPage) {
    _isEquipment = isEquipment;
    _bigtype = bigtype;
  }

  const int order = player.log.orderbyarticle;
  const std::vector<GridEntry> entries = _isEquipment ? ListPieces(*this, order) : ListStacks(*this, _bigtype, order);
  page = FillItemGrid(node(), entries, TurnPage(page, paging));
  if (entries.empty() && !_isEquipment) ShowRollTip("背包里没有此种类型的物品");

  node().text("Max").Set(_isEquipment ? Cat(equipmentList.size(), "/", player.log.maxBagCount)
                                      : Cat(itemList.size(), "/", player.log.maxItemBagCount));
  for (const Tab& tab : kTabs) TabButton(tab).SetSelected(tab.bigtype == _bigtype);
  int buttonOrder = kQualityUp;
  for (const Node& button : node()["Orderby"].children()) {
    button.SetActive(_isEquipment || buttonOrder < kPowerUp);
    button.SetSelected(buttonOrder++ == order);
  }
}

void Knapsack::Redraw() {
  if (node().shown()) OpenKnapsack(_isEquipment, _bigtype, kSamePage);
}

}  // namespace biluo
