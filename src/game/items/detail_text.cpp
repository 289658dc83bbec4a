/*
 * Composes the rich text that describes a piece of gear or an item. Both descriptions are gathered
 * line by line in a Lines object, whose Text call at the end may swap the whole result for a
 * longer stored text. A piece's description also draws on the current player: resonance,
 * advancement and gems come from the player's records and not from the piece. The power it prints
 * is read as it stands, so callers bring it up to date first.
 */
#include "game/items/detail_text.h"

#include <cmath>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/items/equipment_power.h"
#include "game/items/gem_inlay.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr std::string_view kPriceColor = "<color=#ffffffff>";
constexpr std::string_view kRolledColor = "<color=#6495edff>";
constexpr std::string_view kPointColor = "<color=#ccff00ff>";
constexpr std::string_view kBonusColor = "<color=#66ccff>";
// Closes any of the tags above; a line that opens a colour must end with it.
constexpr std::string_view kEndColor = "</color>";

// Matched against the whole name; DescribeItem gives these a notice in place of their description.
constexpr std::string_view kVoidItems[] = {"防爆符",      "重铸石",      "刻铭符",      "强化石",
                                           "卷轴·强化10", "卷轴·强化11", "卷轴·强化12", "卷轴·强化13",
                                           "卷轴·强化14", "卷轴·强化15", "卷轴·强化+1", "卷轴·强化转移"};

// A description with one of these marks gives way to the dungeon card's whole account, which is too long for the item
// table: the mark that item texts have long carried, and the words of our own card's description.
constexpr std::array<std::string_view, 2> kLongTextMarks = {"233级后", "直接获得副本的掉落"};
// The level must be above this: a god piece at exactly 250 shows its points without the bonus.
constexpr float kGodBonusShownAboveLevel = 250;

class Lines {
 public:
  void Add(std::string_view line) { text_ += Cat(line, "\n"); }
  // A stat that is not above zero has no line.
  void EnterList(std::string_view color, std::string_view label, float value, std::string_view suffix = "") {
    // The suffix stands outside the label's colour and brings its own tags. Without a colour there
    // is no closing tag either, or it would be left unmatched.
    if (value > 0) Add(Cat(color, label, ToLong(value), color.empty() ? "" : kEndColor, suffix));
  }
  // The marks are sought in everything gathered so far, and one hit drops all those lines in
  // favour of the stored text. Afterwards a backslash followed by n, two characters in the source
  // text, becomes a real line break.
  std::string Text() const {
    const bool marked =
        std::ranges::any_of(kLongTextMarks, [&](std::string_view mark) { return Contains(text_, mark); });
    return Replace(marked ? LoadText("copyIN") : text_, "\\n", "\n");
  }

 private:
  std::string text_;
};

bool IsSpecial(const Equipment& piece) { return piece.slot() >= Slot::kMainCount; }

// The tests depend on the order of the slots: those up to Weapon are attack, and those from
// kMainCount on are special. Necklace is special by name although it lies among the main slots. A
// slot outside the known range falls back to the attack label without brackets.
std::string_view CategoryOf(int slot) {
  if (slot < 0 || slot > Slot::HiddenWeapon) return "攻击";
  if (slot <= Slot::Weapon) return "[攻击]";
  return slot == Slot::Necklace || slot >= Slot::kMainCount ? "[特殊]" : "[防御]";
}

// Ends in "*", so the caller must append the amount.
std::string AdvancementCost(float quality, std::string_view material) {
  return Cat("进阶需要", GetQualityColor(false, quality, material), "*");
}

std::string ArtifactAdvancement(const BasePlayer& player) {
  if (player.artifact == 9 && player.artifact2 >= 120) return "已经升至顶级";
  // With artifact2 at 3 and artifact at 4 the cost is 270 + 40 + 10 = 320; from artifact2 10 on it
  // is a flat 900.
  const int cost = player.artifact2 >= 10 ? 900 : player.artifact2 * 90 + player.artifact * 10 + 10;
  return Cat(player.level < 90 ? "角色90级可进阶" : AdvancementCost(9, "四象宝珠"), cost);
}

