// What the ranks of the three nobility tracks are worth.
#pragma once

namespace biluo {

struct XianJieAtt;

struct NobilityBonus {
  float attributes = 0;  // on attack, defence and hit points
  float spiritStones = 0;
};

// Of one track. A rank outside 1 to 11 gives nothing.
NobilityBonus BonusOfNobilityRank(int rank);

// Each adds the bonuses of all three tracks to the factor.
void GetNobilityATT(const XianJieAtt& ranks, float& factor);
void GetLingshi(const XianJieAtt& ranks, float& factor);

}  // namespace biluo
