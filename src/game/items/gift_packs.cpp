// The VIP, tycoon and dusk packs.
#include "engine/guard.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/cave/other.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/core/table.h"
#include "game/items/bag_page.h"
#include "game/items/detail_view.h"
#include "game/items/item_effects.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kHighestVipPack = 13;
constexpr std::string_view kNeverGrantedId = "6001362";
constexpr std::pair<int, std::string_view> kVipBonusPills[] = {{9, "化神丹"}, {11, "造化丹"}, {12, "虚灵丹"}};

// A material that is exchanged at once for the first piece of a special slot.
struct FirstPiece {
  // The exchange runs only while the player's entry for `slot` has level 1.
  std::string_view material;
  int slot;
  void (Other::*exchange)(bool);
};

constexpr FirstPiece kFirstPieces[] = {{"龙血石", Slot::Mount, &Other::Mounts_1},
                                       {"龙鳞", Slot::Fashion, &Other::FunctionCoat_1},
                                       {"绿松石", Slot::HiddenWeapon, &Other::HeadWeap_1}};

struct PackEntry {
  std::string id;
  int64_t count;
};

// Row 1 of the table holds the ids, and the rows after it the counts of each pack; both from column 2 on.
std::vector<PackEntry> VipPackEntries(int vip) {
  const Table table("Config/Card");
  // Pack 0 has its counts in row 2 and pack 13 in row 15. An id and its count share a column.
  const TableRow ids = table.Row(1), counts = table.Row(vip + 2);
  std::vector<PackEntry> entries;
  for (int column = 2; column < counts.size(); ++column) {
    // An empty or unreadable cell counts as 0, which leaves that item out of the pack.
    const int64_t count = ParseLong(counts.Text(column)).value_or(0);
    if (count > 0) entries.push_back({ids.Text(column), count});
  }
  return entries;
}

// Each entry is reckoned as one free place, even if the bag already holds a stack of it: 12
// entries with 9 free places are 3 short.
bool HasRoomForVipPack(int vip) {
  const int missing = SizeOf(VipPackEntries(vip)) - Bag().FreePlaces();
  return RequireQuietly(missing <= 0, Cat("使用该该礼包还需要", missing, "个空间"));
}

void ExchangeForFirstPiece(const Item& material) {
  for (const FirstPiece& piece : kFirstPieces) {
    const bool due = material.nickName == piece.material && CurrentBasePlayer().equipmentlist[piece.slot].level == 1;
    if (due) (Other::instance->*piece.exchange)(false);
  }
}

void OpenVIPGift(int vip) {
  for (const auto& [id, count] : VipPackEntries(vip)) {
    const ItemPtr item = NewItemById(id);
    // An unknown id, the excluded one or a refusal by the bag skips just this entry, without a tip
    // or an exchange. The null test must come first, since the others use the item.
    if (!item || item->id == kNeverGrantedId || !Bag().Give({item, count})) continue;
    ExchangeForFirstPiece(*item);
    ShowRollTip(Cat("打开", vip, "VIP礼包,获得 ", GetQualityColor(*item), "*", count));
  }
  // These come on top of the table's entries, one pill for each matching level.
  for (const auto& [level, pill] : kVipBonusPills) {
    if (level == vip) Bag().Give({NewItem(pill), 1});
  }
}

// The counts are for one pack; OpenShenHao multiplies them by the number opened.
constexpr std::pair<std::string_view, int> kTycoonContents[] = {
    {"BOSS刷新卡", 8}, {"副本重置卡", 4}, {"秘境刷新卡", 3}, {"青龙宝珠", 210}, {"朱雀宝珠", 210},
    {"白虎宝珠", 210}, {"玄武宝珠", 210}, {"龙鳞", 160},     {"龙血石", 135},   {"空冥石", 90}};

// Grants one line of the tycoon packs' contents.
void ClearCopy(std::string_view name, int64_t count) {
  const ItemPtr item = NewItem(name);
  if (Bag().Give({item, count})) ShowRollTip(Cat("打开神壕礼包,获得 ", GetQualityColor(*item), "*", count));
}

