/*
 * Sells god equipment tier by tier. OpenGodTier picks the tier that the worn set has earned,
 * GodCandidate builds the piece to show for a slot, and AskToExchangeGodPiece refuses duplicates
 * and asks for confirmation before Exchange pays. The new piece either takes over the worn one
 * through SucceedGodPiece or goes to the bag. Tiers are handed round by reference into kTiers,
 * which lasts as long as the program, so a confirmation dialog may hold one.
 */
#include "game/cave/god_equipment.h"

#include <span>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/making.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// Rows must rise by pieceLevel, since EarnedTier takes the row after the one whose pieceLevel
// matches. The last costs 100 * 8 = 800 玄星石 and 20 * 8 = 160 极冰石胆.
constexpr GodTier kTiers[] = {{320, 105, 1}, {330, 155, 2}, {340, 205, 4}, {350, 255, 8}};
constexpr float kOpeningLevel = 105;
constexpr float kLastLevelWithoutSetRule = 120;
constexpr float kLastLevelUpgradedHere = 250;
constexpr int kSlotWordLength = 3;  // the end of a name, which is the same in every tier

// True when a god piece above level 120 is worn while the number of god pieces in the whole list
// differs from the main slot count. A first-tier piece, at 105, never triggers it.
bool BreaksSetRule(const Player& player) {
  const auto advanced = [](const Equipment& piece) { return piece.IsGod() && piece.level > kLastLevelWithoutSetRule; };
  return std::ranges::any_of(player.equipmentlist, advanced) &&
         std::ranges::count_if(player.equipmentlist, &Equipment::IsGod) != Slot::kMainCount;
}

// The weakest piece decides: a full god set whose lowest level is 155 earns the 205 tier. An
// incomplete set, or a lowest level that matches none of the first three rows, earns the first
// tier.
const GodTier& EarnedTier(const Player& player) {
  const auto pieces = std::span(player.equipmentlist).first(Slot::kMainCount);
  if (!std::ranges::all_of(pieces, &Equipment::IsGod)) return kTiers[0];
  const int lowest = ToInt(std::ranges::min_element(pieces, {}, &Equipment::level)->level);
  for (int tier = 1; tier < SizeOf(kTiers); ++tier) {
    if (kTiers[tier - 1].pieceLevel == lowest) return kTiers[tier];
  }
  return kTiers[0];
}

// Returns the refusal, or an empty string when the exchange may go on. An exact match in the bag
// would also pass the slot word test, so it has to be tested first to get its own message.
std::string WhyDuplicate(const Equipment& candidate) {
  const std::string& name = candidate.nickName;
  const std::string slotWord = Substring(name, std::max(Length(name) - kSlotWordLength, 0));
  if (CurrentPlayer().equipmentlist[candidate.slot()].nickName == name) return "不能重复兑换1\n已经有相同的装备在身上";
  if (FindIf(Bag().equipmentList, [&](const EquipmentPtr& held) { return held->nickName == name; })) {
    return "不能重复兑换2\n已经有相同的装备在背包";
  }
  if (FindIf(Bag().equipmentList, [&](const EquipmentPtr& held) { return Contains(held->nickName, slotWord); })) {
    return "不能重复兑换3\n已经有同类型的装备在背包或者身上";
  }
  return "";
}

void Exchange(const GodTier& tier, Equipment piece) {
  const Trade cost = CostOf(tier);
  const std::string name = GetQualityColor(piece);
  if (Bag().Check(cost)) {
    ShowTip(Cat("兑换", name, "需要\n玄星石*", cost.pay[0].amount, "\n极冰石胆*", cost.pay[1].amount));
    SaveGame();
    return;
  }
  // An ordinary worn piece is left alone and the new one goes to the bag; an empty slot or a god
  // piece is replaced on the spot.
  Equipment& worn = CurrentPlayer().equipmentlist[piece.slot()];
  const bool toBag = worn.use && !worn.IsGod();
  // Room is checked before the cost is applied, so a full bag costs nothing.
  if (toBag && !RequireRoomForPiece()) return;

  Bag().Apply(cost);
  piece.lockItem = true;
  if (toBag) {
    Bag().AddEquipment(std::make_shared<Equipment>(std::move(piece)), true);
  } else {
    SucceedGodPiece(worn, std::move(piece));
  }
  for (const Goods& goods : cost.pay) ShowRollTip("消耗" + ColoredGoods(goods));
  ShowRollTip("兑换成功");
  ShowRollTip("得到" + name);
  SaveGame();
}

}  // namespace

// The inherited values must be copied before the assignment overwrites the worn piece.
// IntensifyFinish comes last, when the slot already holds the heir with its strengthening level.
void SucceedGodPiece(Equipment& worn, Equipment heir) {
  heir.organ = worn.organ;
  heir.intensifyLV = worn.intensifyLV;
  heir.inscription = worn.inscription;
  heir.suit = worn.suit;
  heir.ad = worn.ad;
  heir.use = true;
  worn = std::move(heir);
  worn.IntensifyFinish();
}

const GodTier* OpenGodTier() {
  const Player& player = CurrentPlayer();
  const GodTier& tier = EarnedTier(player);
  // With an articlemaxlv of 20, the 155 tier opens at level 135.
  const int levelNeeded = tier.pieceLevel - player.articlemaxlv;
  if (BreaksSetRule(player)) {
    ShowTip("需要穿戴一套神装才可以升级更高级的神装");
  } else if (player.level < kOpeningLevel) {
    ShowRollTip("角色105级开放兑换神装");
  } else if (RequireRoomForPiece()) {
    if (player.level >= static_cast<float>(levelNeeded)) return &tier;
    ShowRollTip(Cat("角色", levelNeeded, "级开放神装升级"));
  }
  return nullptr;
}

Trade CostOf(const GodTier& tier) {
  return {.pay = {{"玄星石", 100 * tier.costFactor}, {"极冰石胆", 20 * tier.costFactor}}};
}

Equipment GodCandidate(const GodTier& tier, int slot) {
  Equipment piece;
  piece.CreatEquipment(slot, tier.tableLevel, "碧落银鲸", tier.pieceLevel, true);
  return piece;
}

// Of the tiers' levels only 255, the last, lies above the limit of 250.
bool IsBeyondTheCave(const Equipment& worn) { return worn.IsGod() && worn.level > kLastLevelUpgradedHere; }

void AskToExchangeGodPiece(const GodTier& tier, const Equipment& candidate) {
  if (const std::string refusal = WhyDuplicate(candidate); !refusal.empty()) {
    ShowTip(refusal);
    return;
  }
  ShowConfirm(Cat("是否要兑换", GetQualityColor(candidate), "\n兑换之后强化、宝石、刻铭、神佑和套装会100%继承"),
              [&tier, candidate] { Exchange(tier, candidate); });
}

}  // namespace biluo
