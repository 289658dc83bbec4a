/*
 * Prices and opens the slots of the three material collections and of the spirit infusion, and
 * words their questions and totals. Both openings run alike: check the slot, check the means, then
 * pay, mark the slot in player.xo, save and tell the player. A refusal returns false before
 * anything is paid or marked. The panels rely on that result to decide whether to redraw.
 */
#include "game/side/collections.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/core/collection_bonus.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr char kShortOfMaterial[] = "材料不足，可在仙界副本或者仙界商店获取";
constexpr float kInfusionBase = 500, kInfusionExponentStep = 0.028f;
constexpr float kFirstInfusionLevel = 299, kInfusionLevelStep = 50;
constexpr int kInfusionBonusPercent = 3;

// Turns a multiplier into its gain: 1.06 reads as "6".
std::string Percent(float factor) { return Fixed(factor * 100 - 100, 0); }

}  // namespace

const ItemCollection kRelics{"Sacraments", "圣器碎片", 500, 50, 2, "每个圣器可为角色带来2%攻击加成", "开启", "圣器"};
const ItemCollection kHolyAttire{"HolyAttire", "圣装碎片", 500, 130, 2, "每个圣装可为角色带来2%生命和防御加成",
                                 "开启",       "圣装"};
const ItemCollection kWarSouls{"FireInfinite", "燚焱炎火", 1000, 250, 5, "每个武魂可为角色带来5%最终攻防血加成",
                               "收服",         "武魂"};

// Compares addresses, not contents, and whatever is neither of the first two counts as the war
// souls. The span points into `owned`, so writing through it changes the record.
std::span<int> SlotsOf(const ItemCollection& collection, XianJieAtt& owned) {
  if (&collection == &kRelics) return owned.sacraments2;
  if (&collection == &kHolyAttire) return owned.holyatt2;
  return owned.fireInfinite;
}

// Slots count from 0: slot 3 of the holy attire costs 500 + 130 * 3 = 890.
int SlotPrice(const ItemCollection& collection, int slot) {
  return collection.firstPrice + collection.priceStep * slot;
}

std::string CollectionSummary(const ItemCollection& collection, const XianJieAtt& owned) {
  if (&collection == &kRelics) return Cat("当前圣器总加成：攻击+", Percent(GetSacraments(owned)), "%");
  if (&collection == &kHolyAttire) {
    const std::string bonus = Percent(GetHolyAtt(owned));
    return Cat("当前圣装总加成：防御+", bonus, "%，生命+", bonus, "%");
  }
  const std::string bonus = Percent(GetFireInfinite(owned));
  return Cat("当前武魂总加成：防御+", bonus, "%，生命+", bonus, "%，攻击+", bonus, "%");
}

std::string OpeningQuestion(const ItemCollection& collection, int slot) {
  return Cat("是否消耗", SlotPrice(collection, slot), "个 <color=red>", collection.material, "</color> ",
             collection.opened, "第", slot + 1, "个", collection.kind, "，", collection.question);
}

// Holding exactly the price is not enough: the stack must be larger.
bool OpenCollectionSlot(BasePlayer& player, const ItemCollection& collection, int slot) {
  const std::span<int> slots = SlotsOf(collection, player.xo);
  // The bounds come first, since the last test indexes the slots. An open slot is refused without
  // a tip.
  if (slot < 0 || slot >= static_cast<int>(slots.size()) || slots[slot] != 0) return false;
  const int price = SlotPrice(collection, slot);
  const Trade trade{.pay = {{collection.material, price}}};
  if (Bag().Count(collection.material) <= price || Bag().Check(trade)) {
    ShowTipALL(kShortOfMaterial);
    return false;
  }
  // Applied after Check has found no objection, and before the slot is marked, so that the save
  // holds both the payment and the slot.
  Bag().Apply(trade);
  slots[slot] = XianJieAtt::kOwned;
  SaveGame(SaveReason::kCloudCopy);
  ShowTipALL(Cat("恭喜你", collection.opened, "了第", slot + 1, "个", collection.kind));
  return true;
}

// The price grows as a power, cut to a whole number: slot 0 costs 500, slot 1 costs 595 (500 to
// the power 1.028), and slot 25 has the exponent 1.7.
int InfusionPrice(int slot) {
  const float exponent = 1 + kInfusionExponentStep * static_cast<float>(slot);
  return ToInt(std::trunc(std::pow(kInfusionBase, exponent)));
}

// Rises evenly, from 299 for slot 0 to 1549 for slot 25.
float InfusionLevel(int slot) { return kFirstInfusionLevel + kInfusionLevelStep * static_cast<float>(slot); }

bool Infuse(Player& player, int slot, std::string_view rowTitle) {
  if (slot < 0 || slot >= kInfusionSlots || player.xo.szZhuLing[slot]) return false;
  const auto set = std::span(player.equipmentlist).first(Slot::kMainCount);
  // Counts the pieces that are good enough, not just whether all are, because the tip shows the
  // count out of 8.
  const auto ready =
      std::ranges::count_if(set, [&](const Equipment& piece) { return piece.level >= InfusionLevel(slot); });
  const int price = InfusionPrice(slot);
  // The stones held must exceed the price; holding exactly the price is refused.
  if (ready < Slot::kMainCount || price >= player.lingshi) {
    ShowTipALL(Cat(rowTitle, "神装需要集齐<color=red>", ready,
                   "/8</color>件对应的神装才可对其注灵\n注灵需要消耗<color=red>", price, "/", player.lingshi,
                   "</color>灵石"));
    return false;
  }
  player.xo.szZhuLing[slot] = true;
  player.AddLingShi(-price);
  SaveGame(SaveReason::kCloudCopy);
  ShowTipALL(Cat("注灵成功\n灵石-", price, "\n攻防血增加", kInfusionBonusPercent, "%"));
  return true;
}

}  // namespace biluo
