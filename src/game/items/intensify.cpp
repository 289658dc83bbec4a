/*
 * Raises a piece's intensify level by chance or by scroll, and turns the level into stats. An
 * attempt runs Check first, pays the price, and then sets the level from a scroll, adds one on a
 * lucky roll, or goes to Fail, which can take levels away. Level changes pass through SetLevel, so
 * that FinishIntensify brings the piece's stats and the player's into line.
 */
#include "game/items/intensify.h"

#include <cmath>

#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/equipment_power.h"
#include "game/items/knapsack.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

constexpr int kHighestLevel = 15;
constexpr int kLowestScrollLevel = 10;
constexpr int kScrollType = 12, kCharmType = 13;
constexpr int kRollThatCostsOneLevel = 91;
constexpr std::string_view kCharm = "防爆符";
constexpr float kBonusPerInscription = 0.05f;
constexpr int kIntensifyReason = 147;
constexpr std::string_view kSupportSpent = "道具已经消耗完毕";
constexpr std::string_view kBreakingWarning = "还没有使用防爆符\n+10以上强化装备有概率爆装";
constexpr std::string_view kUnknownSupport = "未知道具";  // a floating line, followed by the item's name

// The level that the scroll gives the piece; nothing for an unknown scroll.
std::optional<float> ScrollResult(const Item& scroll, const Equipment& piece) {
  // This scroll is relative, while the others name the level they give: on a +7 piece it gives 8,
  // and 卷轴·强化12 gives 12.
  if (scroll.nickName == "卷轴·强化+1") return piece.intensifyLV + 1;
  for (int level = kLowestScrollLevel; level <= kHighestLevel; ++level) {
    if (scroll.nickName == Cat("卷轴·强化", level)) return static_cast<float>(level);
  }
  return std::nullopt;
}

void SetLevel(Equipment& piece, float level) {
  piece.intensifyLV = level;
  FinishIntensify(piece);
}

}  // namespace

// Rows are keyed two above the level: a +0 piece reads row 2 and a +15 piece row 17, which
// FinishIntensify needs for the factor though no further step exists.
const LevelUp& IntensifyRow(const Equipment& piece) { return Tables().levelup.At(Cat(ToInt(piece.intensifyLV) + 2)); }

std::vector<ItemPtr> SupportItems() {
  std::vector<ItemPtr> items = Bag().itemList;
  std::erase_if(items, [](const ItemPtr& item) {
    return item->count <= 0 || (item->smalltype != kScrollType && item->smalltype != kCharmType);
  });
  return items;
}

Trade Intensifying::Price() const {
  Trade price{.pay = {{kIntensifyStone, 1}, {Currency::Gold, IntensifyRow(*piece).intensifyGold}},
              .reason = kIntensifyReason};
  // The support must stay last: Attempt drops it with pop_back when a scroll is unknown.
  if (support) price.pay.emplace_back(support->nickName, 1);
  return price;
}

std::optional<Refusal> Intensifying::Check() const {
  if (piece->intensifyLV >= kHighestLevel) return Refusal{"", "已经强化到极限了"};
  if (const auto shortOf = Bag().Check(Price())) {
    if (shortOf->name == kIntensifyStone) return Refusal{shortOf->name, "缺少材料 强化石"};
    if (shortOf->name == NameOf(Currency::Gold)) return Refusal{shortOf->name, "强化费用不足"};
    return Refusal{shortOf->name, std::string(kSupportSpent)};
  }
  if (!support && piece->intensifyLV > kHighestSafeIntensifyLevel && warnOfBreaking) {
    return Refusal{std::string(kCharm), std::string(kBreakingWarning)};
  }
  if (!support || support->smalltype != kScrollType) return std::nullopt;
  const std::optional<float> result = ScrollResult(*support, *piece);
  // A scroll has to raise the level, so a scroll for 12 is refused on a +12 piece. An unknown
  // scroll has no result and passes.
  if (result && *result <= piece->intensifyLV) return Refusal{support->nickName, "强化等级超过道具最大效果"};
  return std::nullopt;
}

