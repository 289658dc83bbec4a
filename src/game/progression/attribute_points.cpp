// The first stage of the attribute calculation.
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/items/equipment_power.h"
#include "game/partner/active_partner.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

constexpr std::pair<std::string_view, float BaseItem::*> kGemStats[] = {
    {"生命宝石", &BaseItem::maxHp},       {"体力宝石", &BaseItem::healthPoint},  {"身法宝石", &BaseItem::bodyPoint},
    {"力量宝石", &BaseItem::strongPoint}, {"耐力宝石", &BaseItem::staminaPoint}, {"攻击宝石", &BaseItem::attack},
    {"防御宝石", &BaseItem::defence},     {"命中宝石", &BaseItem::hitRate},      {"暴击宝石", &BaseItem::crit},
    {"闪避宝石", &BaseItem::dodge}};

constexpr std::array kFourPoints = {&BaseItem::strongPoint, &BaseItem::healthPoint, &BaseItem::staminaPoint,
                                    &BaseItem::bodyPoint};

constexpr float kLowestLevelWithGems = 30;
constexpr float kPartnerShare = 100;  // the partner's stats count this many times

// What a point is worth in a sect.
struct SectWeights {
  float attack, defence, hp, hitRate, dodge, crit, critResistance;
};

// A sect outside the range is weighed as GaiBang. Row 0 of the table is passed over, and columns
// 10 to 16 must match the field order of SectWeights.
SectWeights WeightsOf(Art sect) {
  if (sect < Art::ShaoLin || sect > Art::GaiBang) sect = Art::GaiBang;
  const TableRow row = Tables().sectTable.Row(1 + static_cast<int>(sect));
  return {row.Float(10), row.Float(11), row.Float(12), row.Float(13), row.Float(14), row.Float(15), row.Float(16)};
}

// What this stage builds up by addition starts over here; without it a recalculation would stack
// on the last result. The base values need no reset because SetBaseValues assigns them.
void ClearStats(Player& player) {
  player.attack = player.defence = player.maxHp = player.dodge = player.hitRate = player.crit = player.critRisistance =
      0;
  player.eAttack = player.eDefence = player.eHp = player.eDodge = player.eHitrate = player.eCrit =
      player.eCritRisistance = 0;
  player.strongPoint = player.healthPoint = player.staminaPoint = player.bodyPoint = player.allPoint = 0;
  player.critTime = 1.5f;
  player.hpAbsorb = 0;
}

// The blessing raises only the points: at 0.2, a piece with 100 strength gives 120. Attack,
// defence and hit points grow with techniques 1 to 3 instead, and only in their intensified part:
// technique 1 at level 100 turns an intensifyAttack of 1000 into 1500.
void AddPiece(Player& player, const Equipment& piece, float blessing) {
  const float factor = blessing + 1;
  for (const auto point : kFourPoints) player.*point += factor * piece.*point;
  player.allPoint += factor * piece.allPoint;
  player.eAttack += piece.attack + piece.intensifyAttack * (1 + player.heart1.currentLevel * 0.005f);
  player.eDefence += piece.defence + piece.intensifyDefence * (1 + player.heart2.currentLevel * 0.01f);
  player.eDodge += piece.intensifyDodge + piece.dodge;
  player.eHitrate += piece.intensifyHitrate + piece.hitRate;
  player.eHp += piece.maxHp + piece.intensifyHp * (1 + player.heart3.currentLevel * 0.005f);
  player.eCrit += piece.intensifyCrit + piece.crit;
  player.eCritRisistance += piece.critRisistance;
  player.critTime += piece.critTime;
}

void AddEquipment(Player& player) {
  const int resonance = ResonanceLevel(player);
  for (int slot = 0; slot < Slot::kCount; ++slot) {
    const Equipment& piece = player.equipmentlist[slot];
    if (!piece.IsWorn()) continue;
    // Slots past the main ones take the resonance bonus in place of their own blessing, as soon as
    // the lowest worn main piece has at least 1.
    const bool resonates = slot >= Slot::kMainCount && resonance >= 1;
    AddPiece(player, piece, resonates ? ResonanceBonus(resonance) : BlessingBonus(piece));
    // Stands after AddPiece, so a piece below level 30 still gives its own stats and loses only
    // its gems.
    if (piece.level < kLowestLevelWithGems || slot >= Slot::kWithHolesCount) continue;
    for (const Item& gem : player.holelist(slot)) {
      if (gem.use) AddGemStats(player, gem);
    }
  }
}

