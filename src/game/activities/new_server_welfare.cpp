/*
 * Decides which welfare gifts a player may take, by level, server area, age of the save and gifts
 * already taken. The checks change nothing: each returns either a refusal or a gift with its key,
 * its trade and the tip to show. TakeGift then carries out the trade and records the key, which
 * makes later checks refuse the same gift.
 */
#include "game/activities/new_server_welfare.h"

#include <array>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kAllGifts = 0, kExchangeSetOnly = 1, kNoGifts = 2;
constexpr float kHighestWelfareLevel = 350;
constexpr float kExchangeSetLevel = 105;
constexpr std::array kUpgradeLevels = {150, 155, 160, 165, 170, 175, 180, 185};
// Gifts of older seasons that only saves from before August 2019 could have had open.
constexpr std::array kOldSeasonLevels = {255, 239, 209};
constexpr char kCompensationKey[] = "256", kCompensationItem[] = "6001496";
constexpr float kCompensationLevel = 190;
constexpr int kMostEntitlements = 3, kFullCompensation = 4, kLeastCompensation = 2;
constexpr float kHighestCountedExchangeLevel = 150, kHighestCountedUpgradeLevel = 200;

struct StarterGift {
  std::string_view key, item;
  float belowLevel;
  std::string_view refusal;
};
constexpr std::array<StarterGift, 2> kStarterGifts = {
    {{"59", "筑基丹", 60, "不满足领取条件。所有区服小于60级可领取筑基丹一枚"},
     {"89", "昊元丹", 90, "不满足领取条件。所有区服小于90级可领取昊元丹一枚"}}};

// The list holds the keys of gifts already taken. Keys are plain texts, mostly the gift's level,
// so changing one would let players take that gift again.
bool Taken(const BasePlayer& player, std::string_view key) { return Has(player.lr, key); }

Refusal Said(std::string text) { return Refusal{.text = std::move(text)}; }

// The gift, unless the bag refuses what it grants.
std::variant<Refusal, WelfareGift> Offered(std::string key, Trade grant, std::string tip) {
  // Only asks whether the trade would fit. The goods change hands later, in TakeGift.
  if (auto refusal = Bag().Check(grant)) return Said(std::move(refusal->text));
  return WelfareGift{.key = std::move(key), .grant = std::move(grant), .tip = std::move(tip)};
}

bool InRange(float level, float lowest, float highest) { return level >= lowest && level <= highest; }

}  // namespace

int WelfareSwitchOf(const std::optional<std::string>& activitySection) {
  if (!activitySection) return kNoGifts;
  // The larger offer is looked for first, so a section that names both numbers opens all gifts. A
  // missing section, or one with neither number, opens none.
  if (Contains(*activitySection, "155")) return kAllGifts;
  if (Contains(*activitySection, "105")) return kExchangeSetOnly;
  return kNoGifts;
}

std::variant<Refusal, WelfareGift> CheckStarterGift(const BasePlayer& player, const std::string& key) {
  const StarterGift* gift = FindIf(kStarterGifts, [&](const StarterGift& entry) { return entry.key == key; });
  // An unknown key is refused without a text, unlike the refusals that tell the player a reason.
  if (!gift) return Refusal{};
  // The limit itself is already too high: the gift with key 59 can be taken below level 60, but
  // not at 60. These gifts do not depend on the welfare switch.
  if (Taken(player, key) || !(player.level < gift->belowLevel)) return Said(std::string(gift->refusal));
  return Offered(
      key, {.get = {{gift->item, 1}}},
      Cat("得到", ColoredName(gift->item),
          "*1\n碧落星澜五周年，59级送筑基丹，89级送昊元丹，助力直升119级！\n每升5级送神行散*5，光速打怪，悠闲收菜"));
}

