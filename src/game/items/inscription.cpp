#include "game/items/inscription.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kLowestPieceLevel = 40;

bool Refuse(const std::string& text) {
  ShowRollTip(text);
  return false;
}

}  // namespace

float InscriptionGold(const Equipment& piece) { return piece.level * (piece.level * 1000 * piece.inscription) / 3; }

std::string InscriptionNeeds(const Equipment& piece) { return Cat("强化该装备需要:刻铭符*", piece.inscription + 1); }

bool CanInscribe(const Equipment& piece) {
  if (!piece.IsMain()) return Refuse("特殊装备不能刻铭");
  if (piece.inscription >= static_cast<float>(piece.inscriptionMax)) return Refuse("已达最高等级");
  return piece.level >= kLowestPieceLevel || Refuse("40级以上的装备才能刻铭");
}

bool Inscribe(Equipment& piece) {
  const ItemPtr charms = Bag().FindItem("刻铭符");
  const float gold = InscriptionGold(piece);
  if (!charms) return Refuse("缺少材料 刻铭符");
  if (charms->count < piece.inscription + 1) return Refuse(InscriptionNeeds(piece));
  if (CurrentPlayer().gold < gold) return Refuse("需要花费: " + ConvertNum2(gold));
  if (!CanInscribe(piece)) return false;

  ++piece.inscription;
  ShowRollTip(Cat("消耗", GetQualityColor(*charms), "*", piece.inscription, "装备刻铭成功"));
  piece.IntensifyFinish();
  CurrentPlayer().AddGold(-gold, 208);
  Bag().AddItem(charms, false, ToLong(piece.inscription));
  return true;
}

}  // namespace biluo
