// The forge's buttons of conversion: each explains or asks first, then shows what its conversion did or why not.
#pragma once

namespace biluo {

void OfferMaterialRecycle();
void ExplainTicketsToGall();
void ExplainTicketsToStars();
void ExplainFoodConversion();
// The food conversion itself, which the cornucopia also runs. False when it was refused or waits for the player:
// `warnOfLargeGrants` asks first when a grant would meet the large-amount loss of an existing stack.
bool ConvertFood(bool warnOfLargeGrants = false);
void OfferStarExchange();

}  // namespace biluo
