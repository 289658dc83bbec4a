// A panel of the activity window that lists tiers of a ladder, one slot each, and claims them.
#pragma once

#include <functional>

#include "game/activities/tier_tables.h"

namespace biluo {

class Activitys;

struct Ladder {
  int panel;                // its number under "Node/Panle_"
  std::string intro;        // a tip at its opening; none when empty
  std::vector<Tier> tiers;  // in ascending order
  std::function<Shortfall(int tierIndex)> shortfall;
  bool claimedFirst = false;   // an earlier claim is named before the shortfall
  bool unclaimedOnly = false;  // claimed tiers give up their slots, and their claims hide them
  int slots = 0;               // the most that it shows; 0 for all
  // What a claim gives besides its rewards, before them, once the bag has been found to take them.
  std::function<void()> beforeGrant;
  std::function<void()> reopen;  // after a claim, instead of only hiding its slot
};

// Runs the period gate and fills the slots. A refused gate closes the window and leaves the panel as it was.
void OpenLadder(Activitys& window, Ladder ladder);

}  // namespace biluo
