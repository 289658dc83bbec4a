// The five dream realms: floor towers whose monsters come from a table of each realm. Each realm keeps today's floor
// and the best floor; a sweep pays every floor up to the best, and above it the player climbs by fighting.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/records/monster.h"

namespace biluo {

struct BasePlayer;

struct DreamRealm {
  std::string_view id;  // names the realm's panel and its floor table
  std::string_view name;
  std::string_view entry;  // the button that opens it
  int LogSetting::*current;
  int LogSetting::*best;
  float attackFactor, defenceFactor, hpFactor;
  std::string_view panelText;
};
// In the order of the one-key sweep.
extern const std::array<DreamRealm, 5> kDreamRealms;
// Null for an id of no realm.
const DreamRealm* FindDreamRealm(std::string_view id);

inline constexpr int kLastDreamFloor = 500'000;  // a realm whose floor reaches it is finished
// The realm's button fights while no floor above the best has been reached today, and sweeps otherwise.
bool InFightState(const DreamRealm& realm, const BasePlayer& player);
// The floor's monster; `type` names the realm.
Monster DreamMonster(const DreamRealm& realm, int floor);
// How much harder than its formula a floor above 200000 is.
float DreamFloorFactor(int floor);

// Draws, once per player, which star ball each hundred floors of the cycle pay.
void DrawDragonBallOrder(BasePlayer& player);
// The ball that a sweep of `floors` floors ending at `reached` pays, granted already; empty when none.
std::string PayDragonBall(BasePlayer& player, int floors, int reached);

// The `青椒肉丝` that the player may hold and still fight or sweep.
int64_t DreamHoldingCap(const BasePlayer& player);

// How a realm's sweep ended, which says how its panel is then shown.
enum class DreamSweep {
  kFinished,  // the realm's last floor was reached before
  kNoneLeft,  // the day's sweeps are spent
  kStopped,   // nothing to sweep, or the bag could not take the reward
  kSwept,
};
// Each shows its own messages.
DreamSweep SweepDreamRealm(const DreamRealm& realm);
// All five, each followed by `afterEach`; false when the holding cap refused it.
bool SweepAllDreamRealms(const std::function<void(const DreamRealm&, DreamSweep)>& afterEach = {});
void SuperSweepDreamRealms();

}  // namespace biluo
