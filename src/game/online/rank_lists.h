// The five rank lists that the backend keeps.
#pragma once

#include "game/core/records/log_setting.h"

namespace biluo {

// `pvp` is the tower, `endles` the dream realms and `answer` the endless list; `artstr` has no list.
enum class TypeRank { artstr, level, ce, pvp, endles, answer };

// The player's place in a list that was never downloaded, and in one that he is not on.
inline constexpr int kPlaceUnknown = 10'010, kPlaceUnlisted = 100;

struct RankList {
  TypeRank type;
  const char* key;  // as the backend knows it
  const char* label;
  int LogSetting::*place;
};

// In the order of the panel's tabs.
inline constexpr RankList kRankLists[] = {{TypeRank::level, "level", "等级", &LogSetting::lv},
                                          {TypeRank::ce, "ce", "战力", &LogSetting::ce},
                                          {TypeRank::answer, "answer", "无尽", &LogSetting::ans},
                                          {TypeRank::pvp, "pvp", "通天塔", &LogSetting::sky},
                                          {TypeRank::endles, "endles", "幻境", &LogSetting::end}};

}  // namespace biluo
