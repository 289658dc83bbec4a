/*
 * Prices and carries out upgrades of two sorts. For a SpecialPiece the cost functions look at its
 * equipment slot, and the exchange or upgrade asks them again, pays through TradeOrTell and only
 * then builds the piece, so a refused payment leaves it as it was. The magic weapon lives in two
 * numbers of the player instead, stars in artifact and grades in artifact2. MagicWeaponCost names
 * an amount of pearls, and NewMethod3 takes that amount, pays it in all four kinds and turns it
 * into stars and grades.
 */
#include "game/cave/special_pieces.h"

#include <cmath>

#include "engine/strings.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"
#include "game/items/special_slots.h"

namespace biluo {
namespace {

constexpr int kFirstLevel = 10;
constexpr float limitlv = 1'999'999'990.f;  // no upgrade is offered from this level on
constexpr float kLastLevelOfRisingCost = 100;
constexpr int kFlatCost = 100;
constexpr int kMaterialsPerLevel = 10;
// Multiplies the upgrade cost of a player with cardB, and with it the levels gained, since these
// are a tenth of what was spent.
constexpr int kPrivilegedBatch = 10'000;

constexpr std::string_view kPearls[] = {"青龙宝珠", "朱雀宝珠", "白虎宝珠", "玄武宝珠"};
constexpr int kStarsPerGrade = 9;
constexpr int kFirstGradeOfFlatCost = 10;
constexpr int kPearlsPerStep = 900;
// Above the level of single upgrades nothing is offered below this count, although a step takes
// 900: 950 of each pearl are not enough.
constexpr int kFewestPearlsInBulk = 1000;

// The lowest player level that is offered an upgrade, and the grade at which upgrades end; cardB
// makes that grade ten times as high.
struct MagicWeaponLimits {
  float playerLevel;
  int grade;
};

constexpr int kVipForWiderLimits = 8;
constexpr MagicWeaponLimits kOrdinaryLimits{90, 5000}, kWiderLimits{1, 999'999};

// The scarcest pearl decides, because an upgrade takes the same number of each. The start value
// also caps the result at the largest int.
int64_t FewestPearls() {
  int64_t fewest = std::numeric_limits<int>::max();
  for (const std::string_view pearl : kPearls) fewest = std::min(fewest, Bag().Count(pearl));
  return fewest;
}

// Stars are replaced, grades are added. artifact2 and mo.fBLV get the same value in one statement
// and must stay equal; the saturating sum stops at the limit instead of wrapping.
void SetGrade(BasePlayer& player, int64_t gained, int stars) {
  player.artifact = stars;
  if (gained > 0) player.mo.fBLV = player.artifact2 = SaturatingAdd(player.artifact2, gained);
}

// Singly, the stars rest at nine before they become a grade; in bulk, the ninth star is the grade.
void RaiseMagicWeapon(BasePlayer& player, int64_t pearlsEach) {
  if (player.level <= kLastLevelOfSingleUpgrades) {
    return player.artifact >= kStarsPerGrade ? SetGrade(player, 1, 0) : SetGrade(player, 0, player.artifact + 1);
  }
  // Below grade ten the amount paid can be less than 900, which would divide to zero, so a paid
  // upgrade counts as at least one step.
  const int64_t steps = std::max<int64_t>(pearlsEach / kPearlsPerStep, 1);
  ShowRollTip(Cat("共升级", steps, "次"));
  // A weapon resting at nine stars from single upgrades counts as eight, so that one step gives it
  // a grade and no stars, as it would singly. With 4 stars and 9000 pearls of each kind, 10 steps
  // make 14 stars: one grade and 5 stars.
  const int64_t stars = std::min(player.artifact, kStarsPerGrade - 1) + steps;
  SetGrade(player, stars / kStarsPerGrade, ToInt(stars % kStarsPerGrade));
}

}  // namespace

std::optional<Goods> ExchangeCost(const SpecialPiece& kind) {
  if (CurrentBasePlayer().equipmentlist[kind.slot].use) return std::nullopt;
  return Goods(kind.firstMaterial, kind.firstPrice);
}

std::optional<Goods> UpgradeCost(const SpecialPiece& kind) {
  const Equipment& piece = CurrentBasePlayer().equipmentlist[kind.slot];
  if (!piece.use || piece.level >= limitlv) return std::nullopt;
  // The cost rises tenfold over 100 levels, from about 15 at level 10 to about 123 at level 100,
  // and is a flat 100 above that.
  const int cost = piece.level > kLastLevelOfRisingCost ? kFlatCost : ToInt(std::pow(10.f, piece.level / 100 + 1.09f));
  return Goods(kind.upgradeMaterial, CurrentBasePlayer().cardB ? cost * kPrivilegedBatch : cost);
}

bool ExchangeSpecialPiece(const SpecialPiece& kind) {
  const std::optional<Goods> cost = ExchangeCost(kind);
  if (!cost || !TradeOrTell({.pay = {*cost}})) return false;
  kind.build(CurrentBasePlayer(), kFirstLevel);
  ShowRollTip(Cat("兑换", kind.name, "成功，消耗", kind.firstPrice, "个", cost->name));
  return true;
}

bool UpgradeSpecialPiece(const SpecialPiece& kind) {
  const std::optional<Goods> cost = UpgradeCost(kind);
  if (!cost || !TradeOrTell({.pay = {*cost}})) return false;
  BasePlayer& player = CurrentBasePlayer();
  const int spent = ToInt(cost->amount);
  // Ten materials buy one level, rounded down: about 15 spent at level 10 give one level, the flat
  // 100 gives ten, and with cardB that becomes 100,000.
  kind.build(player, SaturatingAdd(ToInt(player.equipmentlist[kind.slot].level), spent / kMaterialsPerLevel));
  ShowRollTip(Cat("进阶", kind.name, "成功，消耗", spent, "个", cost->name));
  return true;
}

std::optional<int64_t> MagicWeaponCost() {
  const BasePlayer& player = CurrentBasePlayer();
  const int stars = player.artifact, grade = player.artifact2;
  const MagicWeaponLimits& limits = player.vip >= kVipForWiderLimits ? kWiderLimits : kOrdinaryLimits;
  if (player.level < limits.playerLevel) return std::nullopt;
  // Both must be at their end: at the highest grade the stars can still be filled up to nine.
  if (grade >= limits.grade * (player.cardB ? 10 : 1) && stars >= kStarsPerGrade) {
    ShowTip("法宝等级已经达到上限\n无法继续升级");
    return std::nullopt;
  }
  const int64_t held = FewestPearls();
  if (held == 0) return std::nullopt;
  // Grade 3 with 4 stars costs 270 + 40 + 10 = 320 of each pearl; from grade ten on the price
  // stays at 900.
  const int64_t single = grade < kFirstGradeOfFlatCost ? grade * 90 + stars * 10 + 10 : kPearlsPerStep;
  if (player.level <= kLastLevelOfSingleUpgrades) return single;
  if (held < kFewestPearlsInBulk) return std::nullopt;
  // One price for each full 900 held: with 2000 of the scarcest pearl at grade ten or higher, 900
  // * 2 = 1800.
  return single * (held / kPearlsPerStep);
}

bool HoldsPearls(int64_t each) { return FewestPearls() >= each; }

bool NewMethod3(int64_t pearlsEach) {
  Trade pearls;
  for (const std::string_view pearl : kPearls) pearls.pay.emplace_back(pearl, pearlsEach);
  // Check returns a refusal, so a true value means that the bag cannot pay. All four pearls are
  // checked as one trade before Apply takes them.
  if (Bag().Check(pearls)) {
    ShowTipALL("材料不足，无法进阶");
    return false;
  }
  Bag().Apply(pearls);
  ShowTipALL("进阶法宝成功");
  for (const std::string_view pearl : kPearls) ShowRollTip(Cat("消耗", pearlsEach, "个", pearl));
  // Needs the very amount that was paid, since the bulk steps are worked out from it.
  // BuildArtifact follows once the new stars and grade are in place.
  RaiseMagicWeapon(CurrentBasePlayer(), pearlsEach);
  BuildArtifact(CurrentBasePlayer(), false);
  return true;
}

}  // namespace biluo