// From level 1 on. A pack is lucky when its number, drawn from 1 to 999, is below `luckyBelow`.
struct DuskPack {
  // `prizes` is what an ordinary pack gives; a lucky one takes its number from kLuckyPrizeCounts
  // instead.
  int luckyBelow, prizes;
};

// The first row is level 1, so lookups use level - 1. A luck number of 25 is lucky from level 3
// on, where the limit is 30, but not at level 2, where it is 20.
constexpr DuskPack kDuskPacks[] = {{10, 1}, {20, 1}, {30, 1}, {50, 1}, {70, 1}, {90, 1}, {120, 2}, {150, 2}, {200, 2}};
constexpr int kLuckDrawnAhead = 20;
constexpr std::string_view kDuskPearls[] = {"青龙宝珠", "白虎宝珠", "朱雀宝珠", "玄武宝珠"};
constexpr int kPearlsInDuskPack = 233;

// In these two tables a roll from 0 to 99 takes the first row that it is below.
struct LuckyPrizeCount {
  int below, prizes;
};

// Rolls 0 to 4 give five prizes, 5 to 14 four, 15 to 44 three, and the rest two.
constexpr LuckyPrizeCount kLuckyPrizeCounts[] = {{5, 5}, {15, 4}, {45, 3}, {100, 2}};

struct DuskPrize {
  int below;
  std::string_view name;
  int count;
};

// The gap to the row before is the chance in percent: 68 to 76 is 9 percent for the fifth row, and
// a roll of 70 lands there.
constexpr DuskPrize kDuskPrizes[] = {{15, "七级の原石", 1}, {30, "八级の原石", 1}, {50, "九级の原石", 1},
                                     {68, "副本重置卡", 3}, {77, "BOSS刷新卡", 3}, {86, "秘境刷新卡", 3},
                                     {95, "青椒肉丝", 10},  {100, kTycoonPack, 1}};

// The result of the search is used unchecked, so a table's last row must have `below` at 100 or
// more, and the rows must rise.
const auto& Roll(const auto& table) {
  const int roll = RandomInt(0, 99);
  return *FindIf(table, [&](const auto& row) { return roll < row.below; });
}

// By the number of prizes, from 1 on.
struct DuskHonour {
  int title;
  std::string_view header;
};

// Looked up with prizes - 1, so it needs a row for each number up to the highest in
// kLuckyPrizeCounts, which is 5.
constexpr DuskHonour kDuskHonours[] = {{9, "<size=43><color=orange>黄昏讨伐者</color></size>\n"},
                                       {1, "<size=36><color=orange>运气太好了，居然获得了特殊奖励！</color></size>\n"},
                                       {2, "<size=80><color=white>欧皇？？？</color></size>\n"},
                                       {3, "<size=43><color=red>吾乃豹子头零充是也！</color></size>\n"},
                                       {4, "<size=43><color=red>朕想要的从来就没有得不到的！</color></size>\n"}};

// Luck is drawn ahead and saved, so that loading a save again cannot change it.
int TakeLuck(std::vector<int>& queue) {
  // Refilled only when empty: 20 packs use up one batch, in the order drawn, whatever their
  // levels.
  if (queue.empty()) std::generate_n(std::back_inserter(queue), kLuckDrawnAhead, [] { return RandomInt(1, 999); });
  const int luck = queue.front();
  queue.erase(queue.begin());
  return luck;
}

// The prizes are drawn only on opening, so this asks for room for the pearls and one of each
// possible prize.
bool HasRoomForDuskPack(ItemUse&) {
  std::vector<Goods> possible;
  for (const std::string_view pearl : kDuskPearls) possible.emplace_back(pearl, kPearlsInDuskPack);
  for (const DuskPrize& prize : kDuskPrizes) possible.emplace_back(prize.name, prize.count);
  return CanReceive(possible);
}

