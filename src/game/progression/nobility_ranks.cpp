/*
 * Holds the table of nobility ranks, derives a track's rank from its invested total and describes
 * the standing for display. The LevelUp functions write the rank and surplus into the record;
 * GetNobilityNick reads that stored rank without working it out again, so they must run after a
 * total changes.
 */
#include "game/progression/nobility_ranks.h"

#include "engine/containers.h"

namespace biluo {
namespace {

// A rank needs more than its threshold. The panel counts from the threshold, or for demon coins from the offset, and
// shows that against the target.
struct Rank {
  std::string_view name;
  int goldThreshold, goldTarget;
  float yuanbaoThreshold;
  // Kept in units because the full amounts do not fit an int: 100 stands for 1e10.
  int yuanbaoTarget;  // in units of kYuanbaoUnit
  float coinThreshold, coinOffset, coinTarget;
};

constexpr float kYuanbaoUnit = 1e8f;

// The index is the rank. For gold and yuanbao, threshold plus target gives the next threshold, as
// in 6000 + 10,000 = 16,000, so the bar is full where the next rank begins. Change one and the
// neighbouring row must follow.
constexpr Rank kRanks[] = {
    {"平民", 0, 1000, 0, 100, 0, 0, 1e6f},
    {"男爵", 1000, 5000, 1e10f, 500, 1e6f, 1e6f, 1e8f},
    {"子爵", 6000, 10'000, 6e10f, 1000, 1e8f, 1.01e8f, 1e10f},
    {"伯爵", 16'000, 50'000, 1.6e11f, 5000, 1e10f, 1.0101e10f, 1e12f},
    {"候爵", 66'000, 100'000, 6.6e11f, 10'000, 1e12f, 1.010101e12f, 1e14f},
    {"公爵", 166'000, 500'000, 1.66e12f, 50'000, 1e14f, 1.01010101e14f, 1e15f},
    {"王爵", 666'000, 1'000'000, 6.66e12f, 100'000, 1e15f, 1.101010101e15f, 1e16f},
    {"皇爵", 1'666'000, 5'000'000, 1.666e13f, 500'000, 1e16f, 1.1101010101e16f, 1e17f},
    {"帝爵", 6'666'000, 10'000'000, 6.666e13f, 1'000'000, 1e17f, 1.11101010101e17f, 1e18f},
    {"神王", 16'666'000, 50'000'000, 1.6666e14f, 5'000'000, 1e18f, 1.111101010101e18f, 1e19f},
    {"神皇", 66'666'000, 100'000'000, 6.6666e14f, 10'000'000, 1e19f, 1.1111101010101e19f, 1e20f},
    {"神帝", 166'666'000, 999'999'999, 1.66666e15f, 999'999'999, 1e20f, 1.11111101010101e20f, 1e22f}};

// `surplus` is the total less the threshold of the rank below.
template <class Amount>
void UpdateRank(Amount total, Amount Rank::*threshold, int& rank, Amount& surplus) {
  // Counted from 0 each time, so one large investment can climb several ranks. A gold total of
  // 7000 passes 1000 and 6000 but not 16,000, which gives rank 2; exactly 6000 would stay at rank
  // 1.
  rank = 0;
  while (HasIndex(kRanks, rank + 1) && total > kRanks[rank + 1].*threshold) ++rank;
  // Those 7000 leave 7000 - 1000 = 6000. At rank 0 there is no row below, and the old surplus
  // stays as it was.
  if (rank > 0) surplus = total - kRanks[rank - 1].*threshold;
}

int RankOf(const XianJieAtt& record, NobilityTrack track) {
  int rank = record.ybIndex;
  if (track == NobilityTrack::Gold) rank = record.goldIndex;
  if (track == NobilityTrack::DemonCoins) rank = record.mbIndex;
  // The result indexes kRanks, so a stored rank outside the table is shown as rank 0.
  return HasIndex(kRanks, rank) ? rank : 0;
}

}  // namespace

NobilityStanding GetNobilityNick(const XianJieAtt& record, NobilityTrack track) {
  const int rank = RankOf(record, track);
  const Rank& row = kRanks[rank];
  if (track == NobilityTrack::Gold) {
    // Widened to double before the subtraction, which keeps large gold totals exact.
    return {rank, row.name, static_cast<double>(record.AllGold) - row.goldThreshold,
            static_cast<double>(row.goldTarget)};
  }
  if (track == NobilityTrack::DemonCoins) return {rank, row.name, record.AllMB - row.coinOffset, row.coinTarget};
  return {rank, row.name, record.AllYB - row.yuanbaoThreshold, static_cast<float>(row.yuanbaoTarget) * kYuanbaoUnit};
}

void LevelUpGold(XianJieAtt& record) {
  UpdateRank(record.AllGold, &Rank::goldThreshold, record.goldIndex, record.CuGold);
}
void LevelUpYB(XianJieAtt& record) { UpdateRank(record.AllYB, &Rank::yuanbaoThreshold, record.ybIndex, record.CuYB); }
void LevelUpMB(XianJieAtt& record) { UpdateRank(record.AllMB, &Rank::coinThreshold, record.mbIndex, record.CuMB); }

}  // namespace biluo
