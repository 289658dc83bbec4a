// The artifact, hidden weapon, fashion and mount. Each is built whole from a table row whenever its level changes.
#include "game/items/special_slots.h"

#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/base_player.h"
#include "game/items/equipment_id.h"
#include "game/items/equipment_power.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// By the artifact's stars, until it has a grade.
constexpr std::array kStarFactors = {1.0f, 1.1f, 1.2f, 1.35f, 1.5f, 1.7f, 1.9f, 2.2f, 2.5f, 2.9f};

using StatColumn = std::pair<float Equipment::*, int>;

// SetScaled puts these into all four pieces, so artifactTable and specialPieceTable must keep them
// in the same columns.
constexpr StatColumn kPointColumns[] = {{&Equipment::strongPoint, 14},
                                        {&Equipment::healthPoint, 15},
                                        {&Equipment::staminaPoint, 16},
                                        {&Equipment::bodyPoint, 17},
                                        {&Equipment::allPoint, 18}};

constexpr StatColumn kArtifactColumns[] = {
    {&Equipment::attack, 8},    {&Equipment::hitRate, 9},    {&Equipment::crit, 10},
    {&Equipment::defence, 11},  {&Equipment::maxHp, 12},     {&Equipment::dodge, 13},
    {&Equipment::critTime, 19}, {&Equipment::hpPercent, 21}, {&Equipment::critRisistance, 33}};

struct SpecialKind {
  int slot;
  std::string_view type;
  // The stats for a level lie at this row plus level / 10: the hidden weapon uses rows 2 to 11,
  // the fashion 12 to 21 and the mount 22 to 31. If a kind's rows move in the table, this number
  // must move with them.
  int rowBeforeFirst;                              // each kind has ten rows, for the levels 10 to 100
  std::array<std::string_view, 9> highNames;       // by the thousand, from level 1000
  // Scaled stats are assigned and flat ones added afterwards, so a stat may stand in both lists,
  // as the hidden weapon's hit rate and dodge do.
  std::vector<StatColumn> scaledStats, flatStats;  // a flat value is added whatever the level
};

const SpecialKind kHiddenWeapon{
    Slot::HiddenWeapon,
    "暗器",
    1,
    {"火龙镖", "飞蝗石", "龙须针", "飞天神爪", "诸葛神弩", "阎王贴", "佛怒唐莲", "菩提血", "观音泪"},
    {{&Equipment::attack, 3},
     {&Equipment::hitRate, 9},
     {&Equipment::defence, 11},
     {&Equipment::maxHp, 12},
     {&Equipment::dodge, 13}},
    {{&Equipment::hitRate, 7}, {&Equipment::dodge, 6}}};

const SpecialKind kFashion{
    Slot::Fashion,
    "时装",
    11,
    {"仙羽凝月", "翠竹悠悠", "紫陌红尘", "春风余雪", "雪羽霜衣", "才子佳人", "仙侣情缘", "清风怡江", "骷髅战甲"},
    {{&Equipment::defence, 11}, {&Equipment::maxHp, 12}, {&Equipment::dodge, 13}, {&Equipment::critRisistance, 33}},
    {{&Equipment::defence, 4}, {&Equipment::maxHp, 5}}};

const SpecialKind kMount{
    Slot::Mount,
    "坐骑",
    21,
    {"天河灵鹊", "烈火金刚", "沧海龙驹", "碧甲玄龟", "紫玉灵猫", "鬼马龙舟", "旋转木马", "应龙幻魂", "九州神龙"},
    {{&Equipment::attack, 8}, {&Equipment::hitRate, 9}, {&Equipment::crit, 10}, {&Equipment::critRisistance, 33}},
    {{&Equipment::attack, 3}}};

constexpr int kNameColumn = 2;
constexpr int kLowestLevel = 10;
constexpr int kLastTableLevel = 100;
constexpr int kFirstNumberedLevel = 91;
constexpr float kFactorPerLevel = 0.011f;  // past the table

void SetScaled(Equipment& piece, std::span<const StatColumn> stats, const TableRow& row, float factor) {
  for (const auto& [stat, column] : stats) piece.*stat = factor * row.Float(column);
}

