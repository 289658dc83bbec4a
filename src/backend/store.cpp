#include "backend/store.h"

#include <algorithm>

#include "engine/containers.h"

namespace biluo {

#define BEYOND_BUDGET                                                                                                 \
  "(account, area, version) IN (SELECT account, area, version FROM (SELECT account, area, version, sum(size) OVER "   \
  "(ORDER BY written DESC, version DESC ROWS UNBOUNDED PRECEDING) AS upto FROM document_versions WHERE author = $1) " \
  "AS newest WHERE upto > $2)"
const char kBlankVersionsBeyondBudget[] =
    "UPDATE document_versions SET data1 = '', size = change_size WHERE size > change_size AND " BEYOND_BUDGET;
const char kDropVersionsBeyondBudget[] = "DELETE FROM document_versions WHERE " BEYOND_BUDGET;
#undef BEYOND_BUDGET

KeptVersion VersionToKeep(const PGSave& document, const DocumentAuthor& by, int64_t held) {
  KeptVersion kept{.counted = by.roleId != kOperatorAuthor};
  // A change larger than the whole budget is not kept: the version says who wrote it and when, and no more.
  kept.change =
      kept.counted && std::ssize(by.change) > kWriterHistoryBytes ? std::string_view() : std::string_view(by.change);
  kept.changeSize = std::ssize(kept.change) + (kept.counted ? kVersionRowBytes : 0);
  kept.wholeSize = kept.changeSize + std::ssize(document.playerData1);
  // A version that would not fit whole is kept with its change alone from the start.
  if (kept.counted && held + kept.wholeSize > kWriterHistoryBytes) kept.wholeSize = kept.changeSize;
  kept.whole = kept.wholeSize > kept.changeSize || document.playerData1.empty();
  return kept;
}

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
