/*
 * Buys back spare skill books and stones. The two offering functions look through the bag, show or
 * hide their entry and bind a recycler to it through BindRecycler. The click looks the goods up
 * again by name, because the bag may have changed since the entry appeared. A recycler returns
 * true when its entry should disappear and the game be saved.
 */
#include "game/cave/recyclers.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kSkillBookTypes[] = {88, 89};
constexpr std::string_view kPageId = "6001258", kTicketId = "6001334";

// Books refunded in pages, a fixed number for the whole stack however many it holds.
struct RareBook {
  // Looked for anywhere in the book's name, so one row covers every book whose name contains it.
  std::string_view namePart;
  int pages;
};

constexpr RareBook kRareBooks[] = {{"·天罚", 1000}, {"越战", 1600}};

struct PriceShare {
  int bookLevel;
  float share;
};

// Matched by exact book level; there is no nearest row. A book of level 80 finds none and takes
// the ordinary value.
constexpr PriceShare kPriceShares[] = {{45, 0.05f}, {65, 0.05f}, {75, 0.05f}, {85, 0.04f}, {90, 0.05f}};
constexpr float kOrdinaryBookValue = 500;

constexpr std::string_view kRubble = "碎石头", kGlowingStone = "发光的石头";
constexpr int kRubbleLot = 10'000;
constexpr float kLastLevelWithoutGlowingStones = 233;

bool IsSpareSkillBook(const ItemPtr& stack) { return !stack->lockItem && Has(kSkillBookTypes, stack->madeType); }

// A hundredth of the stack's value: three books without a row come to 500 * 3 * 0.01 = 15 tickets.
int TicketsFor(const Item& books) {
  const auto* row = FindIf(kPriceShares, [&](const PriceShare& one) { return one.bookLevel == ToInt(books.level); });
  return ToInt((row ? row->share * books.yBprice : kOrdinaryBookValue) * books.count * 0.01f);
}

// An empty result lets the books go. It has to run before the search in kRareBooks, because
// "·真·天罚" also contains "·天罚" and would otherwise match that row.
std::string WhyNotRecycled(const ItemPtr& books) {
  if (!books || books->lockItem) return "没有可以回收的技能书";
  if (Contains(books->nickName, "·真·天罚") || Contains(books->nickName, "不死")) return "该技能书不能回收";
  return Contains(books->nickName, "仙法") ? "仙法技能书不能回收" : "";
}

bool RecycleBooks(const std::string& name) {
  const ItemPtr books = Bag().FindItem(name);
  if (const std::string refusal = WhyNotRecycled(books); !refusal.empty()) {
    ShowRollTip(refusal);
    return false;
  }
  const RareBook* rare = FindIf(kRareBooks, [&](const RareBook& one) { return Contains(name, one.namePart); });
  const ItemPtr item = NewItemById(rare ? kPageId : kTicketId);
  const Goods refund(item ? item->nickName : "", rare ? rare->pages : TicketsFor(*books));
  // The whole stack is handed over in one trade, so a failure leaves all the books in the bag.
  if (!TradeOrTell({.pay = {{name, ToLong(books->count)}}, .get = {refund}})) return false;
  ShowRollTip("回收成功，获得" + ColoredGoods(refund));
  return true;
}

void SellStones(std::string_view name, int64_t count, float gold, int reason) {
  if (!TradeOrTell({.pay = {{name, count}}, .get = {{Currency::Gold, gold}}, .reason = reason})) return;
  ShowRollTip(Cat("回收", count, "个", name, "，获得金币*", ConvertNum2(gold)));
}

// Glowing stones are reached only after the rubble has passed its own tests; alone they are not
// bought.
bool RecycleStones() {
  const ItemPtr rubble = Bag().FindItem(kRubble);
  if (!rubble || rubble->count < kRubbleLot) {
    ShowTip("背包拥有10000个碎石头才可以回收");
    return false;
  }
  if (rubble->lockItem) return false;
  const float level = CurrentBasePlayer().level;
  // Integer division keeps whole lots: 25,000 become 20,000 and the other 5,000 stay in the bag.
  const int count = ToInt(rubble->count) / kRubbleLot * kRubbleLot;
  // At level 100, 20,000 pieces bring 100 * 20,000 * 2.33 = 4,660,000 gold. A glowing stone is
  // worth a million times a piece of rubble.
  SellStones(kRubble, count, level * static_cast<float>(count) * 2.33f, 145);

  const ItemPtr glowing = Bag().FindItem(kGlowingStone);
  if (level > kLastLevelWithoutGlowingStones && glowing && !glowing->lockItem) {
    SellStones(kGlowingStone, ToLong(glowing->count), glowing->count * level * 2'330'000.f, 146);
  }
  return true;
}

// A refusal leaves the entry in place, so the player can try again.
void BindRecycler(const Button& entry, std::function<bool()> recycle) {
  entry.OnClick([entry, recycle] {
    if (!recycle()) return;
    entry.Hide();
    SaveGame();
  });
}

}  // namespace

void OfferSkillBookBuyer(EventTab& events) {
  // Only the first unlocked stack is offered, however many there are. The result points into the
  // bag's list, which is why the handler below keeps a copy of the name instead.
  const ItemPtr* books = FindIf(Bag().itemList, IsSpareSkillBook);
  const Button entry = events.Entry("RecoverySkill");
  entry.SetActive(books != nullptr);
  if (!books) return;
  events.offered = true;
  entry.text("Hint").Set(GetQualityColor(**books));
  BindRecycler(entry, [name = (*books)->nickName] { return RecycleBooks(name); });
}

void OfferStoneBuyer(EventTab& events) {
  const ItemPtr rubble = Bag().FindItem(kRubble);
  // Added to the flag, so that what earlier offers found isn't lost.
  events.offered |= rubble && rubble->count > 1 && !rubble->lockItem;
  events.Entry("StoneMan").SetActive(rubble && rubble->count > kRubbleLot);
  BindRecycler(events.Entry("StoneMan"), RecycleStones);
}

}  // namespace biluo
