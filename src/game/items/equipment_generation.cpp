// Makes pieces from the equipment table: rolled ones for drops and workshops, and the fixed starter pieces.
#include "game/items/equipment_generation.h"

#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/records/base_player.h"
#include "game/items/equipment_id.h"
#include "game/items/equipment_power.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// Row n serves slot n, so the rows must stay in the order of the slot numbers. CreateEquipment
// takes `madeWord` from grade 6 on and `droppedWord` below it.
struct SlotRule {
  std::string_view droppedWord, madeWord, starterWord;
  int levelOffset;
  float factor;         // on the base attack, or on a rolled piece's base defence and hit points
  float starterFactor;  // on a starter piece's defence
};

constexpr SlotRule kSlotRules[] = {{"戒指", "戒指", "戒指", 5, 1, 1},       {"护符", "护符", "护符", 5, 1, 1},
                                   {"长剑", "长剑", "宝剑", 0, 4, 1},       {"项链", "项链", "项链", 8, 1, 1},
                                   {"裤", "短裤", "裤子", 6, 1.26f, 1.61f}, {"衣", "铠甲", "衣服", 8, 1.75f, 2.57f},
                                   {"帽", "战盔", "头盔", 2, 1.15f, 1.35f}, {"鞋", "战靴", "鞋子", 4, 1, 1}};

// Counts on from 2, so Attack is 8 and AllPoints 18. The numbers are the table's columns and, less
// Attack, the indexes of kAffixStats: an entry put in the middle would shift both.
struct Column {
  enum : int {
    Name = 2,
    BaseAttack,
    BaseDefence,
    BaseHp,
    BaseDodge,
    BaseHitRate,
    Attack,
    HitRate,
    Crit,
    Defence,
    Hp,
    Dodge,
    Strength,
    Stamina,
    Health,
    Body,
    AllPoints
  };
};

// The stat of each affix, from Column::Attack on.
constexpr std::array kAffixStats = {&Equipment::attack,      &Equipment::hitRate,      &Equipment::crit,
                                    &Equipment::defence,     &Equipment::maxHp,        &Equipment::dodge,
                                    &Equipment::strongPoint, &Equipment::staminaPoint, &Equipment::healthPoint,
                                    &Equipment::bodyPoint,   &Equipment::allPoint};

// A lower roll is a better one. The rows must rise by `below`, since the first row above the roll
// is taken.
struct StarBand {
  float below;
  int stars;
  float quality;
};

constexpr StarBand kStarBands[] = {{16, 9, 1.28f},  {24, 8, 1.13f},   {40, 7, 1.01f},   {200, 6, 0.89f},
                                   {500, 5, 0.83f}, {1100, 4, 0.77f}, {3000, 3, 0.71f}, {5000, 2, 0.68f}};
constexpr StarBand kOneStar = {0, 1, 0.65f};
// The end of the star roll for the grades 2 to 5.
constexpr std::array<float, 4> kRollEndByGrade = {5000, 3000, 1100, 500};

