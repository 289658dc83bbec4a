// What reaching a level brings.
#include "game/progression/level_rewards.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/grant.h"
#include "game/core/item_factory.h"
#include "game/core/level_caps.h"
#include "game/core/level_up.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/core/starter_gems.h"
#include "game/items/knapsack.h"
#include "game/items/special_slots.h"
#include "game/progression/attributes.h"
#include "game/progression/sect_choice.h"
#include "game/progression/tutorial_tips.h"

namespace biluo {
namespace {

// Both ends are inclusive, so {25, 26} pays at level 25 and again at 26.
struct LevelGift {
  int from, to;
  std::string_view item;
  float count;
};

constexpr std::string_view kTicket = "10000元宝";

// A level receives every row that holds it, in this order.
// clang-format off
constexpr LevelGift kLevelGifts[] = {
    {15, 15, "面包", 1}, {15, 15, "汉堡", 1}, {15, 15, "炒面", 1},
    {20, 20, "面包", 1}, {20, 20, "汉堡", 1}, {20, 20, "炒面", 1},
    {23, 23, "5000元宝", 1},
    {25, 25, "牛排", 1}, {25, 25, "烧鸡", 1}, {25, 26, "煎饼", 1},
    {27, 27, "汉堡", 1},
    {28, 28, "咖喱饭", 1},
    {29, 29, "牛排", 1}, {31, 31, "牛排", 1}, {32, 32, "牛排", 2}, {33, 33, "牛排", 3}, {34, 34, "牛排", 4},
    {36, 36, "防爆符", 1},
    {37, 37, "卷轴·强化10", 1},
    {38, 38, "七级体力宝石", 1},
    {39, 39, kTicket, 1}, {42, 42, kTicket, 2}, {45, 45, kTicket, 3}, {58, 58, kTicket, 4}, {80, 80, kTicket, 5},
    {40, 40, "蛋炒饭", 3},
    {41, 41, "卷轴·强化12", 1},
    {44, 44, "青椒肉丝", 1}, {46, 46, "青椒肉丝", 2}, {48, 48, "青椒肉丝", 3}, {50, 50, "青椒肉丝", 4},
    {55, 55, "重铸石", 5},
    {63, 63, "空冥石", 1},
    {64, 64, "绿松石", 20},
    {65, 65, "碎石头", 10'000}, {66, 66, "碎石头", 20'000}, {67, 67, "碎石头", 30'000}, {68, 68, "碎石头", 40'000},
    {71, 71, "鱼香肉丝", 1}, {73, 73, "鱼香肉丝", 1}, {75, 75, "鱼香肉丝", 1}, {77, 77, "鱼香肉丝", 1},
    {79, 79, "鱼香肉丝", 1}, {81, 81, "鱼香肉丝", 1}, {83, 85, "鱼香肉丝", 1},
    {86, 86, "副本重置卡", 1},
    {87, 88, "极冰石胆", 1},
    {90, 90, "棉布3级", 300}, {95, 95, "棉布4级", 400}, {100, 100, "棉布5级", 500},
    {91, 94, kTicket, 3}, {96, 99, kTicket, 3},
    {101, 104, kTicket, 5}, {106, 109, kTicket, 5}, {111, 114, kTicket, 5}, {116, 118, kTicket, 5},
    {105, 105, "八级体力宝石", 3},
    {110, 110, "门派转换令", 1},
    {115, 115, "九级体力宝石", 1}, {125, 125, "九级体力宝石", 2}, {131, 131, "九级体力宝石", 3},
    {137, 137, "九级体力宝石", 4}, {143, 143, "九级体力宝石", 5},
    {120, 124, kTicket, 6}, {132, 136, kTicket, 7}, {144, 148, kTicket, 9},
    {126, 126, "碎石头", 100'000}, {127, 127, "碎石头", 110'000}, {128, 128, "碎石头", 120'000},
    {129, 129, "碎石头", 130'000}, {130, 130, "碎石头", 140'000},
    {138, 138, "碎石头", 150'000}, {139, 139, "碎石头", 160'000}, {140, 140, "碎石头", 170'000},
    {141, 141, "碎石头", 180'000}, {142, 142, "碎石头", 190'000},
    {150, 249, kTicket, 20}, {250, 250, "技能·驾轻就熟", 1}, {251, 254, kTicket, 20}, {256, 400, kTicket, 50}};
// clang-format on

// Given without a word, after the level's tip.
constexpr LevelGift kLevelFoods[] = {
    {22, 80, "咖喱饭", 1}, {81, 150, "青椒肉丝", 1}, {151, Player::maxLV(), "鱼香肉丝", 1}};

// These replace the line of the level's gift.
constexpr std::pair<int, std::string_view> kLevelTips[] = {
    {30, "宝石镶嵌功能已经开启\n村长赠送给你一套五级宝石\n快点开洞府》修复》我的宝石查看吧"},
    {35, "签到功能已经开启\n每天坚持签到可以获得额外奖励"},
    {41, "强化功能已经开启\n获得【卷轴·强化12】一张"},
    {65, "秘境已经开放，快去挑战吧"}};

// Level and slot. A level may have several rows: 5 brings an amulet and a ring, 8 brings clothes
// and a necklace, while 3 and 7 bring nothing.
constexpr std::pair<int, int> kStarterPieces[] = {{1, Slot::Ring},    {2, Slot::Helmet},  {4, Slot::Shoes},
                                                  {5, Slot::Amulet},  {5, Slot::Ring},    {6, Slot::Trousers},
                                                  {8, Slot::Clothes}, {8, Slot::Necklace}};
constexpr int kStarterTableLevel = 260;
constexpr int kFirstSpecialLevel = 10;  // of the hidden weapon, the fashion and the mount

constexpr std::array kSectChoiceLevels = {10, 20, 30, 40, 50};
constexpr std::array kMountLevels = {13, 14, 16, 18};
constexpr int kFashionLevel = 10;
constexpr int kTechniqueLevel = 15;
constexpr int kGemLevel = 30;
// The gems go to players up to and including this tier; from 14 on they are not inlaid.
constexpr int kLastVipGivenGems = 13;
// Level 50 itself still saves as plain progress; 51 is the first whole level to ask for the cloud
// copy.
constexpr float kLastLevelSavedOnlyLocally = 50;
constexpr int kLevelGiftReason = 97;

void GiveGifts(Player& player, std::span<const LevelGift> gifts, int level) {
  for (const LevelGift& gift : gifts) {
    // Each grant overwrites `tip`, so of several matching rows the last one granted is the one
    // announced. At level 15 three foods are given and the third is named.
    if (level >= gift.from && level <= gift.to) GrantLevelGift(player, gift.item, gift.count);
  }
}

void GiveStarterPieces(Player& player, int level) {
  // Leaves before the hidden weapon is built, so that too happens just at the levels of the table.
  if (!FindIf(kStarterPieces, [level](const auto& row) { return row.first == level; })) return;
  BuildHiddenWeapon(player, kFirstSpecialLevel);
  player.tip = "获得新手装备";
  Knapsack& bag = Bag();
  for (const auto& [pieceLevel, slot] : kStarterPieces) {
    if (pieceLevel != level) continue;
    Equipment().Customized(slot, kStarterTableLevel, -1);
    const auto isStarter = [](const EquipmentPtr& piece) { return Contains(piece->nickName, "村里"); };
    // The piece is found by the mark in its nickname, not by its slot, so the search must follow
    // Customized. If no piece in the bag bears the mark, nothing is put on.
    if (const EquipmentPtr* piece = FindIf(bag.equipmentList, isStarter)) bag.UseEquipment(*piece, true, true);
  }
}

// The order of the steps decides the message, because they share `player.tip` and a later one
// replaces an earlier one. At 41 the gift's line gives way to the text of kLevelTips; at 30 a
// player without a sect ends with the sect line instead of the gem text. Neither holds if the
// level is a cap.
void RewardLevel(Player& player, int level) {
  if (Has(kLevelCaps, level)) {
    player.tip = "修炼已至瓶颈前往洞府可以突破";
    // At a cap nothing below runs, so a row of kLevelGifts for that level would not be paid. The
    // steps of FinishLevelUp outside this method still are.
    return;
  }
  GiveStarterPieces(player, level);
  if (level == kTechniqueLevel) {
    // Hearts are numbered from 1, hence the inclusive end.
    for (int number = 1; number <= Player::kHeartCount; ++number) player.heart(number).use = true;
  }
  GiveGifts(player, kLevelGifts, level);
  for (const auto& [tipLevel, text] : kLevelTips) {
    if (tipLevel == level) player.tip = text;
  }
  if (Has(kMountLevels, level)) {
    BuildMount(player, kFirstSpecialLevel);
    player.tip = "战力足够就可以扫荡了哦\n不过只有25级以上的地图才可以进行扫荡";
  }
  if (level == kGemLevel && player.vip <= kLastVipGivenGems) InlayStarterGems(player);
  if (Has(kSectChoiceLevels, level)) OfferSectChoice(player);
  if (level == kFashionLevel) BuildFashion(player, kFirstSpecialLevel);
}

// Experience is counted in core, which calls this on every level gained.
[[maybe_unused]] const bool kLevelUpInstalled = (SetLevelUpHandler(&FinishLevelUp), true);

}  // namespace

// The steps depend on their order. `tip` is emptied first so that no older message is shown,
// RewardLevel fills it, and it is shown before the food is granted. The stats are rebuilt after
// the artifact, the pieces and the gems are in place, and the save comes last so that it holds all
// of this.
void FinishLevelUp(Player& player) {
  const int reached = ToInt(player.level);
  std::string& tip = player.tip;
  tip.clear();
  BuildArtifact(player, false);
  RewardLevel(player, reached);
  // Stands outside RewardLevel, so cap levels receive it as well. It shows its own roll tip and
  // leaves `tip` to the level's message.
  if (reached % 5 == 0) {
    ShowRollTip(
        Cat("得到", Grant(NewItem("神行の散"), 5, -1),
            "*5\n碧落星澜五周年，59级送筑基丹，89级送昊元丹，助力直升119级！\n每升5级送神行散*5，光速打怪，悠闲收菜"));
  }
  if (!tip.empty()) ShowRollTip(tip);
  // GrantLevelGift writes `tip` here too, but the message has already been shown, and the next
  // level clears the line at its start. Level 22 is the first to get food.
  GiveGifts(player, kLevelFoods, reached);
  ShowTutorialTip(player);
  CalculateBaseAttribute(CurrentPlayer());
  RedrawTopBar(true);
  SaveGame(player.level > kLastLevelSavedOnlyLocally ? SaveReason::kCloudCopy : SaveReason::kProgress);
}

// The item is counted with the whole number from ToInt, while the message prints `amount` itself.
void GrantLevelGift(Player& player, std::string_view itemName, float amount) {
  // If the factory returns no item, nothing is granted and the earlier `tip` stays.
  if (const ItemPtr item = NewItem(itemName)) {
    player.tip = Cat("获得升级奖励：", Grant(item, ToInt(amount), kLevelGiftReason), "*", amount);
  }
}

void OfferSectChoice(Player& player) {
  if (player.art != Art::NONE) return;
  // The line is set even when no choice window exists; the check below merely keeps a null
  // instance from being called.
  player.tip = "加入门派";
  if (SectChoice::instance) SectChoice::instance->ChangeArt(0);
}

}  // namespace biluo
