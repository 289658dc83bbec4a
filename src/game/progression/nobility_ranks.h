// The three nobility tracks: what is invested in each decides its rank.
#pragma once

#include <string_view>

#include "game/core/records/xian_jie_att.h"

namespace biluo {

enum class NobilityTrack { Gold = 1, Yuanbao, DemonCoins };

// Gold is invested in whole units of this size, 京.
inline constexpr float kGoldUnit = 1e16f;

struct NobilityStanding {
  int rank;
  std::string_view name;
  // Towards the next rank; gold in its units. Just after a rise, the demon coins' progress can be below zero.
  double progress, target;
};

NobilityStanding GetNobilityNick(const XianJieAtt& record, NobilityTrack track);

// Each sets its track's rank from the total invested.
void LevelUpGold(XianJieAtt& record);
void LevelUpYB(XianJieAtt& record);
void LevelUpMB(XianJieAtt& record);

}  // namespace biluo
