// The forge's conversions of surplus: nine materials into yuanbao once a period, yuanbao tickets into 极冰石胆 or
// 玄星石, food into both, and 玄星石 into 极冰石胆. Each asks or explains first.
#pragma once

namespace biluo {

struct Player;

// Whether all nine techniques stand at their top level, which the conversions and the cornucopia ask for.
bool TechniquesComplete(const Player& player);
void OfferMaterialRecycle();
void ExplainTicketsToGall();
void ExplainTicketsToStars();
void ExplainFoodConversion();
// The food conversion itself, which the cornucopia also runs. False when it was refused or waits for the player:
// `warnOfLargeGrants` asks first when a grant would meet the large-amount loss of an existing stack.
bool ConvertFood(bool warnOfLargeGrants = false);
void OfferStarExchange();

}  // namespace biluo
