#include "backend/store.h"

#include <algorithm>

#include "engine/containers.h"

namespace biluo {

std::optional<std::vector<GetRank>> Store::ReadRanks(std::string_view type, const std::vector<int>& areas, int limit) {
  if (std::ranges::find(kRankTypes, type) == std::end(kRankTypes)) return std::nullopt;
  std::vector<GetRank> ranks;
  std::vector<int> asked = areas;
  std::ranges::sort(asked);
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  // The best of each area, merged.
  InSnapshot([&] {
    for (const int area : asked) AddBestOfArea(type, area, limit, ranks);
  });
  std::ranges::sort(ranks, [](const GetRank& left, const GetRank& right) {
    return left.value != right.value ? left.value > right.value : left.roleId < right.roleId;
  });
  if (SizeOf(ranks) > limit) ranks.resize(limit);
  for (int index = 0; index < SizeOf(ranks); ++index) ranks[index].rank = index + 1;
  return ranks;
}

}  // namespace biluo