// A roll strictly between two neighbours keeps 3, 4, … 12 affixes. One on a bound, or past the last, keeps all.
constexpr std::array kAffixBounds = {0, 50, 150, 450, 1450, 3450, 6550, 8550, 9550, 9850, 10'000};
constexpr int kLastAffixRoll = 10'014;
constexpr int kFewestAffixes = 3;
// 5 idle, 3 stat and 5 point affixes. DrawAffixes counts down from here, so a change to one of
// those lists must change this too.
constexpr int kAllAffixes = 13;
// A pick that lands on a group of one removes nothing, so this bounds a draw that keeps hitting
// such groups.
constexpr int kMostPicks = 1000;

constexpr int kLevelsPerRow = 10;
constexpr int kFirstGradeThatIsALevel = 6;
constexpr float kRolledBaseFactor = 1.67f;
constexpr float kStarterLevelDiscount = 260;

bool IsAttackSlot(int slot) { return slot <= Slot::Necklace; }

std::vector<int> StatAffixes(bool attackSlot) {
  if (attackSlot) return {Column::Attack, Column::HitRate, Column::Crit};
  return {Column::Defence, Column::Hp, Column::Dodge};
}

std::vector<int> PointAffixes() {
  return {Column::Strength, Column::Stamina, Column::Health, Column::Body, Column::AllPoints};
}

// Takes the columns from Attack (index 0) to AllPoints (index 10). The idle numbers, 23 to 32, lie
// past the array and must not come here.
float& StatOf(Equipment& piece, int affix) { return piece.*kAffixStats[affix - Column::Attack]; }

// Strength, stamina and health share one value.
float ValueOf(const TableRow& row, int affix) {
  return row.Float(affix == Column::Stamina || affix == Column::Health ? Column::Strength : affix);
}

// The grade shortens the roll and so shuts out the low stars. Grade 4 ends it at 1100: a roll of
// 300 is not below 200 but is below 500, which gives five stars and quality 0.83. Without `god`, a
// grade outside 2 to 5 rolls up to 10,000, where the upper half is one star.
const StarBand& RollStars(int grade, bool god) {
  const float end = god                                     ? kStarBands[0].below
                    : HasIndex(kRollEndByGrade, grade - 2L) ? kRollEndByGrade[grade - 2]
                                                            : 10'000;
  const float roll = RandomFloat(0, end);
  const StarBand* band = FindIf(kStarBands, [roll](const StarBand& row) { return roll < row.below; });
  return band ? *band : kOneStar;
}

// A roll of 700 lies between the bounds 450 and 1450, which is band 3, so 3 + 3 = 6 affixes are
// kept.
int RollAffixCount() {
  const int roll = RandomInt(0, kLastAffixRoll);
  for (int band = 0; band + 1 < SizeOf(kAffixBounds); ++band) {
    if (roll > kAffixBounds[band] && roll < kAffixBounds[band + 1]) return kFewestAffixes + band;
  }
  return kAllAffixes;
}

// A starter piece takes the table's values as they are: with a quality and a `boost` of 1.
void SetAttackBase(Equipment& piece, const TableRow& row, float boost) {
  // The necklace's base is hit rate and dodge, and the dodge takes neither quality nor boost. The
  // other attack slots get attack: a table value of 100 on slot 2, rolled at quality 0.83, gives
  // 100 * 4 * 0.83 * 1.67, about 554.
  if (piece.slot() == Slot::Necklace) {
    piece.baseHitrate = row.Float(Column::BaseHitRate) * piece.quality * boost;
    piece.baseDodge = row.Float(Column::BaseDodge);
  } else {
    piece.baseAttack = row.Float(Column::BaseAttack) * kSlotRules[piece.slot()].factor * piece.quality * boost;
  }
  // UpdatePiecePower adds up the `intensify` values, not the base ones, so without these copies
  // the base would count for nothing.
  piece.intensifyAttack = piece.baseAttack;
  piece.intensifyHitrate = piece.baseHitrate;
  piece.intensifyDodge = piece.baseDodge;
  piece.intensifyCrit = piece.baseCrit;
}

void SetRolledDefenceBase(Equipment& piece, const TableRow& row) {
  const float factor = kSlotRules[piece.slot()].factor;
  // Only the defence is cut to a whole number, and before the factors: 20.7 on slot 5 at quality
  // 1.01 counts as 20 and gives 20 * 1.75 * 1.01 * 1.67, about 59.
  piece.intensifyDefence = piece.baseDefence =
      piece.quality * factor * std::trunc(row.Float(Column::BaseDefence)) * kRolledBaseFactor;
  piece.intensifyHp = piece.baseHp = factor * row.Float(Column::BaseHp) * piece.quality * kRolledBaseFactor;
}

void SetStarterDefenceBase(Equipment& piece, const TableRow& row) {
  piece.baseDefence = std::trunc(row.Float(Column::BaseDefence));
  // The slot's factor goes into this value alone; the base keeps the table's whole number.
  piece.intensifyDefence = kSlotRules[piece.slot()].starterFactor * piece.baseDefence;
  piece.intensifyHp = piece.baseHp = row.Float(Column::BaseHp);
}

// Must run last: the name needs the type, and the power needs the finished stats.
void Finish(Equipment& piece, const TableRow& row) {
  piece.nickName = piece.oldName = row.Text(Column::Name) + piece.type;
  piece.bigtype = 1;
  UpdatePiecePower(piece, ItemState::MBShop);
  piece.id = GetID(CurrentBasePlayer().log);
  piece.use = false;
}

// Removes entries at random, keeping at least one.
void RemoveAtRandom(std::vector<int>& entries, int removals) {
  for (; removals > 0 && entries.size() >= 2; --removals) entries.erase(entries.begin() + RandomIndex(SizeOf(entries)));
}

// Sets a stat to the value times the quality, first replacing a quality that is out of bounds.
void SetByQuality(Equipment& piece, float& stat, float value) {
  // Rolled qualities run from about 0.65 to 1.344, so only a given `qualityFactor` can be out of
  // bounds here. The replacement stays on the piece, and the affixes after this one share it.
  if (piece.quality > 1.5f || piece.quality < 0.6f) piece.quality = RandomFloat(0.61f, 0.7f);
  stat = value * piece.quality;
}

}  // namespace

