/*
 * Draws the shop page and turns clicks on it into purchases. A tab button opens a list through
 * OpenShop, which asks the shop rules for the offers, fills the grid and refreshes the tab marks,
 * the sub-type row and the funds line. Clicking an offer opens the bag's detail view, whose Use
 * button leads to BuyItem and on to Purchase, where the rules decide. Register has to run first:
 * it wires the buttons and reads the vip level on which the gem sub-types depend.
 */
#include "game/items/shop.h"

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
#include "game/items/detail_view.h"
#include "game/items/item_grid.h"
#include "game/items/knapsack.h"
#include "game/items/shop_rules.h"

namespace biluo {
namespace {

constexpr int kGemTab = 3, kOtherTab = 7;
// Up to this level the seventh-grade gems are withheld, above it the third-grade ones, so four of
// the five grades are offered either way.
constexpr int kHighestVipWithLesserGems = 5;

// By tab, from Shop::kPropTab on.
constexpr std::string_view kTabButtons[] = {"Prop", "Gemstone", "Pet",      "Material",
                                            "Book", "Other",    "CityShop", "GodShop"};

struct Subtype {
  int tab, madeType;
  std::string_view label;
};

constexpr int kMaleFaces = 95, kFemaleFaces = 96;
constexpr int kThirdGems = 54, kFifthGems = 56, kSixthGems = 57, kSeventhGems = 58;

constexpr Subtype kSubtypes[] = {{2, 21, "装备强化"},
                                 {2, 22, "宝石加工"},
                                 {2, 27, "加速"},
                                 {2, 25, "特殊道具"},
                                 {3, kThirdGems, "三级宝石"},
                                 {3, 55, "四级宝石"},
                                 {3, kFifthGems, "五级宝石"},
                                 {3, kSixthGems, "六级宝石"},
                                 {3, kSeventhGems, "七级宝石"},
                                 {4, 75, "宠物进阶"},
                                 {4, 76, "宠物蛋"},
                                 {4, 77, "宠物道具"},
                                 {5, 61, "手工材料"},
                                 {5, 62, "特殊材料"},
                                 {5, 63, "杂物"},
                                 {5, 64, "强化材料"},
                                 {6, 87, "图鉴"},
                                 {6, 88, "心法"},
                                 {6, 89, "技能"},
                                 {7, 94, "其他"},
                                 {7, kMaleFaces, "易容-男"},
                                 {7, kFemaleFaces, "易容-女"}};

// Drops one gem grade by vip and one set of faces by sex; on other tabs these two tests remove
// nothing. At vip 5 the gem tab gives 54 to 57, at vip 6 it gives 55 to 58. A tab without rows in
// the table, such as 8 or 9, gives an empty list.
std::vector<Subtype> SubtypesOf(int tab, int vip) {
  const int withheldGems = vip > kHighestVipWithLesserGems ? kThirdGems : kSeventhGems;
  const int withheldFaces = CurrentBasePlayer().sex ? kFemaleFaces : kMaleFaces;
  std::vector<Subtype> subtypes;
  std::ranges::copy_if(kSubtypes, std::back_inserter(subtypes), [&](const Subtype& subtype) {
    return subtype.tab == tab && subtype.madeType != withheldGems && subtype.madeType != withheldFaces;
  });
  return subtypes;
}

// What a tab's button lists, when that is not the whole tab.
std::optional<int> FirstSubtype(int tab, int vip) {
  // This is never the grade that SubtypesOf withholds: 56 at vip 5, 57 at vip 6.
  if (tab == kGemTab) return vip > kHighestVipWithLesserGems ? kSixthGems : kFifthGems;
  if (tab == kOtherTab) return CurrentBasePlayer().sex ? kMaleFaces : kFemaleFaces;
  return std::nullopt;
}

Node TabButton(int index) { return Canvas()["UpFunction/FunctionBar_Shop"][kTabButtons[index]]; }

void ShowFunds(const Node& panel, int tab) {
  const Currency currency = CurrencyOfTab(tab);
  std::string funds = Cat(NameOf(currency), " <color=gold>", ConvertNum2(Balance(currency)), "</color>");
  // Purchases on this tab use up shtc, so what is left of it stands beside the balance.
  if (tab == Shop::kBlackMarketTab) funds += Cat("  本周可购 ", CurrentBasePlayer().shtc, " 次");
  panel.text("Funds").Set(funds);
}

}  // namespace

REGISTER_COMPONENT(Shop);

void Shop::Register() {
  vip = CurrentBasePlayer().vip;
  for (int index = 0; index < SizeOf(kTabButtons); ++index) {
    // Each handler keeps its own tab number: index 0 opens tab 2, index 7 opens tab 9.
    TabButton(index).button().OnClick([this, tab = kPropTab + index] {
      BagView().CloseDetail();
      const std::optional<int> subtype = FirstSubtype(tab, vip);
      OpenShop(tab, GridPage::kFirst, subtype.has_value(), subtype.value_or(-1));
    });
  }
  node().WhenMade([this] {
    node().button("Up").OnClick([this] { OpenShop(_bigtype, GridPage::kPrevious); });
    node().button("Down").OnClick([this] { OpenShop(_bigtype, GridPage::kNext); });
  });
}

// When turning a page, `bigtype` is ignored and the open tab stays; any other `paging` switches to
// the tab given.
void Shop::OpenShop(int bigtype, int paging, bool small, int stype) {
  if (paging != GridPage::kPrevious && paging != GridPage::kNext) _bigtype = bigtype;
  std::vector<GridEntry> entries;
  for (const ItemPtr& offer : ListOffers(_bigtype, small ? std::optional(stype) : std::nullopt)) {
    // The handler shares ownership of the offer, which therefore outlives the local list.
    entries.push_back({GetQualityColor(*offer), "", [this, offer] { ShowOffer(offer); }});
  }
  // The page that the grid returns is kept, and the next turn counts from it.
  page = FillItemGrid(node(), entries, TurnPage(page, paging));
  if (entries.empty()) ShowRollTip("当前货架已售空");

  for (int index = 0; index < SizeOf(kTabButtons); ++index) TabButton(index).SetSelected(kPropTab + index == _bigtype);
  SelectType(_bigtype, small ? stype : -1);
  ShowFunds(node(), _bigtype);
}

// Reuses the row's existing buttons for the tab's sub-types and hides the rest. With -1 as
// `chosenType` no button is marked, since no sub-type has that value.
void Shop::SelectType(int tab, int chosenType) {
  const std::vector<Subtype> subtypes = SubtypesOf(tab, vip);
  node()["Type"].SetActive(!subtypes.empty());
  int index = 0;
  for (const Node& button : node()["Type"].children()) {
    button.SetActive(HasIndex(subtypes, index));
    if (!button.active()) continue;
    // The index moves on only for a button in use, which keeps buttons and sub-types paired; once
    // the sub-types run out, the remaining buttons stay hidden.
    const Subtype subtype = subtypes[index++];
    button.text().Set(std::string(subtype.label));
    button.SetSelected(subtype.madeType == chosenType);
    button.button().OnClick([this, subtype] { OpenShop(subtype.tab, GridPage::kFirst, true, subtype.madeType); });
  }
}

void Shop::ShowOffer(const ItemPtr& offer) {
  BagView().ShowEquipment(true, nullptr, offer, ItemState::YBShop);
  DetailView().button("Content/Use").OnClick([this, offer] { BuyItem(offer); });
}

// A refused purchase leaves the detail view open and saves nothing; Purchase has then already told
// the player why.
void Shop::BuyItem(const ItemPtr& offer) {
  if (!Purchase(*offer, _bigtype, DetailViewCount())) return;
  BagView().CloseDetail();
  // What was just bought can change this list: a stock may have run out, and a book that is now in
  // the bag is no longer offered.
  if (_bigtype == kGodShopTab) OpenShop(kGodShopTab, GridPage::kFirst);
  ShowFunds(node(), _bigtype);
  SaveGame();
}

}  // namespace biluo