bool Intensifying::Attempt() {
  if (const auto refusal = Check()) {
    // A spent support is let go, and the warning is given once: the next press goes ahead without a charm.
    if (refusal->text == kSupportSpent) support = nullptr;
    if (refusal->text == kBreakingWarning) warnOfBreaking = false;
    ShowTip(refusal->text);
    return false;
  }
  // Counted before the payment, since afterwards the last charm is gone from the bag.
  const bool lastCharm = support && support->nickName == kCharm && Bag().Count(kCharm) == 1;
  const bool scroll = support && support->smalltype == kScrollType;
  const std::optional<float> scrolled = scroll ? ScrollResult(*support, *piece) : std::nullopt;
  Trade price = Price();
  // An unknown scroll is kept, while the gold and the stone are paid all the same.
  if (scroll && !scrolled) price.pay.pop_back();
  Bag().Apply(price);
  const LevelUp& row = IntensifyRow(*piece);
  const auto roll = static_cast<float>(RandomInt(0, 99));

  if (scroll && !scrolled) {
    ShowRollTip(Cat(kUnknownSupport, support->nickName));
  } else if (scroll) {
    SetLevel(*piece, *scrolled);
    ShowRollTip("使用 " + support->nickName + " 成功");
  } else if (roll < row.intensifyRate) {
    ShowRollTip("强化成功");
    SetLevel(*piece, piece->intensifyLV + 1);
  } else {
    Fail();
  }
  // A charm is spent whether or not it was needed.
  if (lastCharm) ShowTip("[防爆符]已经消耗完毕");
  return true;
}

void Intensifying::Fail() {
  std::string report = "强化失败";
  const float level = piece->intensifyLV;
  if (level > kHighestSafeIntensifyLevel) {
    const int roll = RandomInt(0, 99);
    // The one-level loss is tested first, and a charm does not prevent it.
    if (roll >= kRollThatCostsOneLevel) {
      report += "掉1级";
      SetLevel(*piece, level - 1);
    } else if (static_cast<float>(roll) > 100 - std::pow(level, 1.5f)) {
      // At +12 the limit is 100 - 12^1.5, about 58.4, so rolls 59 to 90 land here; at +15 it is
      // about 41.9 and they start at 42. A charm in use saves both levels.
      const bool charmed = support && support->nickName == kCharm;
      report += charmed ? "装备坏掉了防爆符 生效" : "装备坏掉了掉2级";
      if (!charmed) SetLevel(*piece, level - 2);
    }
  }
  ShowRollTip(report);
}

// Works from the base stats on every call, so running it again does not compound.
void FinishIntensify(Equipment& piece) {
  const float factor = IntensifyRow(piece).intensifyValue;
  const float inscription = piece.inscription;
  // Three inscriptions give 1 + 3 * 0.05 = 1.15; a count above the maximum gives no bonus at all.
  const float inscribed =
      inscription <= static_cast<float>(piece.inscriptionMax) ? 1 + inscription * kBonusPerInscription : 1;
  const auto intensified = [&](float base) { return base * factor * inscribed; };
  const int slot = piece.slot();
  // The ranges rely on the order of the slots. Slots outside them keep the intensified stats they
  // had.
  if (slot >= Slot::Ring && slot <= Slot::Weapon) {
    piece.intensifyAttack = intensified(piece.baseAttack);
  } else if (slot == Slot::Necklace) {
    piece.intensifyHitrate = intensified(piece.baseHitrate);
    piece.intensifyDodge = intensified(piece.baseDodge);
  } else if (slot >= Slot::Trousers && slot <= Slot::Shoes) {
    piece.intensifyDefence = intensified(piece.baseDefence);
    piece.intensifyHp = intensified(piece.baseHp);
  }
  UpdatePiecePower(piece, ItemState::OnBody);
  CalculateBaseAttribute(CurrentPlayer());
  RedrawTopBar(true);
}

}  // namespace biluo
