// Suits: worn main pieces of one level tier, suit level and kind earn a bonus for each piece from the second on.
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

constexpr int kFirstTier = 8;  // the tier of the table's first row
// Tiers beyond the last row share it: level 250 is tier 25 and reads row 25 - 8 = 17, and level
// 300 reads row 17 too.
constexpr int kLastRow = 17;
constexpr int kFullSuit = 8;
constexpr float kCritDamagePerCrit = 5;
// By suit level less one: suit level 1 takes 0.75. A level outside the three takes 1.
constexpr std::array kLevelFactors = {0.75f, 0.94f, 1.18f};

struct SuitStyle {
  std::string_view name, colour, verse;
};

// By kind, then by suit level.
constexpr SuitStyle kStyles[2][3] = {
    {{"剑来", "<color=#00ff00>", "十步杀一人\n千里不留行</color>"},
     {"问剑", "<color=#FFFF00>", "剑问世间不平事\n来无影也去无踪</color>"},
     {"无剑", "<color=#ee0099>", "草木竹石均可为剑\n渐进于无剑胜有剑之境</color>"}},
    {{"天涯", "<color=#00ff00>", "昨夜西风凋碧树\n独上高楼,望尽天涯路</color>"},
     {"不悔", "<color=#FFFF00>", "衣带渐宽终不悔\n为伊消得人憔悴</color>"},
     {"回首", "<color=#ee0099>", "众里寻他千百度,蓦然回首\n那人却在灯火阑珊处</color>"}}};

using Pieces = std::vector<const Equipment*>;
// The value of each step, by its number of pieces.
using Steps = std::array<float, kFullSuit + 1>;

int TierOf(const Equipment& piece) { return ToInt(piece.level * 0.1f); }

// Divides each group by a key, in the order in which the keys first appear.
std::vector<Pieces> Divide(const std::vector<Pieces>& groups, int (*key)(const Equipment&)) {
  // Each group is divided on its own, so pieces parted by an earlier key never meet again. The
  // first piece of a part stands for its key, and an empty group leaves no part, which is why the
  // front of every returned group can be read.
  std::vector<Pieces> divided;
  for (const Pieces& group : groups) {
    std::vector<Pieces> parts;
    for (const Equipment* piece : group) {
      Pieces* part = FindIf(parts, [&](const Pieces& other) { return key(*other.front()) == key(*piece); });
      (part ? *part : parts.emplace_back()).push_back(piece);
    }
    divided.insert(divided.end(), parts.begin(), parts.end());
  }
  return divided;
}

// The groups that earn something.
std::vector<Pieces> SuitGroups(const BasePlayer& player) {
  // The groups point into equipmentlist, so they hold only until that list changes.
  Pieces candidates;
  for (const Equipment& piece : player.equipmentlist) {
    if (piece.slot() < Slot::kMainCount && piece.suit > 0) candidates.push_back(&piece);
  }
  // Levels 80 and 82 both have tier 8, so such pieces stay together unless their suit level or
  // kind differs.
  std::vector<Pieces> groups = Divide({candidates}, TierOf);
  groups = Divide(groups, [](const Equipment& piece) { return piece.suit; });
  groups = Divide(groups, [](const Equipment& piece) { return piece.ad; });
  // What remains has at least two pieces, a tier the table covers and one of the two kinds;
  // StepValues and StyleOf index by tier and kind without checking them.
  std::erase_if(groups, [](const Pieces& group) {
    const Equipment& first = *group.front();
    return group.size() < 2 || TierOf(first) < kFirstTier || (first.ad != kAttackSuit && first.ad != kDefenceSuit);
  });
  return groups;
}

Steps StepValues(const Equipment& piece) {
  const TableRow row = Tables().suitTable.Row(std::min(TierOf(piece) - kFirstTier, kLastRow));
  const float factor = HasIndex(kLevelFactors, piece.suit - 1) ? kLevelFactors[piece.suit - 1] : 1;
  Steps steps{};
  // Each kind spans eight columns, with the bonus for n pieces at 8 * kind + n - 1: kind 0 uses
  // columns 1 to 7 and kind 1 columns 9 to 15. Steps 0 and 1 stay zero.
  for (int pieces = 2; pieces <= kFullSuit; ++pieces) steps[pieces] = factor * row.Float(8 * piece.ad + pieces - 1);
  return steps;
}