void CreateEquipment(Equipment& piece, int slotNumber, int atLevel, const std::string& maker, int grade, bool god,
                     int stars, float qualityFactor) {
  if (atLevel < kLevelsPerRow) return;
  const TableRow row = Tables().equipmentTable.Row(atLevel / kLevelsPerRow);
  if (!maker.empty()) piece.madein = maker;
  piece.madeType = static_cast<float>(slotNumber);

  const StarBand& rolled = RollStars(grade, god);
  piece.GetQualityName(stars == -1 ? rolled.stars : stars);
  piece.quality = (stars == -1 ? rolled.quality : qualityFactor) * (god ? 1.05f : RandomFloat(0.9995f, 1.0005f));

  // The points start out complete, so a slot number outside kSlotRules still gets all five, though
  // no type, base or stat affix.
  std::vector<int> idle, stats, points = PointAffixes();
  if (HasIndex(kSlotRules, slotNumber)) {
    const SlotRule& rule = kSlotRules[slotNumber];
    DrawAffixes(IsAttackSlot(slotNumber), idle, stats, points, god);
    piece.type = grade >= kFirstGradeThatIsALevel ? rule.madeWord : rule.droppedWord;
    // The whole-number division drops the last digit first: level 47 on slot 0 gives 40 + 5 = 45.
    piece.level = static_cast<float>(atLevel / kLevelsPerRow * kLevelsPerRow + rule.levelOffset);
    IsAttackSlot(slotNumber) ? SetAttackBase(piece, row, kRolledBaseFactor) : SetRolledDefenceBase(piece, row);
  }
  for (const int affix : stats) SetByQuality(piece, StatOf(piece, affix), ValueOf(row, affix));
  for (const int affix : points) SetByQuality(piece, StatOf(piece, affix), ValueOf(row, affix));
  // Replaces the level worked out from the slot, so this has to follow it.
  if (grade >= kFirstGradeThatIsALevel) piece.level = static_cast<float>(grade);
  Finish(piece, row);
}

void GiveStarterEquipment(int slotNumber, int atLevel, int maker) {
  Equipment piece;
  const TableRow row = Tables().equipmentTable.Row(atLevel / kLevelsPerRow);
  if (maker == 0) piece.madein = CurrentBasePlayer().nickName;
  piece.madeType = static_cast<float>(slotNumber);
  piece.GetQualityName(5);
  piece.quality = 1;
  if (HasIndex(kSlotRules, slotNumber)) {
    piece.type = kSlotRules[slotNumber].starterWord;
    piece.level = static_cast<float>(atLevel + kSlotRules[slotNumber].levelOffset);
    IsAttackSlot(slotNumber) ? SetAttackBase(piece, row, 1) : SetStarterDefenceBase(piece, row);
    for (const int affix : StatAffixes(IsAttackSlot(slotNumber))) StatOf(piece, affix) = ValueOf(row, affix);
  }
  for (const int affix : PointAffixes()) StatOf(piece, affix) = ValueOf(row, affix);
  // Starter levels are not rounded to tens: 305 on slot 0 gives 305 + 5 - 260 = 50.
  piece.level -= kStarterLevelDiscount;
  Finish(piece, row);
  Bag().Give(std::make_shared<Equipment>(std::move(piece)));
}

// Overwrites `idle` and `stats`, but only thins out `points`, which the caller must pass with its
// five entries. With `god` all 13 affixes stay.
void DrawAffixes(bool attackSlot, std::vector<int>& idle, std::vector<int>& stats, std::vector<int>& points, bool god) {
  // These have no effect. They are in the draw so that a removal can fall on them.
  idle = attackSlot ? std::vector{23, 25, 27, 29, 31} : std::vector{24, 26, 28, 30, 32};
  stats = StatAffixes(attackSlot);
  const std::array groups = {&idle, &stats, &points};
  const int kept = RollAffixCount();
  if (god) return;
  // Three can only mean one from each group, so the groups are cut down directly, with no wasted
  // picks.
  if (kept == kFewestAffixes) {
    for (std::vector<int>* group : groups) RemoveAtRandom(*group, SizeOf(*group) - 1);
    return;
  }
  for (int pick = 0, left = kAllAffixes; left > kept && pick < kMostPicks; ++pick) {
    std::vector<int>& group = *groups[RandomIndex(SizeOf(groups))];
    // Without this, `left` would drop although RemoveAtRandom leaves a single entry alone.
    if (group.size() < 2) continue;
    RemoveAtRandom(group, 1);
    --left;
  }
}

}  // namespace biluo
