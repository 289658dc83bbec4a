// The VIP level that follows from the VIP score, and its texts.
#include "game/progression/player_vip.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

// The score from which each level holds, beginning with level 1.
constexpr std::array<float, 13> kVipScores = {100,     3000,    5000,    10'000,  20'000,  50'000,   100'000,
                                              150'000, 230'000, 300'000, 390'000, 500'000, 1'000'000};
// Thirteen, the number of scores above, so adding a threshold raises the top level with it.
constexpr int kTopVip = kVipScores.size();

}  // namespace

std::string UpdateVIP(BasePlayer& player) {
  int& vip = player.vip;
  // The scores ascend, so the number of thresholds reached is the level. A score of 6000 reaches
  // 100, 3000 and 5000, which gives level 3.
  vip = ToInt(std::ranges::count_if(kVipScores, [&player](float threshold) { return player.vipscore >= threshold; }));
  if (vip == 0) return "0";
  // With levels counted from 1 and the array from 0, `kVipScores[vip]` is already the next
  // threshold: 10'000 at level 3. At level 13 that index would lie past the end, so infinity takes
  // its place.
  return Cat(vip < kTopVip ? kVipScores[vip] : std::numeric_limits<float>::infinity());
}

std::string VipLabel(const BasePlayer& player) {
  const int vip = player.vip;
  if (vip == kTopVip) return "<color=#ff0000ff><size=30>神壕</size></color>";
  std::string_view prefix = "<color=#00ff00ff>V";
  if (vip == 4) prefix = "<color=#FFFF00ff>v";
  if (vip >= 5 && vip <= 8) prefix = "<color=#ff00ffff>v";
  if (vip >= 9 && vip <= 12) prefix = "<color=#FF6103ff>V";
  return Cat(prefix, vip, "</color>");
}

std::string VipInfo(BasePlayer& player) {
  // Read first because UpdateVIP changes `vip` and the order in which arguments are evaluated is
  // not fixed. The text therefore shows the level from before the update.
  const int storedLevel = player.vip;
  return Cat("VIP:", storedLevel, "(", player.vipscore, "/", UpdateVIP(player), ")[签到获得]",
             SignVIPScore(player.GetSignt()));
}

int SignVIPScore(int days) {
  if (days < 30) return 0;
  if (days < 60) return 3000;
  if (days < 90) return 8000;
  // The division drops part months: 90 to 119 days give 3 * 10'000 - 12'000 = 18'000, and day 120
  // gives 28'000.
  return days / 30 * 10'000 - 12'000;
}

}  // namespace biluo
