// Long-term progress that feeds the attributes, and the gate on using essences.
#include <numeric>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

// The attack percentage at the start of each ten 攻击秘术, from the eleventh on.
constexpr std::array<float, 19> kSecretArtBases = {18,  43,  73,  108, 148, 193, 243, 298,  358, 423,
                                                   493, 565, 639, 716, 797, 883, 974, 1070, 1170};

struct EssenceLevelGate {
  int count, level;
};

constexpr EssenceLevelGate kEssenceLevelGates[] = {{70, 270}, {100, 370}};

// All points for each point of VIP score and tower floor, in ten-millionths. The rate falls with each million.
int ScoreRate(float score) {
  int rate = 500;
  for (int million = 2; million <= 99 && score > static_cast<float>(million * 1'000'000); ++million) {
    rate -= million <= 40 ? 5 : million <= 49 ? 3 : million <= 59 ? 2 : 1;
  }
  return rate;
}

std::array<int, 4> EssenceCounts(const Player& player) {
  return {player.strongOrigin, player.bodyOrigin, player.heathOrigin, player.enduranceOrigin};
}

}  // namespace

float BasePlayer::CalALLpoint() const {
  const float score = static_cast<float>(vipscore);
  return static_cast<float>(ScoreRate(score) / 1e7) * score * static_cast<float>(sky);
}

float Player::GetP() const {
  const int used = mo.ajms;
  if (used <= 0 || used > 200) return 0;
  if (used <= 10) return static_cast<float>(2 * used - 2);
  const int segment = (used - 11) / 10;
  const float slope = 2.5f + 0.5f * static_cast<float>(segment);
  return static_cast<float>(used - (9 + 10 * segment)) * slope + kSecretArtBases[segment];
}

bool Player::CheckMaxOri(int kind) const {
  const std::array<int, 4> counts = EssenceCounts(*this);
  const int own = counts.at(kind);
  for (const EssenceLevelGate& gate : kEssenceLevelGates) {
    if (own >= gate.count && level < static_cast<float>(gate.level)) {
      ShowTip(Cat("当前最多可使用", gate.count, "个，", gate.level, "级可继续使用"));
      return false;
    }
  }
  if (const int cap = level >= 470 ? 160 : level >= 370 ? 130 : 100; own >= cap) {
    ShowTip(Cat("每种本质最多可以使用", cap, "个"));
    return false;
  }
  // Only the leading kind, the first of equals, has to wait for the others.
  if (std::ranges::max_element(counts) != counts.begin() + kind) return true;
  bool pass = true;
  for (int gate = 25; gate <= 250 && pass; gate += 5) NewMethod(own, gate, pass);
  return pass;
}

void Player::NewMethod(int lead, int gate, bool& pass) const {
  if (gate >= lead) return;
  const std::array<int, 4> counts = EssenceCounts(*this);
  const int64_t total = std::accumulate(counts.begin(), counts.end(), int64_t{0});
  const int needed = gate * SizeOf(counts) * 8 / 10;
  if (total >= needed) return;
  ShowTip(Cat("所有本质数量需要达到", needed, "才可以进入下一阶段，当前进度：", total, "/", needed));
  pass = false;
}

}  // namespace biluo