void OpenDusk(int level) {
  BasePlayer& player = CurrentBasePlayer();
  // The level must be from 1 to 9; AddGiftPackEffects registers no others.
  const DuskPack& pack = kDuskPacks[level - 1];
  // Takes a luck number for every pack, lucky or not, so the queue moves on by one each time.
  const int prizes = TakeLuck(player.mo.uhhL) < pack.luckyBelow ? Roll(kLuckyPrizeCounts).prizes : pack.prizes;
  player.log.dusk = SaturatingAdd(player.log.dusk, prizes);
  player.log.du = SaturatingAdd(player.log.du, 1);

  // Puts the goods into the bag and returns the line that tells of it, for the pearls' tips and
  // the prizes' report alike.
  const auto grant = [level](std::string_view verb, std::string_view name, int count) {
    const ItemPtr item = NewItem(name);
    Bag().Give({item, count});
    return Cat("开启", level, "级黄昏礼包", verb, GetQualityColor(*item), "*", count);
  };
  for (const std::string_view pearl : kDuskPearls) ShowRollTip(grant("得到", pearl, kPearlsInDuskPack));

  const DuskHonour& honour = kDuskHonours[prizes - 1];
  std::string report(honour.header);
  // Each prize is drawn on its own, so the same one can come up more than once.
  for (int drawn = 0; drawn < prizes; ++drawn) {
    const DuskPrize& prize = Roll(kDuskPrizes);
    report += "\n" + grant("额外获得", prize.name, prize.count);
  }
  player.titles.push_back(honour.title);

  // Shown even in a muted batch, which stays unmuted for the packs after it.
  ActiveMessageHost()->noshowtip = false;
  ShowTipALL(report).KeepOpenOnTap();
  ShowRollTip("获得了新的称号");
}

}  // namespace

// The effects run long after these loops have ended, so the lambdas must capture `vip` and `level`
// by value.
void AddGiftPackEffects(ItemEffects& effects) {
  for (int vip = 0; vip <= kHighestVipPack; ++vip) {
    // The later packs of one use find their stacks made.
    effects.Add(vip == 0 ? "首充礼包" : Cat("VIP", vip, "礼包"),
                {.allowed = [vip](ItemUse& use) { return use.used > 0 || HasRoomForVipPack(vip); },
                 .apply = [vip](ItemUse&) { OpenVIPGift(vip); }});
  }
  for (int level = 1; level <= SizeOf(kDuskPacks); ++level) {
    effects.Add(Cat(level, "级黄昏礼包"),
                {.allowed = HasRoomForDuskPack, .apply = [level](ItemUse&) { OpenDusk(level); }});
  }
}

void Knapsack::OpenShenHao(int state) {
  if (!FindItem(kTycoonPack)) return ShowRollTip("神豪礼包数量不足1");
  const int64_t held = Count(kTycoonPack);
  // State 1 opens the number typed, at most as many as are held: 8 typed with 5 held opens 5.
  // Other states open them all. Without a valid number the count is 0, and the check below stops.
  const int64_t packs = state == 1 ? std::min<int64_t>(DetailViewCount(), held) : held;
  if (packs < 1) return ShowRollTip("神豪礼包数量不足2");

  std::vector<Goods> contents;
  for (const auto& [name, count] : kTycoonContents) {
    // Multiplied as a double, so that a huge number of packs cannot overflow a whole-number
    // product.
    contents.emplace_back(name, ToLong(static_cast<double>(packs) * count));
  }
  // Room is checked before the packs are taken, so a full bag costs none, and the contents are
  // handed out only once the packs are gone.
  if (!CanReceive(contents) || !Take(kTycoonPack, packs)) return;
  for (const Goods& goods : contents) ClearCopy(goods.name, ToLong(goods.amount));
  ShowRollTip(Cat("消耗了 ", packs, " 个神壕礼包"));
  // Saved after both sides of the trade, so that the save holds the packs' loss together with
  // their contents.
  SaveGame();
  BagView().Redraw();
}

}  // namespace biluo