// Completes a piece and puts it in its slot, overwriting what was worn there without returning it
// to the bag. The power is worked out once stats, type and slot number are set. NoteChange is
// given the piece in the slot, because the local one has been moved from by then.
void Wear(BasePlayer& player, Equipment piece, int slot, std::string_view type) {
  piece.type = type;
  piece.bigtype = 1;
  piece.madeType = static_cast<float>(slot);
  piece.id = GetID(player.log);
  piece.use = true;
  UpdatePiecePower(piece, ItemState::OnBody);
  player.equipmentlist[slot] = std::move(piece);
  Bag().NoteChange(player.equipmentlist[slot]);
}

// Names go by hundreds, not by tens as the stats do: a hidden weapon of level 250 takes its name
// from row 1 + 1 + 2 = 4 and gets the prefix "+5". Up to level 90 there is no prefix. From 1000
// the name comes from highNames instead, whose last entry serves level 9000 and above.
std::string NameAt(const SpecialKind& kind, int level) {
  if (level >= 1000) return std::string(kind.highNames[std::min(level / 1000, SizeOf(kind.highNames)) - 1]);
  return Cat(level >= kFirstNumberedLevel ? Cat("+", level / 10 % 10) : "",
             Tables().specialPieceTable.Row(kind.rowBeforeFirst + 1 + level / 100).Text(kNameColumn));
}

void Build(BasePlayer& player, const SpecialKind& kind, int level) {
  // The table has no row below level 10, so the slot keeps whatever it holds.
  if (level < kLowestLevel) return;
  // The division rounds down: level 57 reads the row for 50, and levels above 100 stay on the
  // tenth row.
  const TableRow row = Tables().specialPieceTable.Row(kind.rowBeforeFirst + std::min(level, kLastTableLevel) / 10);
  Equipment piece;
  piece.level = static_cast<float>(level);
  piece.nickName = NameAt(kind, level);
  // Growth goes on from the last row without a drop: 1 at level 100, 1.111 at 101, 2.2 at 200.
  const float factor = level <= kLastTableLevel ? 1 : piece.level * kFactorPerLevel;
  SetScaled(piece, kind.scaledStats, row, factor);
  SetScaled(piece, kPointColumns, row, factor);
  // Must follow SetScaled, which assigns: at level 200 the hidden weapon's hit rate is 2.2 times
  // column 9 plus column 7.
  for (const auto& [stat, column] : kind.flatStats) piece.*stat += row.Float(column);
  piece.GetQualityName(level / 10 % 10);
  Wear(player, std::move(piece), kind.slot, kind.type);
}

// With a grade, a star is worth a tenth of a grade: grade 1 with 5 stars gives 1.45 + 2.9 = 4.35.
// Grade 1 without stars gives 2.9, the same as 9 stars without a grade. Ungraded stars outside 0
// to 9 give 1 instead of reading past the table.
float ArtifactFactor(int stars, int grade) {
  if (grade >= 1) return static_cast<float>(stars) * 0.29f + static_cast<float>(grade) * 2.9f;
  return HasIndex(kStarFactors, stars) ? kStarFactors[stars] : 1;
}

}  // namespace

void BuildArtifact(BasePlayer& player, bool clear) {
  const TableRow row = Tables().artifactTable.Row(ToInt(player.level + 1));
  const int artifact = player.artifact, artifact2 = player.artifact2;
  const float factor = ArtifactFactor(artifact, artifact2);
  Equipment piece;
  piece.level = row.Float(0);
  piece.nickName = Cat(artifact2 >= 1 ? Cat("+", artifact2) : "", row.Text(kNameColumn));
  SetScaled(piece, kArtifactColumns, row, factor);
  SetScaled(piece, kPointColumns, row, factor);
  piece.GetQualityName(artifact);
  // Has to come before Wear, or the new artifact would be emptied with the rest.
  if (clear) {
    player.equipmentlist.fill(Equipment());
    for (const Equipment& emptied : player.equipmentlist) Bag().NoteChange(emptied);
  }
  Wear(player, std::move(piece), Slot::Artifact, "法宝");
}

void BuildHiddenWeapon(BasePlayer& player, int pieceLevel) { Build(player, kHiddenWeapon, pieceLevel); }
void BuildFashion(BasePlayer& player, int pieceLevel) { Build(player, kFashion, pieceLevel); }
void BuildMount(BasePlayer& player, int pieceLevel) { Build(player, kMount, pieceLevel); }

}  // namespace biluo
