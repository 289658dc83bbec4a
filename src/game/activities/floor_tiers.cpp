// The ladders of the two towers.
#include "engine/strings.h"
#include "game/activities/tier_tables.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

// An endless tier grants the row's number of each of these four orbs, so the first tier, with 100,
// hands out 400 in all.
const char* const kOrbs[] = {"青龙宝珠", "白虎宝珠", "朱雀宝珠", "玄武宝珠"};

struct EndlessRow {
  int floors, orbs;
};
constexpr EndlessRow kEndlessRows[] = {{500, 100},  {1000, 150}, {2000, 200}, {3000, 250}, {4000, 300},
                                       {5000, 350}, {6000, 400}, {6500, 500}, {6900, 600}};

// The tower's rewards grow by bands of tiers, counted from the first: the band's last tier, its fried rice, and so
// many of each of the three materials.
struct TowerBand {
  int lastTier, friedRice, materials;
};
// The last tier counts from 1 while the search below uses an index from 0, which is why the
// comparison there is a strict one. The bands must ascend, and the final one must reach the number
// of tower floors.
constexpr TowerBand kTowerBands[] = {{8, 3, 210},  {16, 4, 280}, {24, 5, 350}, {32, 6, 420},
                                     {40, 7, 490}, {48, 8, 560}, {100, 9, 630}};

// Gives 24 listed floors, 24 more in steps of 10000 and 52 in steps of 30000: 100 tiers in all,
// just what the last band covers. Adding floors means raising that band too.
std::vector<int> TowerFloors() {
  std::vector<int> floors = {100,   200,   500,   800,   1500,  3000,  5000,   8000,   10000,  15000,  20000,  30000,
                             40000, 50000, 60000, 70000, 80000, 90000, 100000, 150000, 200000, 250000, 300000, 350000};
  for (int floor = 360000; floor <= 590000; floor += 10000) floors.push_back(floor);
  for (int floor = 600000; floor <= 2130000; floor += 30000) floors.push_back(floor);
  return floors;
}

}  // namespace

std::vector<Tier> EndlessTiers() {
  std::vector<Tier> tiers;
  for (const EndlessRow& row : kEndlessRows) {
    Tier tier{Cat("无尽层数达到", row.floors), row.floors, {}};
    for (const char* orb : kOrbs) tier.rewards.emplace_back(orb, row.orbs);
    tiers.push_back(std::move(tier));
  }
  return tiers;
}

// A player standing exactly on the threshold has reached the tier, and the empty result means that
// nothing is missing. The flag changes only the wording of the refusal, never the decision.
Shortfall EndlessShortfall(const BasePlayer& player, const Tier& tier, bool withFloors) {
  if (player.AnswerScore2 >= static_cast<float>(tier.threshold)) return std::nullopt;
  if (!withFloors) return "无尽层数不足，无法领取";
  return Cat("无尽层数不足，无法领取\n当前无尽层数：", player.AnswerScore2);
}

std::vector<Tier> TowerTiers() {
  std::vector<Tier> tiers;
  const std::vector<int> floors = TowerFloors();
  for (int index = 0; index < std::ssize(floors); ++index) {
    // The result is dereferenced without a test, so an index past the last band must not occur.
    // Index 8, floor 10000, fails 8 < 8 and falls to the second band: 4 fried rice and 280 of each
    // material.
    const TowerBand& band = *std::ranges::find_if(kTowerBands, [&](const TowerBand& b) { return index < b.lastTier; });
    tiers.push_back({Cat("通天达成", floors[index]),
                     floors[index],
                     {{"蛋炒饭", band.friedRice},
                      {"龙鳞", band.materials},
                      {"龙血石", band.materials},
                      {"空冥石", band.materials}}});
  }
  return tiers;
}

Shortfall TowerShortfall(const BasePlayer& player, const Tier& tier) {
  if (player.sky >= tier.threshold) return std::nullopt;
  return Cat("通天层数不足，无法领取\n当前通天层数：", player.sky);
}

}  // namespace biluo
