// The second stage of the attribute calculation.
#include "engine/strings.h"
#include "game/core/collection_bonus.h"
#include "game/core/load_config.h"
#include "game/core/member_tier.h"
#include "game/core/records/player.h"
#include "game/partner/active_partner.h"
#include "game/progression/attributes.h"
#include "game/progression/nobility_bonus.h"

namespace biluo {
namespace {

struct StatFactors {
  float attack = 1, defence = 1, hp = 1, dodge = 1, hitRate = 1, crit = 1;
};

// For a reborn player, by sect.
constexpr StatFactors kSectFactors[] = {{.hitRate = 1.05f, .crit = 1.05f},
                                        {.attack = 1.07f, .defence = 1.07f, .hp = 1.07f},
                                        {.attack = 1.07f, .crit = 1.05f},
                                        {.defence = 1.105f, .hp = 1.105f},
                                        {.dodge = 1.04f, .hitRate = 1.04f, .crit = 1.035f},
                                        {1.02f, 1.02f, 1.02f, 1.02f, 1.02f, 1.02f}};

// The bound is exclusive: level 255 still gets the 239 row, and level 256 gets the first.
struct EssenceBand {
  float aboveLevel, attack, defence, hp;
};

// The search takes the first row whose bound the level exceeds, so the bounds must fall from row
// to row; with 59 in front, level 300 would stop there.
constexpr EssenceBand kEssenceBands[] = {
    {255, 168486880.f, 44056640.f, 259279280.f}, {239, 84243440.f, 22028320.f, 129639640.f},
    {209, 42121720.f, 11014160.f, 64819820.f},   {179, 21060860.f, 5507080.f, 32409910.f},
    {149, 10530430.f, 2753540.f, 16204955.f},    {119, 860100.f, 433100.f, 2610800.f},
    {89, 378200.f, 128100.f, 780800.f},          {59, 230702.f, 78141.f, 476288.f}};
constexpr EssenceBand kLowestEssenceBand = {0, 1, 1, 1};

// The best tier first.
constexpr std::pair<int MMOrpg::*, float> kRabbitYearFactors[] = {
    {&MMOrpg::TN7, 1.45f}, {&MMOrpg::TN6, 1.37f}, {&MMOrpg::TN5, 1.3f}, {&MMOrpg::TN4, 1.25f},
    {&MMOrpg::TN3, 1.2f},  {&MMOrpg::TN2, 1.15f}, {&MMOrpg::TN1, 1.1f}};

constexpr float kRateScale = 100'000;  // fights roll their chances out of this
constexpr float kMostDamageReduction = 0.95f;
constexpr float kLastReducingTechniqueLevel = 350;

// Above this VIP score the combat power that is shown and compared has a ceiling.
constexpr double kScoreWithPowerCeiling = 489'419'764;
constexpr float kPowerCeiling = 7e20f;

float Times(int levels, float each) { return static_cast<float>(levels) * each; }

void Multiply(Player& player, const StatFactors& factors) {
  player.attack *= factors.attack;
  player.defence *= factors.defence;
  player.maxHp *= factors.hp;
  player.dodge *= factors.dodge;
  player.hitRate *= factors.hitRate;
  player.crit *= factors.crit;
}

void MultiplyMainStats(Player& player, float factor) { Multiply(player, {factor, factor, factor}); }

// Without a guild every building is at level 0, and the VIP level brings no more experience or gold.
void ApplyGuildAndRates(Player& player, const AttributeInputs& inputs) {
  const BuildingLevels built = inputs.guild ? inputs.guild->buildings : BuildingLevels{};
  const float vipBonus = inputs.guild ? Times(player.vip, 0.03f) : 0;
  player.gangnickname = inputs.guild ? inputs.guild->name : "无";
  Multiply(player, {Times(built.Attack, 0.05f) + 1, Times(built.Defence, 0.05f) + 1, Times(built.HP, 0.05f) + 1});
  player.speExp = (Times(built.EXP, 0.15f) + 1) + vipBonus;
  player.speGold = (Times(built.Money, 0.25f) + 1) + vipBonus;
  player.speHitrate = (player.suitRate + Times(built.Hitrate, 0.01f)) * kRateScale;
  // Stored negative, unlike hit rate and crit: building level 3 alone gives 0.03 * -100,000 =
  // -3,000.
  player.speDodge = (player.suitDodge + Times(built.Dodge, 0.01f)) * -kRateScale;
  player.speCrit = (player.suitCrit + Times(built.Crit, 0.01f)) * kRateScale;
  // Added to what the first stage left, unlike the fields assigned around it, so a second pass
  // without that stage would count it twice.
  player.critTime += player.suitCritTime + Times(built.CritValue, 0.1f);
  const float reducingLevels = std::min(player.heart7.currentLevel, kLastReducingTechniqueLevel);
  // The cap covers the sum of all three sources: 0.7 from the technique, 0.15 from building level
  // 10 and 0.2 from suits make 1.05, which is cut to 0.95.
  player.reduceHit =
      std::min((player.suitReduce + reducingLevels * 0.002f) + Times(built.Reduce, 0.015f), kMostDamageReduction);
  player.finalHit = (player.suitFinal + 1) + (player.heart8.currentLevel * 0.005f + Times(built.FinalValue, 0.05f));
  player.speBattleCry = built.BattleCry;
  player.speNoDie = built.NoDie;
  player.speGreenFire = built.GreenFire;

  if (Contains(player.YY, "-9-")) player.finalHit *= 2;
  if (inputs.testBuild) {
    player.speExp += 1;
    player.speGold += 1;
  }
}

void ApplyRebirth(Player& player) {
  if (player.rb >= Rebirth::Five) player.maxHp *= 1.2f;
  const int sect = static_cast<int>(player.art);
  // The numeric value of the sect is the row index, so the table must keep the order of the enum;
  // a value outside it gets no sect factor.
  if (player.rb >= Rebirth::One && HasIndex(kSectFactors, sect)) Multiply(player, kSectFactors[sect]);
}

void AddBeastEssence(Player& player, float count) {
  const EssenceBand* found =
      FindIf(kEssenceBands, [&](const EssenceBand& band) { return player.level > band.aboveLevel; });
  const EssenceBand& band = found ? *found : kLowestEssenceBand;
  // 50 essences give 1.5, and from 200 on the strength stays at 3.
  const float strength = std::min(1 + 0.01f * count, 3.0f);
  player.attack += band.attack * strength;
  player.defence += band.defence * strength;
  player.maxHp += band.hp * strength;
}

// A rank beyond the table counts as its last.
float PartnerRankBonus(const Player& player) {
  const Table& ranks = Tables().joblist;
  const int rank = (ActivePartner() ? *ActivePartner() : player.pc).joblv;
  return ranks.Row(std::min(rank, ranks.size() - 1)).Float(2);
}

void SetEnergy(Player& player) {
  float levels = 0;
  // With levels of techniques 1 to 8 summing to 800, maxenergy is 800 * 300.84 + 86400.23 =
  // 327072.23, unless eMax is lower.
  for (int number = 1; number <= 8; ++number) levels += player.heart(number).currentLevel;
  player.maxenergy = std::min(levels * 300.84f + 86400.23f, static_cast<float>(player.eMax));
  player.excessenergy = levels * 0.005960784f + 1;
}

void ApplyPets(Player& player) {
  const MMOrpg& extension = player.mo;
  player.attack *= extension.petinfo.att + 1 + Times(extension.LT[0].lv, 0.003f);
  player.maxHp *= extension.petinfo.att + 1 + Times(extension.LT[2].lv, 0.005f);
}

void ApplyRanksAndCollections(Player& player) {
  float nobility = 1;
  GetNobilityATT(player.xo, nobility);
  const float attired = GetHolyAtt(player.xo) * nobility;
  Multiply(player, {nobility, attired, attired});
  MultiplyMainStats(player, GetFireInfinite(player.xo));
  float member = 1;
  AddMemberAttributeBonus(player, member);
  // The two bonuses are summed before they multiply: 0.2 and 1.1 make 1.3, not 1.32.
  MultiplyMainStats(player, GetSzZhuling(player.xo) + member);
  // This factor already scaled the points in the first stage and here scales the finished stats as
  // well.
  MultiplyMainStats(player, TigerYearFactor(player));
  // Only the first tier owned counts, without stacking: TN7 together with TN1 gives 1.45.
  if (const auto* tier = FindIf(kRabbitYearFactors, [&](const auto& row) { return player.mo.*row.first > 0; })) {
    MultiplyMainStats(player, tier->second);
  }
}

void ApplyPartnerProfession(Player& player, const PlayerCopy& partner) {
  // Quality 5 gives 0.15, so attack grows by 15%, or by 24.15% for the named profession.
  float bonus = Times(partner.jobQuality, 0.03f);
  if (partner.jobs == "龙语者") bonus *= 1.61f;
  player.attack *= bonus + 1;
}

}  // namespace

// `ce2` keeps the uncapped weighted sum, while `ce`, which the breakthrough demands test, is held
// to the ceiling for high VIP scores. Both come from the current points and stats, so this has to
// run again after one of those changes.
void UpdateCombatPower(BasePlayer& player) {
  const BasePlayer& p = player;
  player.ce2 = p.maxHp * 0.05f + p.healthPoint * 2.22f + p.bodyPoint * 5 + p.strongPoint * 2.22f +
               p.staminaPoint * 2.22f + p.attack * 0.27f + p.defence * 0.27f + p.hitRate * 0.25f + p.crit * 33.33f +
               p.dodge * 0.74f;
  player.ce = p.vipscore > kScoreWithPowerCeiling ? std::min(p.ce2, kPowerCeiling) : p.ce2;
}

// Expects CalculatePointsAndBase to have just run on the same player: most steps multiply or add
// in place, so a repeat without it would compound them. The order is part of the result, because a
// flat addition is enlarged only by the multipliers after it.
void ApplyBonuses(Player& player, const AttributeInputs& inputs) {
  ApplyGuildAndRates(player, inputs);
  ApplyRebirth(player);
  // The flat essence comes after the guild and rebirth factors, which therefore do not enlarge it,
  // and before the pet and collection factors, which do.
  if (inputs.beastEssenceCount) AddBeastEssence(player, *inputs.beastEssenceCount);
  player.attack *= player.GetP() * 0.01f * GetSacraments(player.xo) + 1;
  player.attack *= PartnerRankBonus(player) + (1 + Times(player.mo.petinfo.petLV, 0.002f));
  SetEnergy(player);
  ApplyPets(player);
  ApplyRanksAndCollections(player);
  if (const PlayerCopy* partner = ActivePartner()) ApplyPartnerProfession(player, *partner);
  // Refills hit points completely, so it must wait for the last change to maxHp.
  player.hp = player.maxHp;
  UpdateCombatPower(player);
}

}  // namespace biluo