// It is the worn piece that advances, whichever is shown.
std::string Advancement(int slot) {
  const BasePlayer& player = CurrentBasePlayer();
  if (slot == Slot::Artifact) return ArtifactAdvancement(player);
  const float level = player.equipmentlist[slot].level;
  // A level this high marks a piece with nothing left to advance to, so no cost is worked out.
  if (level >= 2e9f) return "已经升至顶级";
  // Grows tenfold over the first hundred levels: level 0 costs 10^1.09, about 12. Above 100 the
  // cost is fixed at 100, which also keeps the power from running away.
  const int cost = level > 100 ? 100 : ToInt(std::pow(10.0f, level / 100 + 1.09f));
  if (slot == Slot::HiddenWeapon) return Cat(AdvancementCost(3, "空冥石"), cost);
  return Cat(AdvancementCost(9, slot == Slot::Mount ? "龙血石" : "龙鳞"), cost);
}

// A necklace has base hit and dodge where the other attack pieces have base attack. Base values
// take the piece's own colour and the added ones the common rolled colour.
void AddAttackStats(Lines& lines, const Equipment& piece, std::string_view ownColor) {
  if (piece.slot() == Slot::Necklace) {
    lines.EnterList(ownColor, "基础命中  +", piece.intensifyHitrate);
    lines.EnterList(ownColor, "基础闪避  +", piece.intensifyDodge);
  } else {
    lines.EnterList(ownColor, "基础攻击  +", piece.intensifyAttack);
  }
  lines.EnterList(kRolledColor, "攻击  +", piece.attack);
  lines.EnterList(kRolledColor, "命中  +", piece.hitRate);
  lines.EnterList(kRolledColor, "暴击  +", piece.crit);
}

void AddDefenceStats(Lines& lines, const Equipment& piece, std::string_view ownColor) {
  lines.EnterList(ownColor, "基础防御  +", piece.intensifyDefence);
  lines.EnterList(ownColor, "基础生命  +", piece.intensifyHp);
  // Stands even when none of the added stats below is above zero.
  lines.Add("附加属性");
  lines.EnterList(kRolledColor, "防御  +", piece.defence);
  lines.EnterList(kRolledColor, "闪避  +", piece.dodge);
  lines.EnterList(kRolledColor, "血上限  +", piece.maxHp);
}

void AddSpecialStats(Lines& lines, const Equipment& piece) {
  lines.EnterList(kRolledColor, "攻击  +", piece.attack);
  lines.EnterList(kRolledColor, "防御  +", piece.defence);
  lines.EnterList(kRolledColor, "血上限  +", piece.maxHp);
  lines.EnterList(kRolledColor, "命中  +", piece.hitRate);
  lines.EnterList(kRolledColor, "暴击  +", piece.crit);
  lines.EnterList(kRolledColor, "暴击抵抗  +", piece.critRisistance);
  lines.EnterList(kRolledColor, "闪避  +", piece.dodge);
  if (piece.slot() != Slot::Artifact) return;
  // critTime is a fraction, so 0.25 reads as 25%, whereas hpPercent is already in percent and is
  // printed as it is.
  if (piece.critTime > 0) lines.Add(Cat(kRolledColor, "暴击伤害  +", piece.critTime * 100, "%", kEndColor));
  if (piece.hpPercent > 0) lines.Add(Cat(kRolledColor, "生命  +", piece.hpPercent, "%", kEndColor));
}

// The necklace test must come first, since it closes the attack group; what remains is split at
// kMainCount. A piece without holes gets no stat lines at all.
void AddStats(Lines& lines, const Equipment& piece, std::string_view ownColor) {
  if (!piece.HasHoles()) return;
  if (piece.slot() <= Slot::Necklace) return AddAttackStats(lines, piece, ownColor);
  if (!IsSpecial(piece)) return AddDefenceStats(lines, piece, ownColor);
  AddSpecialStats(lines, piece);
}