std::variant<Refusal, WelfareGift> CheckExchangeSet(const BasePlayer& player, int welfareSwitch) {
  // Either open setting of the switch will do here, whereas the upgrade gifts need the full one.
  // Levels 105 and 350 both still qualify.
  if (Taken(player, "105") || welfareSwitch == kNoGifts ||
      !InRange(player.level, kExchangeSetLevel, kHighestWelfareLevel)) {
    return Said("不满足领取条件。\n新区福利，开区前90天可领取一套105神装兑换材料");
  }
  return Offered(
      "105", {.get = {{"玄星石", 800}, {"极冰石胆", 160}}},
      Cat("得到", ColoredName("玄星石"), "*800\n得到", ColoredName("极冰石胆"), "*160\n新区福利，开局送一套105神装"));
}

// The gift's level is both its key and the lowest level for it, so each can be taken once. A
// player of level 170 can take those of 150 to 170, but not yet that of 175.
std::variant<Refusal, WelfareGift> CheckUpgradeGift(const BasePlayer& player, int giftLevel, int welfareSwitch) {
  const std::string key = Cat(giftLevel);
  if (Taken(player, key) || welfareSwitch != kAllGifts ||
      !InRange(player.level, static_cast<float>(giftLevel), kHighestWelfareLevel)) {
    return Said("不满足领取条件。\n新区福利，开区前90天可领取一件105升155神装升级材料");
  }
  return Offered(key, {.get = {{"玄星石", 200}, {"极冰石胆", 40}}},
                 Cat("获得", ColoredName("玄星石"), "*200\n获得", ColoredName("极冰石胆"), "*40"));
}

// Counts the welfare gifts the player still qualifies for and gives fewer items the more there
// are. None gives 4 items, one gives 3, two or three give 2, and more than three are refused, as
// is a level below 190 or a compensation already taken. The level limits used for counting are
// narrower than those of the gifts themselves.
std::variant<Refusal, WelfareGift> CheckCompensation(const BasePlayer& player, int area, int newestArea) {
  const float level = player.level;
  int entitlements = 0;
  for (const StarterGift& gift : kStarterGifts) {
    if (!Taken(player, gift.key) && level < gift.belowLevel) ++entitlements;
  }
  if (!Taken(player, "105") && area < newestArea && InRange(level, kExchangeSetLevel, kHighestCountedExchangeLevel)) {
    ++entitlements;
  }
  for (const int giftLevel : kUpgradeLevels) {
    // The area must be at least two behind the newest: if that is 10, area 8 counts and area 9
    // does not.
    if (!Taken(player, Cat(giftLevel)) && area < newestArea - 1 &&
        InRange(level, static_cast<float>(giftLevel), kHighestCountedUpgradeLevel)) {
      ++entitlements;
    }
  }
  const auto created = player.CreatedAt();
  // A save without a creation date is not treated as old, so the old season gifts add nothing for
  // it.
  const bool oldSave = created && *created < DateTime(2019, 8, 1);
  for (const int giftLevel : kOldSeasonLevels) {
    if (!Taken(player, Cat(giftLevel)) && level >= static_cast<float>(giftLevel) && area < newestArea && oldSave) {
      ++entitlements;
    }
  }
  if (entitlements > kMostEntitlements || Taken(player, kCompensationKey) || level < kCompensationLevel) {
    return Said("不满足领取条件。\n对于以上萌新政策享受不足3个并且大于190级的玩家才可以领取");
  }

  // With three entitlements the difference would be 1, so the lower bound lifts it to 2.
  const int count = std::max(kFullCompensation - entitlements, kLeastCompensation);
  const ItemPtr item = NewItemById(kCompensationItem);
  // The trade needs the item's name, so an id that yields no item ends in a refusal without a
  // text.
  if (!item) return Refusal{};
  return Offered(kCompensationKey, {.get = {{item->nickName, count}}},
                 Cat("对于以上萌新政策享受不足3个的玩家补偿如下\n得到", GetQualityColor(*item), "*", count));
}

// Nothing is checked again here, so the gift must come straight from one of the checks, with the
// bag and the record unchanged since then.
void TakeGift(BasePlayer& player, const WelfareGift& gift) {
  Bag().Apply(gift.grant);
  player.lr.push_back(gift.key);
}

}  // namespace biluo
