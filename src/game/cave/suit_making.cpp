/*
 * Prices, makes and dissolves suits, whose whole state is two fields of the piece: suit, the level
 * reached, and ad, the type. PrepareSuit settles the type first, SuitQuestion then words the offer
 * from it, and NewMethod1 pays and raises the level. DecomposeSuit sets the level back to zero for
 * a part of the materials, which frees the piece for the other type. Costs and returns both derive
 * from the piece's level and its present suit level, so they have to be worked out before suit
 * changes.
 */
#include "game/cave/suit_making.h"

#include <span>

#include "engine/strings.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr std::string_view kGold = "精金石", kTanzanite = "坦桑石", kDemonStone = "大魔石";
constexpr float kLowestPieceLevel = 100;
constexpr int kTopSuit = 3;
constexpr int kDemonStones = 3;
constexpr float kShareReturned = 0.9f;

int Scaled(int amount, float factor) { return ToInt(static_cast<float>(amount) * factor); }

// Grows in a straight line with the level: about 80 at level 100 and about 197 at level 200.
// PrepareSuit turns away lower levels, for which the rise would be negative.
int BaseGold(const Equipment& piece) {
  const float rise = (piece.level - kLowestPieceLevel) * 0.1f * 0.233f;
  return ToInt((static_cast<double>(rise) + 1.61) * 50);
}

int BaseTanzanite(const Equipment& piece) { return Scaled(BaseGold(piece), 0.23f); }

// Of the next level. The top suit has none, and its question names the base amounts.
std::vector<Goods> CostOf(const Equipment& piece) {
  const int gold = BaseGold(piece), tanzanite = BaseTanzanite(piece);
  switch (piece.suit) {
    case 0:
      return {{kGold, gold}};
    case 1:
      return {{kGold, Scaled(gold, 1.23f)}, {kTanzanite, tanzanite}};
    case 2:
      // The gold factor is 1.23 squared, so gold has risen by 23% twice, tanzanite once.
      return {{kGold, Scaled(gold, 1.5129f)}, {kTanzanite, Scaled(tanzanite, 1.23f)}, {kDemonStone, kDemonStones}};
    default:
      return {{kGold, gold}, {kTanzanite, tanzanite}, {kDemonStone, kDemonStones}};
  }
}

// Returns 90% of the base amounts for the levels made, not of the higher prices paid. At level 200
// a suit of level 2 cost about 197 + 242 gold and returns about 0.9 * 394 = 354.
std::vector<Goods> ReturnsOf(const Equipment& piece) {
  std::vector<Goods> returns = {{kGold, Scaled(piece.suit * BaseGold(piece), kShareReturned)},
                                {kTanzanite, Scaled((piece.suit - 1) * BaseTanzanite(piece), kShareReturned)},
                                {kDemonStone, Scaled((piece.suit - 2) * kDemonStones, kShareReturned)}};
  // A level 1 suit used no tanzanite or demon stones, and its formula gives zero and a negative
  // amount for them. Without a suit the list ends up empty.
  std::erase_if(returns, [](const Goods& goods) { return goods.amount <= 0; });
  return returns;
}

std::string Lines(const std::vector<Goods>& list) {
  std::vector<std::string> lines;
  std::ranges::transform(list, std::back_inserter(lines), ColoredGoods);
  return Join(lines, "\n");
}

std::string TypeName(int type) { return type == kDefenceSuit ? "防御套装" : "攻击套装"; }

}  // namespace

std::string SuitLabel(const Equipment& piece) {
  if (piece.suit <= 0) return "";
  // The level is rounded down to tens, so 128 reads as 120.
  return Cat("[Lv", ToInt(piece.level) / 10 * 10, TypeName(piece.ad), "]", piece.suit, "级");
}

bool PrepareSuit(Equipment& piece, int type) {
  if (piece.level < kLowestPieceLevel) {
    ShowTip("100级以上的装备才可以制作");
    return false;
  }
  // Only a piece that already has suit levels is bound to its type; at suit zero the type can be
  // changed freely.
  if (piece.suit > 0 && piece.ad != type) {
    ShowRollTip(type == kDefenceSuit ? "攻击套装需要先分解才可以制作防御套装" : "防御套装需要先分解才可以制作攻击套装");
    return false;
  }
  piece.ad = type;
  Bag().NoteChange(piece);
  return true;
}

std::string SuitQuestion(const Equipment& piece) {
  return Cat("是否要制作", GetQualityColor(piece), "为", TypeName(piece.ad), "\n需要：\n", Lines(CostOf(piece)),
             piece.suit > 1 ? "" : "\n");
}

bool NewMethod1(Equipment& piece) {
  const Trade cost{.pay = CostOf(piece)};
  // The cost is fixed before the level rises, as CostOf reads suit. The top level is tested first
  // and has its own message, because CostOf returns amounts for it too.
  if (piece.suit >= kTopSuit || Bag().Check(cost)) {
    ShowTip(piece.suit >= kTopSuit ? "已经是顶级套装了" : "制作此套装需要\n" + Lines(cost.pay));
    return false;
  }
  Bag().Apply(cost);
  ++piece.suit;
  Bag().NoteChange(piece);
  ShowTip("套装制作成功");
  return true;
}

bool DecomposeSuit(Equipment& piece) {
  const std::vector<Goods> returns = ReturnsOf(piece);
  // When the bag cannot take the returns, the piece keeps its suit.
  if (!TradeOrTell({.get = returns})) return false;
  piece.suit = 0;
  Bag().NoteChange(piece);
  if (!returns.empty()) ShowTip(Cat("分解得到:\n", Lines(returns), "\n"));
  return true;
}

void SwapSuitTypes() {
  for (Equipment& piece : std::span(CurrentBasePlayer().equipmentlist).first(Slot::kMainCount)) {
    // Subtracting from the sum of both types gives the other one; a piece with neither type keeps
    // its value. Suit levels stay, so no decomposing is needed here.
    if (piece.ad == kAttackSuit || piece.ad == kDefenceSuit) piece.ad = kAttackSuit + kDefenceSuit - piece.ad;
    Bag().NoteChange(piece);
  }
}

}  // namespace biluo
