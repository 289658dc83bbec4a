// The tower's floors, its temple, and what may keep a player from fighting there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/records/monster.h"
#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;

inline constexpr int kTopFloor = 50'000'000, kHighestJump = 48'999'999;
inline constexpr int kFightsPerSweep = 50;
inline constexpr int kTempleBossCount = 14, kFirstBossLevel = 250;

// Makes every opponent of the tower from a floor number.
class TowerBestiary {
 public:
  TowerBestiary();

  // The player's herbs and own floor have a say in its figures.
  Monster GetMonster(float floor, const BasePlayer& player) const;
  std::vector<Monster> TempleBosses(const BasePlayer& player) const;

 private:
  std::vector<std::string> namelist;
};

// The floor that a win on this one leads to.
int FloorAfterWin(int floor);
// The wins that a sweep must have had for the next one to be allowed.
int SweepThreshold(int floor);
// The floor that a sweep by combat power reaches; none below the lowest rung.
std::optional<int> FloorEarnedBy(float power);
// The refusal for a player who hoards 青椒肉丝.
std::optional<Refusal> HoldingCapRefusal(const BasePlayer& player);

// Records a win in the temple, and pays for the day's first against that level. Returns the line for the log.
std::string HHReward(BasePlayer& player, int level);

// The player's odds against a monster of the tower, as percentages.
struct TowerOdds {
  std::string hit, crit, dodge;
};
TowerOdds OddsAgainst(const BasePlayer& player, const Monster& monster);

}  // namespace biluo
