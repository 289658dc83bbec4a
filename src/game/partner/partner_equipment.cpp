/*
 * Makes the partner's equipment, rates its power and writes its detail text. CreatEquipment rolls
 * a quality and a slot, fills base values and affixes from one table row and ends with GetCE,
 * while CreatArtifact and UpgradeArtifact copy a whole artifact row through RefreshArtifact.
 * EquipmentDetail works the power out again on copies, so displaying a piece changes nothing
 * stored. The slot number from GetEquipIndex ties a piece to strongList and equipList, and both
 * creators advance the id counter in the partner's log.
 */
#include "game/partner/partner_equipment.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_screen.h"
#include "game/partner/partner_tables.h"

namespace biluo {
namespace {

// The position here, plus one, is the slot number, and without the one it indexes strongList and
// equipList. Another order would attach stored levels and worn pieces to the wrong slots.
constexpr std::array<const char*, 12> kSlotNames = {"长剑", "战盔", "项链", "铠甲", "戒指", "短裤",
                                                    "玉佩", "战靴", "坐骑", "时装", "暗器", "法宝"};
constexpr float kPowerExponent = 0.61f;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsBeforeEpoch = 62'135'596'800;  // from 0001-01-01 to 1970-01-01
constexpr char kArtifactMaterial[] = "70101";

struct QualityBand {
  int lowest;  // of the roll 1 to 9999
  int quality, affixes;
  float factor;
};
// Ordered from the highest bound down, and the first band the roll reaches wins: 1600 misses 3601
// and 1601 and lands on 601, quality 3 with three affixes. The last bound must stay 1, because the
// search result is dereferenced unchecked. Quality 5 takes rolls 1 to 100, about one in a hundred.
constexpr std::array kQualityBands = {QualityBand{3601, 1, 1, 1}, QualityBand{1601, 2, 2, 1.28f},
                                      QualityBand{601, 3, 3, 1.61f}, QualityBand{101, 4, 4, 1.94f},
                                      QualityBand{1, 5, 6, 2.33f}};

enum class Base { Attack, Defence, Hp };
enum class SkillShare { None, Sometimes, Always };
struct SlotBand {
  int lowest;  // of the roll 1 to 9999
  const char* area;
  Base base;
  float factor;
  SkillShare skill;
  std::array<int, 2> pool;  // affixes the slot adds; 0 for none
};
// Searched like the quality bands, so the order and the final bound of 1 matter here too. A roll
// of 5000 is below 5417 and gives 战靴. Only eight of the twelve slots can be rolled; 坐骑, 时装, 暗器 and
// 法宝 are absent.
constexpr std::array kSlotBands = {
    SlotBand{8855, "战盔", Base::Defence, 1.61f, SkillShare::None, {10, 0}},
    SlotBand{7709, "项链", Base::Attack, 1.61f, SkillShare::Sometimes, {1, 2}},
    SlotBand{6563, "戒指", Base::Attack, 1.61f, SkillShare::Sometimes, {1, 2}},
    SlotBand{5417, "玉佩", Base::Hp, 1.61f, SkillShare::Always, {11, 0}},
    SlotBand{4271, "战靴", Base::Defence, 1.61f, SkillShare::None, {10, 0}},
    SlotBand{2848, "长剑", Base::Attack, 2, SkillShare::None, {1, 2}},
    SlotBand{1425, "铠甲", Base::Hp, 2, SkillShare::None, {11, 0}},
    SlotBand{1, "短裤", Base::Defence, 2, SkillShare::None, {10, 0}},
};
constexpr int kSkillChanceBelow = 30;  // of 100
// Shared by all rolled slots; each adds one or two of its own, which makes five or six.
const std::vector<int> kBasePool = {3, 4, 5, 6};
const std::vector<int> kWidePool = {1, 2, 3, 4, 5, 6, 7, 10, 11};

// The affix numbers are keys of the pools above, each tied to one column of the row. Values are
// assigned, not added, so drawing the same affix twice would waste a draw. An unknown number
// changes nothing.
void SetAffix(Equipment2& piece, int affix, const TableRow& row) {
  switch (affix) {
    case 1:
      piece.attack = row.Float(8);
      break;
    case 2:
      piece.finalHit = row.Float(11);
      break;
    case 3:
      piece.attackPoint = row.Float(4);
      break;
    case 4:
      piece.hpPoint = row.Float(6);
      break;
    case 5:
      piece.defencePoint = row.Float(5);
      break;
    case 6:
      piece.allPoint = row.Float(7);
      break;
    case 7:
      piece.lvReduce = row.Int(15);
      break;
    case 10:
      piece.defence = row.Float(9);
      break;
    case 11:
      piece.maxHp = row.Float(10);
      break;
    default:
      break;
  }
}

// Must agree with the base of each entry in kSlotBands, or the detail text would read a base field
// that CreatEquipment left unfilled. Attack is the answer for the remaining areas, 暗器 and 法宝 among
// them.
Base GroupOf(const std::string& area) {
  if (area == "战盔" || area == "短裤" || area == "战靴" || area == "时装") return Base::Defence;
  if (area == "铠甲" || area == "玉佩" || area == "坐骑") return Base::Hp;
  return Base::Attack;
}

std::string Whole(float value) { return Cat(ToLong(value)); }
std::string Percent(float fraction) { return Fixed(fraction * 100, 1) + "%"; }

}  // namespace

// Counts from 1 and returns -1 for an unknown area, so callers that subtract one must allow for
// -2.
int GetEquipIndex(const Equipment2& piece) {
  for (int slot = 0; slot < SizeOf(kSlotNames); ++slot) {
    if (piece.area == kSlotNames[slot]) return slot + 1;
  }
  return -1;
}

// A piece without a picture of its own falls back to its slot's, such as Slot1 for 长剑.
std::string EquipmentPicture(const Equipment2& piece) {
  const std::string own = "UI/Equipment/" + piece.icon;
  return HasPicture(own) ? own : Cat("UI/Equipment/Slot", GetEquipIndex(piece));
}

// Each attack point counts as 2 attack, each defence point as 1 defence and each hp point as 10
// hp, and allPoint joins all three sums: 5 allPoint with 3 attackPoint add 16 attack. The exponent
// below 1 makes further gains in one stat count for less. The sums must not be negative, as pow
// would give NaN. Enhancement, skillHit and finalHit do not enter.
void GetCE(Equipment2& piece) {
  const float attack = piece.baseAttack + piece.attack + (piece.allPoint + piece.attackPoint) * 2;
  const float defence = piece.baseDefence + piece.defence + (piece.allPoint + piece.defencePoint);
  const float hp = piece.baseHP + piece.maxHp + (piece.allPoint + piece.hpPoint) * 10;
  piece.ce = std::pow(attack, kPowerExponent) + std::pow(defence, kPowerExponent) + std::pow(hp, kPowerExponent);
}

// The time part is built from seconds, so pieces made within the same second share it and the
// counter keeps their ids apart.
std::string NewEquipmentId(PlayerCopy& partner, DateTime now) {
  const int64_t ticks = (now.EpochSeconds() + kSecondsBeforeEpoch) * kTicksPerSecond;
  return Cat(ticks, "-", partner.log.makeECount++);
}

// A preset level without a row returns false before the piece or the counter is touched. Affix
// fields that are not drawn keep what the caller passed in, so the piece should be a fresh one.
bool CreatEquipment(Equipment2& piece, PlayerCopy& partner, int presetLevel, const std::string& made, DateTime now) {
  const std::optional<TableRow> row = EquipmentRow(presetLevel);
  if (!row) return false;
  piece.made = made;
  const int qualityRoll = RandomInt(1, 9999);
  const QualityBand& quality =
      *FindIf(kQualityBands, [&](const QualityBand& band) { return qualityRoll >= band.lowest; });
  piece.quality = quality.quality;

  std::vector<int> pool = kBasePool;
  const int slotRoll = RandomInt(1, 9999);
  const SlotBand& slot = *FindIf(kSlotBands, [&](const SlotBand& band) { return slotRoll >= band.lowest; });
  piece.area = slot.area;
  for (const int affix : slot.pool) {
    if (affix) pool.push_back(affix);
  }
  // Only quality 5 can get here: it wants six affixes, and slots with one of their own have just
  // five. They switch to the nine of the wide pool, the only one holding affix 7. Slots with two
  // of their own have exactly six and receive them all.
  if (SizeOf(pool) < quality.affixes) pool = kWidePool;
  // The area must be set by now. The numbers are joined, not added: slot 3 at preset level 20
  // gives 320.
  piece.icon = Cat(GetEquipIndex(piece), presetLevel);
  piece.level = row->Int(2);

  // Only one base field is filled, scaled by slot and then by quality. A 长剑 of quality 3 with 100
  // in its column gets 2 * 100 * 1.61 = 322.
  const float base = slot.factor * row->Float(slot.base == Base::Attack ? 8 : slot.base == Base::Defence ? 9 : 10);
  (slot.base == Base::Attack    ? piece.baseAttack
   : slot.base == Base::Defence ? piece.baseDefence
                                : piece.baseHP) = base * quality.factor;
  // 玉佩 has it without a roll; 项链 and 戒指 get it on rolls 0 to 29 of 0 to 99.
  if (slot.skill == SkillShare::Always ||
      (slot.skill == SkillShare::Sometimes && RandomInt(0, 99) < kSkillChanceBelow)) {
    piece.skillHit = row->Float(1);
  }
  piece.id = NewEquipmentId(partner, now);
  piece.nick = row->Text(3) + piece.area;
  for (int draw = 0; draw < quality.affixes && !pool.empty(); ++draw) {
    const int position = RandomIndex(SizeOf(pool));
    SetAffix(piece, pool[position], *row);
    // Removing the drawn affix keeps the draws distinct.
    pool.erase(pool.begin() + position);
  }
  // Comes last because it reads the base values and the affixes set above.
  GetCE(piece);
  return true;
}

namespace {

// Each row holds the totals for its level, so values are overwritten rather than raised. The level
// must already be the new one, since the icon follows it: levels 1 to 9 use F110, 10 to 19 F111.
void RefreshArtifact(Equipment2& artifact, const TableRow& row) {
  artifact.icon = Cat("F11", artifact.level / 10);
  artifact.nick = row.Text(1);
  artifact.baseAttack = static_cast<float>(row.Int(2));
  artifact.attack = 0;
  artifact.defence = static_cast<float>(row.Int(3));
  artifact.maxHp = static_cast<float>(row.Int(4));
  artifact.attackPoint = static_cast<float>(row.Int(5));
  artifact.hpPoint = static_cast<float>(row.Int(6));
  artifact.defencePoint = static_cast<float>(row.Int(7));
  artifact.allPoint = static_cast<float>(row.Int(8));
  artifact.finalHit = row.Float(9);
}

}  // namespace

bool CreatArtifact(Equipment2& artifact, PlayerCopy& partner, DateTime now) {
  const std::optional<TableRow> row = ArtifactRow(1);
  if (!row) return false;
  artifact.level = 1;
  artifact.made = "系统";
  artifact.quality = 1;
  artifact.area = "法宝";
  artifact.id = NewEquipmentId(partner, now);
  RefreshArtifact(artifact, *row);
  return true;
}

bool UpgradeArtifact(PartnerBag& bag, PlayerCopy& partner) {
  // An empty area marks a slot with nothing worn in it.
  if (SizeOf(partner.equipList) <= kArtifactSlotIndex || partner.equipList[kArtifactSlotIndex].area.empty()) {
    return RefuseWithTip("还没有此装备");
  }
  Equipment2& artifact = partner.equipList[kArtifactSlotIndex];
  // The current level's row gives the price and the next one the new values. A missing next row
  // means the top is reached.
  const std::optional<TableRow> row = ArtifactRow(artifact.level), next = ArtifactRow(artifact.level + 1);
  if (!row || !next) return RefuseWithTip("法宝已经达到最高等级");
  const int need = row->Int(10);
  const Item2* stack = GetBagItem(bag, kArtifactMaterial);
  const int64_t held = stack ? stack->count : 0;
  // All refusals come before the first change, so a failed upgrade leaves both the artifact and
  // the bag as they were.
  if (held < need) {
    const std::optional<Item2> material = Tables().GetItem(kArtifactMaterial);
    const std::string name = stack      ? GetQualityColor(*stack)
                             : material ? GetQualityColor(*material)
                                        : kArtifactMaterial;
    return RefuseWithTip(Cat("材料不足，需要<color=red>", held, "/", need, "</color>个", name));
  }
  artifact.level += 1;
  AddItem(bag, partner, *stack, -need);
  RefreshArtifact(artifact, *next);
  RedrawPartner();
  return true;
}

// Takes the piece by value because GetCE writes into it.
std::string EquipmentDetail(Equipment2 piece, const PlayerCopy& partner, int bodyIndex) {
  const int slot = GetEquipIndex(piece) - 1;
  // An unknown area or a list too short counts as level 0, and a missing row below as a factor of
  // 1, so the base value then shows unscaled.
  const int enhancement = slot >= 0 && slot < SizeOf(partner.strongList) ? partner.strongList[slot] : 0;
  const std::optional<TableRow> rate = StrengthenRow(enhancement);
  const float factor = rate ? rate->Float(3) : 1;
  std::string text;
  if (enhancement > 0) text += Cat("+", enhancement, " <size=30>");
  text += GetQualityColor(piece);
  GetCE(piece);
  text += Cat("</size>\n战力：", PartnerNum2(piece.ce));
  // Compares only a bag piece, with the setting on and a piece of the same area worn; an empty
  // slot fails the area test.
  if (bodyIndex == -1 && partner.log.contrast && slot >= 0 && slot < SizeOf(partner.equipList) &&
      partner.equipList[slot].area == piece.area) {
    Equipment2 worn = partner.equipList[slot];
    GetCE(worn);
    const float difference = piece.ce - worn.ce;
    // Power 120 against a worn 150 shows a green ↓ with 30. Equal power takes the red ↑ with 0.
    text += difference < 0 ? Cat("<color=green>↓", PartnerNum0(-difference), "</color>")
                           : Cat("<color=red>↑", PartnerNum0(difference), "</color>");
  }
  text += Cat("</size>\n穿戴等级：", piece.level);
  const Base group = GroupOf(piece.area);
  text += Cat("\n类别：", piece.area, group == Base::Defence ? "[防御]" : group == Base::Hp ? "[生命]" : "[攻击]");
  const float base = group == Base::Defence ? piece.baseDefence : group == Base::Hp ? piece.baseHP : piece.baseAttack;
  const char* label = group == Base::Defence ? "基础防御:" : group == Base::Hp ? "基础生命:" : "基础攻击:";
  // The base is shown already multiplied: 200 with a factor of 1.25 reads 250, followed by +25%.
  text += Cat("\n<color=#ee0099>", label, Whole(factor * base), "</color>");
  if (enhancement > 0) text += Cat("<color=#66ccff> +", Fixed((factor - 1) * 100, 0), "%");

  const std::array<std::pair<const char*, float>, 6> flat = {
      std::pair{"\n<color=green>攻击 +", piece.attack}, {"\n<color=green>防御 +", piece.defence},
      {"\n<color=green>生命 +", piece.maxHp},           {"\n<color=green>力量 +", piece.attackPoint},
      {"\n<color=green>耐力 +", piece.defencePoint},    {"\n<color=green>体力 +", piece.hpPoint}};
  for (const auto& [words, value] : flat) {
    if (value > 0) text += Cat(words, Whole(value), "</color>");
  }
  if (piece.expMore > 0) text += Cat("\n<color=green>所有经验加成 +", Percent(piece.expMore), "</color>");
  if (piece.pojia > 0) text += Cat("\n<color=green>破甲 +", Whole(piece.pojia), "</color>");
  if (piece.lvReduce > 0) text += Cat("\n<color=green>穿戴等级 -", piece.lvReduce, "</color>");
  if (piece.allPoint > 0) text += Cat("\n<color=#ccff00ff>所有属性 +", Whole(piece.allPoint), "</color>");
  if (piece.finalHit > 0) text += Cat("\n<color=#ccff00ff>最终伤害 +", Percent(piece.finalHit), "</color>");
  if (piece.reduce > 0) text += Cat("\n<color=#66ccff>伤害减免 +", Percent(piece.reduce), "</color>");
  if (piece.skillHit > 0) text += Cat("\n<color=#66ccff>技能伤害 +", Percent(piece.skillHit), "</color>");

  // Gems belong to the worn slot, not to the piece, so a bag piece with -1 lists none.
  if (bodyIndex >= 0 && bodyIndex < SizeOf(partner.gemList)) {
    const GemStone2& gems = partner.gemList[bodyIndex];
    const std::array<std::pair<const std::string*, int>, 6> holes = {
        std::pair{&gems.gem1id, gems.gem1att}, {&gems.gem2id, gems.gem2att}, {&gems.gem3id, gems.gem3att},
        {&gems.gem4id, gems.gem4att},          {&gems.gem5id, gems.gem5att}, {&gems.gem6id, gems.gem6att}};
    for (int hole = 0; hole < SizeOf(holes); ++hole) {
      // A value below 1 counts as an empty hole. The numbering keeps the gaps, so gems in the
      // first and third holes read 孔1 and 孔3.
      if (holes[hole].second < 1) continue;
      const std::optional<Item2> gem = Tables().GetItem(*holes[hole].first);
      text += Cat("\n孔", hole + 1, ": ", gem ? GetQualityColor(*gem) : *holes[hole].first);
    }
  }
  return text;
}

std::string SourceLine(const Equipment2& piece) {
  // For a monster's drop, made already holds the whole phrase; otherwise it is a maker's name,
  // such as the 系统 that CreatArtifact sets.
  return Contains(piece.made, "怪物掉落") ? piece.made : Cat("由 ", piece.made, " 制作");
}

}  // namespace biluo