// An empty bonus leaves the extra part out, which differs from a bonus of zero. With 0.2, a value
// of 50 is followed by the 10 it gains.
void AddPoints(Lines& lines, const Equipment& piece, std::optional<float> bonus) {
  const std::pair<std::string_view, float> points[] = {{"体力  +", piece.healthPoint},
                                                       {"力量  +", piece.strongPoint},
                                                       {"耐力  +", piece.staminaPoint},
                                                       {"身法  +", piece.bodyPoint},
                                                       {"所有属性  +", piece.allPoint}};
  for (const auto& [label, value] : points) {
    lines.EnterList(kPointColor, label, value,
                    bonus ? Cat(kBonusColor, " +", ConvertNum2(*bonus * value), kEndColor) : "");
  }
}

}  // namespace

// `hole` must be a valid index; hole 0 is shown as 孔1, and an unused one as 空.
std::string DescribeHole(const HoleList& holes, int hole) {
  return Cat("孔", hole + 1, ":", holes[hole].use ? GetQualityColor(holes[hole]) : "空");
}

std::string DescribePiece(const Equipment& piece, PieceTextOptions options) {
  BasePlayer& player = CurrentBasePlayer();
  const int slot = piece.slot();
  // Guards the lookups by slot further down, in the player's hole lists and worn pieces.
  const bool hasHoles = slot >= 0 && slot < Slot::kWithHolesCount;
  const std::string color = GetColor(piece.Stars(), piece.nickName);
  const int resonance = Knapsack::MinSuitLV();
  // Special pieces gain from the resonance of the whole outfit, main pieces from their own
  // blessing.
  const float bonus = IsSpecial(piece) ? ResonanceBonus(resonance) : BlessingBonus(piece);

  Lines lines;
  lines.Add(Cat("  ", piece.NewName(), color, " ", piece.nickName, kEndColor, options.markWorn ? "(已装备)" : ""));
  lines.Add(piece.qualityName);
  lines.EnterList("", "等级需求:", piece.level);
  if (IsSpecial(piece) && hasHoles) lines.Add(Advancement(slot));
  lines.Add(Cat("类别:", piece.type, CategoryOf(slot)));
  if (IsSpecial(piece)) {
    lines.Add(Cat(resonance, "阶共鸣加成:", kBonusColor, Fixed(bonus * 100, 2), "%", kEndColor));
  } else if (piece.IsGod()) {
    lines.Add(Cat(piece.organ, "阶神佑加成:", kBonusColor, ToLong(bonus * 100), "%", kEndColor));
  }
  AddStats(lines, piece, color);
  // Special pieces show the gain from resonance 1 on; main pieces must be god gear and above the
  // level limit.
  const bool showsBonus = IsSpecial(piece) ? resonance >= 1 : piece.IsGod() && piece.level > kGodBonusShownAboveLevel;
  AddPoints(lines, piece, showsBonus ? std::optional(bonus) : std::nullopt);

  if (options.withGems && hasHoles && piece.level >= kLevelForGems) {
    // Gems belong to the player's slot and not to the piece, so any piece of this slot would list
    // the same ones.
    const HoleList& holes = player.holelist(slot);
    for (int hole = 0; hole < SizeOf(holes); ++hole) lines.Add(DescribeHole(holes, hole));
  }
  lines.Add("评分：" + ConvertNum2(piece.ce));
  if (!piece.madein.empty()) lines.Add("✿made by " + piece.madein + "✿");
  if (piece.suit >= 1 && !IsSpecial(piece)) lines.Add(player.GetSuitValue(piece.id, 1));
  return lines.Text();
}

// The currency only names the unit; the price is the item's yBprice and has to be set beforehand.
// A price of zero gets no line.
std::string DescribeItem(const Item& item, Currency pricedIn) {
  if (Has(kVoidItems, item.nickName)) return "此道具已经作废\n当前版本已经没有用途";
  Lines lines;
  lines.Add(GetQualityColor(item));
  lines.EnterList("", "等级需求:", item.level);
  lines.Add("类别:" + item.typeIntroduce);
  lines.EnterList(kPriceColor, Cat(NameOf(pricedIn), "价格:"), item.yBprice);
  lines.Add(item.introduce);
  return lines.Text();
}

}  // namespace biluo
