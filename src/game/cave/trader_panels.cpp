/*
 * Puts the traders on the Event tab and runs their panels. The two material traders share OpenShop
 * and differ in their MaterialShop and in the opener that they hand over; the gem trader fills
 * dropdowns instead of rows. A batch button does not alter the open panel but opens it anew with
 * its batch, so prices and texts are worked out afresh. A chosen row or gem is exchanged at once
 * in quick mode and otherwise after a confirmation, and the balance is redrawn afterwards.
 */
#include "game/cave/trader_panels.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/gem_exchange.h"
#include "game/cave/material_shops.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// The name finds the button's node, while its label is made from batch: "Million" reads ×1000.
struct BatchButton {
  std::string_view name;
  int batch;
};

// The gem trader has the first three.
constexpr BatchButton kBatchButtons[] = {
    {"One", 1}, {"Ten", 10}, {"Hundred", 100}, {"Million", 1000}, {"Billion", 10'000}};
constexpr int kGemBatchButtons = 3;
// The panel's row buttons run from Item0 to Item11; a longer price list would be cut off after
// twelve.
constexpr int kShopRows = 12;
constexpr float kLastLevelWithoutSuperBooks = 100;
constexpr float kLevelForGodGems = 280;

// With the quick toggle on, the trader does not ask.
bool IsQuick(const Node& panel) { return panel.toggle("Toggle").isOn(); }

void ShowCurrency(const Node& panel, const MaterialShop& shop) {
  panel.text("Hundred/MatCount").Set(Cat(shop.currency, ":", Bag().Count(shop.currency)));
}

void PressRow(const Node& panel, const MaterialShop& shop, const ShopRow& row) {
  // Tested before the quick toggle is looked at, so that quick mode cannot get round the limit.
  if (row.price > kHighestPayablePrice) {
    ShowTip("单次购买物品消耗的货币不能超过20亿，请将数量减小一个等级再尝试");
    return;
  }
  // The row is copied because the confirmation may run this later. The shop is held by reference
  // and must therefore outlive the panel, as the shop constants passed in here do.
  const auto buy = [panel, &shop, row] {
    if (IsLimited(row)) panel.Hide();
    BuyRow(shop, row);
    ShowCurrency(panel, shop);
  };
  if (IsQuick(panel)) return buy();
  ShowConfirm(Cat("是否要兑换", ColoredGoods({row.item, row.batch}), "\n\n", DescriptionOf(row.item)), buy);
}

void ShowGemScore(const Node& panel) {
  panel.text("Hundred/MatCount").Set("宝石积分:" + ConvertNum2(CurrentBasePlayer().log.gemstoneScore));
}

// The player chose this gem from a dropdown.
void Gem(const Node& panel, const ItemPtr& gem, int batch) {
  const auto exchange = [panel, gem, batch] {
    NewMethod7(*gem, batch);
    ShowGemScore(panel);
  };
  if (IsQuick(panel)) {
    exchange();
  } else if (gem->quality >= kGodGemLevel && CurrentBasePlayer().level < kLevelForGodGems) {
    ShowTip("280级才可以兑换当前等级宝石");
  } else {
    ShowConfirm(GemQuestion(*gem, batch), exchange);
  }
}

// Without enough currency the entry is hidden and offered stays as it was, so that a different
// offer can still have set it.
void OfferShop(EventTab& events, const MaterialShop& shop, Action open) {
  if (Bag().Count(shop.currency) < shop.currencyToAppear) return events.Entry(shop.entry).Hide();
  events.offered = true;
  events.Offer(shop.entry, std::move(open));
}

// The panel of a material trader, whose batch buttons open it again at their batch.
void OpenShop(const EventTab& events, const MaterialShop& shop, int batch, void (*reopen)(const EventTab&, int)) {
  if (BuysInBulk()) ShowTip("玩家等级大于350级时\n数量10为10万\n数量100为100万\n数量1000为1000万");
  if (shop.dearerByRebirth) ShowRollTip("每次转生价格都会上涨25%");
  const Node panel = events.tab["ShopMan"];
  panel.Show();
  panel.text("Title").Set(events.Entry(shop.entry).text().value());

  // Rows are priced at the effective batch, whereas the buttons below are compared with the batch
  // that was pressed; otherwise the selection could be lost when the two differ.
  const std::vector<ShopRow> rows = PriceList(shop, EffectiveBatch(batch));
  for (int index = 0; index < kShopRows; ++index) {
    const Button button = panel.button(Cat("Item", index));
    // Buttons without a row are hidden and skipped, so a short list leaves no old offers on show.
    button.SetActive(HasIndex(rows, index));
    if (!button.active()) continue;
    const ShopRow& row = rows[index];
    button.text().Set(Cat("兑换", ColoredGoods({row.item, row.batch}), "需要",
                          ConvertNum2(static_cast<double>(row.price)), "个", shop.currency));
    // rows ends with this function, so the handler keeps its own copy of the row.
    button.OnClick([panel, &shop, row] { PressRow(panel, shop, row); });
  }
  for (const BatchButton& choice : kBatchButtons) {
    const Button button = panel.button(choice.name);
    button.text().Set(Cat("×", choice.batch));
    button.SetSelected(choice.batch == batch);
    // Going through the trader's own opener repeats its conditions, such as the level for the
    // super books, at each change of batch.
    button.OnClick([events, reopen, choice] { reopen(events, choice.batch); });
  }
  ShowCurrency(panel, shop);
}

// Passes itself on as the way to reopen the panel.
void OpenStoneShop(const EventTab& events, int batch) { OpenShop(events, kStoneShop, batch, OpenStoneShop); }

void OpenSuperBookShop(const EventTab& events, int batch) {
  if (CurrentBasePlayer().level <= kLastLevelWithoutSuperBooks) return ShowRollTip("100级以上再来找我吧");
  OpenShop(events, kSuperBookShop, batch, OpenSuperBookShop);
}

// Fills the dropdown of one gem level.
void AddDic(const Node& panel, int level, int batch) {
  const std::vector<ItemPtr> gems = GemsOfLevel(level);
  // From this gem level on, gems are exchanged singly: a batch of 10 becomes 1 and the tip says
  // so. As batch is a copy, the dropdowns of lower levels keep their 10. A level without gems
  // gives no tip.
  if (level >= kGodGemLevel && !gems.empty() && std::exchange(batch, 1) != 1) ShowRollTip("不支持批量兑换");
  std::vector<std::string> options;
  for (const ItemPtr& gem : gems) options.push_back(GemOfferText(*gem, batch));

  const Dropdown dropdown = panel.dropdown(Cat("Dropdown", level));
  dropdown.SetOptions(std::move(options));
  dropdown.Set(0);
  // The options were made in the order of gems, so the index fits both lists. It is checked
  // because a dropdown without gems has nothing to pick.
  dropdown.OnChange([panel, gems, batch](int index) {
    if (HasIndex(gems, index)) Gem(panel, gems[index], batch);
  });
}

void OpenGemTrader(const Node& tab, int batch) {
  const Node panel = tab["ShopManStone"];
  panel.Show();
  ShowTip("角色的宝石在当前版本作用不大，不要刻意升宝石的等级，随缘就好");
  // Each level gets its own dropdown, so the node names have to cover the whole range of traded
  // levels.
  for (int level = kLowestTradedGemLevel; level <= kHighestTradedGemLevel; ++level) AddDic(panel, level, batch);
  for (const BatchButton& choice : std::span(kBatchButtons).first(kGemBatchButtons)) {
    panel[choice.name].SetSelected(choice.batch == batch);
    panel.button(choice.name).OnClick([tab, choice] { OpenGemTrader(tab, choice.batch); });
  }
  ShowGemScore(panel);
}

}  // namespace

void OfferStoneShop(EventTab& events) {
  // The handler holds its own copy of events, as it runs after this call has returned. The panel
  // first opens at a batch of one.
  OfferShop(events, kStoneShop, [events] { OpenStoneShop(events, 1); });
}

void OfferSuperBookShop(EventTab& events) {
  OfferShop(events, kSuperBookShop, [events] { OpenSuperBookShop(events, 1); });
}

void OfferGemTrader(EventTab& events) {
  events.offered = true;
  // Needs no currency and sets offered unconditionally; the tab is all that the panel needs to
  // open and reopen.
  events.Offer("GemStoneMan", [tab = events.tab] { OpenGemTrader(tab, 1); });
}

}  // namespace biluo
