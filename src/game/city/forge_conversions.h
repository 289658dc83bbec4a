// The forge's conversions of surplus: nine materials into yuanbao once a period, yuanbao tickets into 极冰石胆 or
// 玄星石, food into both, and 玄星石 into 极冰石胆. Each asks or explains first.
#pragma once

namespace biluo {

void OfferMaterialRecycle();
void ExplainTicketsToGall();
void ExplainTicketsToStars();
void ExplainFoodConversion();
// The food conversion itself, which the cornucopia also runs. False when it was refused.
bool ConvertFood();
void OfferStarExchange();

}  // namespace biluo
