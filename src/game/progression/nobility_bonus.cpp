/*
 * Looks up what a nobility rank is worth and adds up the three tracks for the callers' factors.
 */
#include "game/progression/nobility_bonus.h"

#include "engine/containers.h"
#include "game/core/records/xian_jie_att.h"

namespace biluo {
namespace {

// The index is the rank, in step with kRanks of nobility_ranks.cpp; row 0 is the rank without a
// bonus.
constexpr NobilityBonus kRankBonuses[] = {{0, 0},         {0.01f, 0.05f}, {0.02f, 0.10f}, {0.03f, 0.15f},
                                          {0.04f, 0.20f}, {0.05f, 0.25f}, {0.06f, 0.35f}, {0.07f, 0.45f},
                                          {0.08f, 0.55f}, {0.10f, 0.65f}, {0.12f, 0.75f}, {0.13f, 1.00f}};

}  // namespace

NobilityBonus BonusOfNobilityRank(int rank) {
  return HasIndex(kRankBonuses, rank) ? kRankBonuses[rank] : NobilityBonus{};
}

// Fractions are added, not multiplied: ranks 1, 2 and 10 raise the factor by 0.01 + 0.02 + 0.12 =
// 0.15.
void GetNobilityATT(const XianJieAtt& ranks, float& factor) {
  for (const int rank : {ranks.goldIndex, ranks.ybIndex, ranks.mbIndex}) factor += BonusOfNobilityRank(rank).attributes;
}

void GetLingshi(const XianJieAtt& ranks, float& factor) {
  for (const int rank : {ranks.ybIndex, ranks.goldIndex, ranks.mbIndex})
    factor += BonusOfNobilityRank(rank).spiritStones;
}

}  // namespace biluo