// The order decides what is multiplied. With 1000 points collected, a guild master in the hall of
// fame gets 1000 * (1.1 + 0.5) = 1600; a CalALLpoint of 100 comes after the guild factor, making
// 1700, and a tiger factor of 1.06 gives 1802.
void AddAllPoints(Player& player, const AttributeInputs& inputs) {
  float& points = player.allPoint;
  if (player.rb >= Rebirth::Two) points += 384;
  float collected = player.AnswerScore2 * 10 + player.suitAllpoint;
  collected += static_cast<float>(30 * CountOf(player.log.iconlist, "+"));
  collected += static_cast<float>(10'000 * player.log.sidelist.size());
  points += collected;
  if (player.rb >= Rebirth::Six) points += 28'888;
  // A single jade adds nothing, while two add 6.
  if (inputs.jadeCount > 1) points += inputs.jadeCount * 3;
  // Widened before multiplying: floor 39,000,000, which the last demand set asks for, gives 3.9
  // billion, more than a 32-bit int holds.
  points += static_cast<float>(int64_t{player.sky} * 100);
  if (inputs.guild) {
    if (!inputs.guild->master) points *= inputs.guild->postFactor;
    points *= (inputs.guild->master ? 1.1f : 1) + (inputs.inHallOfFame ? 0.5f : 0);
  }
  points += player.CalALLpoint();
  points *= TigerYearFactor(player);
  for (const auto point : kFourPoints) player.*point += points;
  // Must follow the loop, so that strength is complete, and precede SetBaseValues, so that the
  // added health reaches baseHp.
  if (player.outfield) player.healthPoint += player.strongPoint * 0.25f;
}

// An origin of 0.5 and a strongOrigin of 5 make an essence of 2; technique 4 at level 50 and a
// weight of 2 make 3; 100 strength then gives a baseAttack of 600. The four values drawn from
// bodyPoint have no technique factor.
void SetBaseValues(Player& player, const SectWeights& weights) {
  const float origin = player.rb >= Rebirth::Seven ? player.originpoint * 1.61f : player.originpoint;
  const auto essence = [origin](int count) { return origin + 0.1f * static_cast<float>(count) + 1; };
  const auto trained = [](const Heart& technique, float weight) {
    return (technique.currentLevel * 0.01f + 1) * weight;
  };
  player.baseAttack = player.strongPoint * (essence(player.strongOrigin) * trained(player.heart4, weights.attack));
  player.baseHp = player.healthPoint * (essence(player.heathOrigin) * trained(player.heart6, weights.hp));
  player.baseDefence =
      player.staminaPoint * (essence(player.enduranceOrigin) * trained(player.heart5, weights.defence));
  const float body = essence(player.bodyOrigin);
  player.baseHitrate = body * weights.hitRate * player.bodyPoint;
  player.baseDodge = body * weights.dodge * player.bodyPoint;
  player.baseCrit = body * weights.crit * player.bodyPoint;
  player.baseCritRisistance = body * weights.critResistance * player.bodyPoint;
}

// The outer city's artifacts 0 to 8 raise attack, defence and hit points in turn.
float ArtifactBonus(const Player& player, int first, float each) {
  float bonus = 0;
  for (int number = first; number <= 8; number += 3) {
    // The dashes on both sides keep number 3 from matching inside 13.
    if (Contains(player.YY, Cat("-", number, "-"))) bonus += each;
  }
  return bonus;
}

// So far the stats themselves hold only what the gems gave.
void Combine(Player& player) {
  const PlayerCopy& partner = ActivePartner() ? *ActivePartner() : player.pc;
  const float attack = (player.attack + kPartnerShare * partner.attack) + (player.eAttack + player.baseAttack);
  const float defence = (player.defence + kPartnerShare * partner.defence) + (player.eDefence + player.baseDefence);
  const float hp = (player.maxHp + kPartnerShare * partner.maxHp) + (player.eHp + player.baseHp);
  // A summed attack of 1000 with suitAttack 0.2, two attack artifacts and an sY of 1 gives (0.4 +
  // 0.1 + 1) * 1200 = 1800. The gems' share is overwritten here, so Combine can run only once per
  // ClearStats.
  player.attack =
      (ArtifactBonus(player, 0, 0.2f) + 0.1f * static_cast<float>(player.sY) + 1) * (attack * (player.suitAttack + 1));
  player.defence = (ArtifactBonus(player, 1, 0.6f) + 1) * (defence * (player.suitDefence + 1));
  player.maxHp = (ArtifactBonus(player, 2, 0.4f) + 1) * hp;
  player.dodge += player.eDodge + player.baseDodge;
  player.hitRate += player.eHitrate + player.baseHitrate;
  player.crit += player.eCrit + player.baseCrit;
  player.critRisistance += player.eCritRisistance + player.baseCritRisistance;
}

}  // namespace

int ResonanceLevel(const BasePlayer& player) {
  std::optional<int> lowest;
  for (const Equipment& piece : std::span(player.equipmentlist).first(Slot::kMainCount)) {
    // Empty slots are passed over instead of counting as 0: worn pieces at 7 and 5 beside an empty
    // slot give 5.
    if (piece.IsWorn()) lowest = std::min(lowest.value_or(piece.organ), piece.organ);
  }
  return lowest.value_or(0);
}

float TigerYearFactor(const BasePlayer& player) {
  if (player.mo.HN3 > 0) return 1.06f;
  if (player.mo.HN2 > 0) return 1.03f;
  return player.mo.HN1 > 0 ? 1.01f : 1;
}

void AddGemStats(BasePlayer& player, const Item& gem) {
  const auto* kind = FindIf(kGemStats, [&](const auto& row) { return Contains(gem.nickName, row.first); });
  if (!kind) return;
  const float level = player.level;
  // Per level of technique 9 the gain is 0.01 below player level 350, 0.0104 at 350 and 0.01 + 51
  // * 0.0004 = 0.0304 at 400.
  const float perTechniqueLevel = level >= 350 ? 0.01f + (level - 349) * 0.0004f : 0.01f;
  const float factor = player.heart9.use ? 1 + player.heart9.currentLevel * perTechniqueLevel : 1;
  player.*kind->second += factor * gem.hole1;
}

// The points must be complete before SetBaseValues turns them into base values, and Combine then
// joins those with the equipment and gem sums. GetSuitValue stays ahead of AddAllPoints and
// Combine, which read suit fields.
void CalculatePointsAndBase(Player& player, const AttributeInputs& inputs) {
  const SectWeights weights = WeightsOf(player.art);
  ClearStats(player);
  AddEquipment(player);
  player.GetSuitValue("", 0);
  AddAllPoints(player, inputs);
  SetBaseValues(player, weights);
  Combine(player);
}

}  // namespace biluo
