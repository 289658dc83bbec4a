// The 72 pets in their nine star tiers, and the bonus that their levels give. Pet number 0 stands for pet food.
// A number that is no pet gives 0 or an empty text.
#pragma once

#include <string>

namespace biluo {

struct Kennel1;
struct BasePlayer;

namespace pet_table {

int GetStarNo(int pet);
// The bonus for each of the pet's levels.
float GetStarAtt(int pet);
// The name, and a label such as "2星", in the colour of the tier.
std::string GetQuanlityColor(int pet);
std::string GetStar(int pet);

float GetPetAtt(const Kennel1& kennel, int pet);
std::string GetPetLevel(const Kennel1& kennel, int pet);
// What the texts promise of this commander. The real bonus goes by one per cent a star.
int DescribedCommanderPercent(int pet);

// Stores the total pet bonus, which reaches the attributes when they are next calculated.
void UpdatePetAtt(BasePlayer& player);

}  // namespace pet_table
}  // namespace biluo
