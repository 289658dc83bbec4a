/*
 * Prices and carries out one inscription of a piece, paid in charms and gold. The price is checked
 * before the piece itself, and nothing is paid until both have passed; then the level rises and
 * FinishIntensify works out the stats from it.
 */
#include "game/items/inscription.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/items/intensify.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kLowestPieceLevel = 40;
constexpr std::string_view kCharm = "刻铭符";
constexpr int kReason = 208;

bool Refuse(const std::string& text) {
  ShowRollTip(text);
  return false;
}

}  // namespace

// At level 60 with 2 inscriptions this is 60 * 60 * 1000 * 2 / 3 = 2,400,000. The first
// inscription costs no gold, as the factor is then 0.
float InscriptionGold(const Equipment& piece) { return piece.level * (piece.level * 1000 * piece.inscription) / 3; }

std::string InscriptionNeeds(const Equipment& piece) { return Cat("强化该装备需要:刻铭符*", piece.inscription + 1); }

bool CanInscribe(const Equipment& piece) {
  if (!piece.IsMain()) return Refuse("特殊装备不能刻铭");
  if (piece.inscription >= static_cast<float>(piece.inscriptionMax)) return Refuse("已达最高等级");
  return piece.level >= kLowestPieceLevel || Refuse("40级以上的装备才能刻铭");
}

bool Inscribe(Equipment& piece) {
  const float gold = InscriptionGold(piece);
  const Trade price{.pay = {{kCharm, ToLong(piece.inscription) + 1}, {Currency::Gold, gold}}, .reason = kReason};
  if (const auto shortOf = Bag().Check(price)) {
    if (shortOf->name != kCharm) return Refuse("需要花费: " + ConvertNum2(gold));
    return Refuse(Bag().FindItem(kCharm) ? InscriptionNeeds(piece) : Cat("缺少材料 ", kCharm));
  }
  if (!CanInscribe(piece)) return false;

  const ItemPtr charms = Bag().FindItem(kCharm);  // for its colour, even once it is used up
  Bag().Apply(price);
  ++piece.inscription;
  // The level just reached equals the charms paid: going from 2 to 3 took 2 + 1.
  ShowRollTip(Cat("消耗", GetQualityColor(*charms), "*", piece.inscription, "装备刻铭成功"));
  FinishIntensify(piece);
  return true;
}

}  // namespace biluo