// The step for five pieces is only shown.
void AddGroup(BasePlayer& player, const Pieces& group) {
  const Steps steps = StepValues(*group.front());
  const bool attackSuit = group.front()->ad == kAttackSuit;
  const int worn = SizeOf(group);
  // Steps add up: four attack pieces put steps 2 and 4 into suitFinal and step 3 into suitAttack.
  for (const int pieces : {2, 4, 6}) {
    if (worn >= pieces) (attackSuit ? player.suitFinal : player.suitReduce) += steps[pieces];
  }
  if (worn >= 3) (attackSuit ? player.suitAttack : player.suitDefence) += steps[3];
  // Only whole points count: 7.5 adds 7.
  if (worn >= 7) player.suitAllpoint += std::trunc(steps[7]);
  if (worn < kFullSuit) return;
  if (attackSuit) {
    player.suitCrit += steps[8];
    player.suitCritTime = kCritDamagePerCrit * steps[8];
  } else {
    player.suitRate += steps[8];
    player.suitDodge += steps[8];
  }
}

SuitStyle StyleOf(const Equipment& piece) {
  return HasIndex(kStyles[piece.ad], piece.suit - 1) ? kStyles[piece.ad][piece.suit - 1] : SuitStyle{};
}

std::string BonusText(const Pieces& group) {
  const Steps steps = StepValues(*group.front());
  const SuitStyle style = StyleOf(*group.front());
  const bool attackSuit = group.front()->ad == kAttackSuit;
  const auto percent = [](std::string_view stat, float value) { return Cat(stat, " +", value * 100, "%"); };
  // A step that is reached takes the suit's colour, the others are grey: with three pieces, the
  // lines for 2 and 3 are lit.
  const auto line = [&](int pieces, const std::string& bonus) {
    return Cat(SizeOf(group) >= pieces ? style.colour : "<color=grey>", pieces > 2 ? "\n" : "", pieces, "件套属性 ",
               bonus, "</color>");
  };
  const std::string_view damage = attackSuit ? "最终伤害" : "减免伤害";
  const std::string full =
      attackSuit
          ? Cat(percent("暴击概率", steps[8]), "\n8件套属性 ", percent("暴击伤害", kCritDamagePerCrit * steps[8]))
          : Cat(percent("命中概率", steps[8]), "\n8件套属性 ", percent("闪避概率", steps[8]));
  // The colour opened before the name is closed by the tag at the end of the verse.
  return Cat(line(2, percent(damage, steps[2])), line(3, percent(attackSuit ? "物理攻击" : "物理防御", steps[3])),
             line(4, percent(damage, steps[4])),
             line(5, Cat(attackSuit ? "所有属性 +" : "五行防御 +", ToInt(steps[5]))),
             line(6, percent(damage, steps[6])), line(7, Cat("所有属性 +", ToInt(steps[7]))), line(8, full), "\n",
             style.colour, style.name, "(", SizeOf(group), "/8)\n", style.verse);
}

// The title and the eight pieces of the suit, with those worn at exactly this piece's level lit.
std::string PiecesText(const BasePlayer& player, const Equipment& shown) {
  // Never empty, as the shown piece is itself in the list and matches itself.
  Pieces worn;
  for (const Equipment& piece : player.equipmentlist) {
    if (piece.ad == shown.ad && piece.suit == shown.suit && piece.level == shown.level) worn.push_back(&piece);
  }
  const std::string& firstName = worn.front()->nickName;
  const std::string base = firstName.substr(0, firstName.find("の"));
  std::string list = base + Join({"长剑", "项链", "戒指", "护符", "战盔", "铠甲", "短裤", "战靴"}, "\n" + base);
  for (const Equipment* piece : worn) {
    const std::string& own = piece->nickName;
    const std::string name = piece->IsGod() ? Substring(own, 0, 2) + Substring(own, 3) : own;
    if (!name.empty()) list = Replace(list, name, Cat("<color=orange>", name, "</color>"));
  }
  return Cat(SizeOf(worn) == kFullSuit ? "<color=orange>" : "<color=grey>", "<color=red>【", shown.suit, "级",
             shown.ad == kAttackSuit ? "攻击" : "防御", "套装】</color>\n", base, "●", StyleOf(shown).name, "（",
             SizeOf(worn), "/8）\n", list, "</color>");
}

}  // namespace

// Works in two ways on the same groups: 0 recomputes the player's suit bonuses and returns an
// empty text, while any other value describes the suit of the piece with that id, or returns an
// empty text if its group earns nothing.
std::string BasePlayer::GetSuitValue(std::string_view pieceId, int show) {
  const std::vector<Pieces> groups = SuitGroups(*this);
  if (show == 0) {
    // AddGroup adds to most of these, so they start from zero; otherwise each call would pile the
    // bonuses up again.
    suitAttack = suitDefence = suitRate = suitDodge = suitCrit = suitCritTime = suitAllpoint = suitFinal = suitReduce =
        0;
    for (const Pieces& group : groups) AddGroup(*this, group);
    return {};
  }
  for (const Pieces& group : groups) {
    for (const Equipment* piece : group) {
      if (piece->id == pieceId) return Cat(PiecesText(*this, *piece), "\n", BonusText(group));
    }
  }
  return {};
}

}  // namespace biluo
