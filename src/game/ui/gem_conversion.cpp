// Turns a gem into the same gem of another element.
#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/screen_requests.h"
#include "game/items/bag_page.h"
#include "game/items/knapsack.h"
#include "game/progression/sect.h"
#include "game/ui/drag_ui.h"

namespace biluo {
namespace {

constexpr char kTalisman[] = "属性转换符";
// Gem n of the list sits on child 2 + n of the panel, so twelve gems fill children 2 to 13.
constexpr int kListedGems = 12, kFirstGemButton = 2;

// In the order of the sects.
constexpr const char* kGemElements[] = {"金", "木", "水", "火", "土"};

// A null conversion is turned away before the trade is built, because the trade reads the
// converted gem's name.
void ConvertInBag(const ItemPtr& gem, const ItemPtr& converted) {
  if (Bag().Count(kTalisman) < 1) return ShowRollTip("需要消耗属性转换符一张");
  if (!converted) return ShowRollTip("这颗宝石无法转换为该属性");
  // One press converts a single gem, however many the stack holds, and uses up one talisman.
  const Trade trade{.pay = {{gem->nickName, 1}, {kTalisman, 1}}, .get = {{converted->nickName, 1}}};
  if (const auto refusal = Bag().Check(trade)) return void(ShowTip(refusal->text));
  Bag().Apply(trade);
  ShowRollTip("转换成功");
}

void ShowStock(const Node& panel, const Item& gem) {
  panel.text("Stock").Set(
      Cat(GetQualityColor(gem), "*", Bag().Count(gem.nickName), "\n", kTalisman, "*", Bag().Count(kTalisman)));
}

}  // namespace

ItemPtr DragUI::NewMethod(const ItemPtr& gem, int element, bool use) {
  // The element buttons hold on to the gem they were opened with, so its count is tested again at
  // each press.
  if (!gem || !(gem->count > 0)) {
    ShowTip("数量不足");
    return nullptr;
  }
  // Elements count from 1 and the cast value from 0: element 3, water, becomes 2.
  const ItemPtr converted = GemOfElement(*gem, static_cast<Art>(element - 1));
  if (!use) {
    ConvertInBag(gem, converted);
    return nullptr;
  }
  if (converted) converted->use = true;
  return converted;
}

void DragUI::ListGems() {
  std::vector<ItemPtr> gems;
  std::ranges::copy_if(Bag().itemList, std::back_inserter(gems), [](const ItemPtr& stack) {
    return stack->bigtype == Knapsack::kGemTab && stack->smalltype <= 2 && stack->lockItem;
  });
  // Sorting comes before the buttons are filled, so with more than twelve gems those of the lowest
  // quality are left out.
  SortByDescending(gems, [](const ItemPtr& gem) { return gem->quality; });

  const Node panel = Canvas()["DragPanel2/ShopMan"];
  for (int index = 0; index < kListedGems; ++index) {
    const Button entry = panel.child(kFirstGemButton + index).button();
    // With five gems, the buttons at index 5 to 11 are hidden and skipped, so no entry past the
    // end is read.
    entry.SetActive(HasIndex(gems, index));
    if (!entry.active()) continue;
    entry.text().Set(gems[index]->nickName);
    entry.SetBorderColor(QualityTone(*gems[index]));
    // The handler keeps the name, not the stack, and ChangeStone looks the gem up again when
    // pressed.
    entry.OnClick([panel, name = gems[index]->nickName] {
      panel.Hide();
      ChangeStone(name);
    });
  }
  panel["Empty"].SetActive(gems.empty());
  panel.Show();
  ShowTip("属性转换界面只显示上锁的并且等级最高的12个宝石\n");
}

void DragUI::ChangeStone(const std::string& stone) {
  const ItemPtr gem = Bag().FindItem(stone);
  if (!gem || !(gem->count > 0)) return;
  const Node panel = Canvas()["DragPanel2/ChangeStone"];
  for (int element = 1; element <= SizeOf(kGemElements); ++element) {
    const Button choice = panel.child(element).button();
    choice.text().Set(Cat("转换为", kGemElements[element - 1], "属性"));
    choice.OnClick([panel, gem, element] {
      NewMethod(gem, element, false);
      // The counts are read anew by name, whether the trade went through or was refused, and the
      // panel stays open for another press.
      ShowStock(panel, *gem);
      BagView().Redraw();
    });
  }
  ShowStock(panel, *gem);
  panel.Show();
}

}  // namespace biluo
