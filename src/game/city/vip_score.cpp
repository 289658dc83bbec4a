#include "game/city/vip_score.h"

#include <array>

#include "engine/strings.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

struct BeastBand {
  float levelAbove;
  float attack, life;  // the defence equals the attack
};
constexpr std::array kBands = {
    BeastBand{255, 168486880, 259279280}, BeastBand{239, 84243440, 129639640}, BeastBand{209, 42121720, 64819820},
    BeastBand{179, 21060860, 32409910},   BeastBand{149, 10530430, 16204955},  BeastBand{119, 860100, 2610800},
    BeastBand{89, 378200, 780800},        BeastBand{59, 230702, 476288},
};
constexpr BeastBand kLowestBand{0, 1, 1};
constexpr float kPerEssence = 0.001f;

}  // namespace

std::string VipScoreText(const Player& player, int64_t essence) {
  BeastBand band = kLowestBand;
  for (const BeastBand& row : kBands) {
    if (player.level > row.levelAbove) {
      band = row;
      break;
    }
  }
  const float factor = 1 + kPerEssence * static_cast<float>(essence);
  const std::string attack = ConvertNum2(factor * band.attack);
  return Cat("当前有vip积分为：", ConvertNum2(player.vipscore), "\n全属性+", ConvertNum2(player.CalALLpoint()),
             "\n攻击+", attack, "\n攻击+", player.GetP(), "%\n防御 + ", attack, "\n血量+",
             ConvertNum2(factor * band.life));
}

}  // namespace biluo
