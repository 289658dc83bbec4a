// What a slain monster leaves, and how it gets to the player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/records/item.h"
#include "game/core/records/monster.h"

namespace biluo {

struct BasePlayer;

// An entry of a monster's drop list.
struct Drop {
  static constexpr int kCertain = 1'000'000;

  explicit Drop(std::string_view entry);
  bool IsEquipment() const;
  // Every item that it can be; for equipment, what a very long sweep gives instead.
  std::vector<std::string> PossibleItemIds() const;

  std::string_view id;
  int chance = 0;
};

// Where the monsters fall. One of `maxlv` or more drops equipment of `minlv`.
struct DropScene {
  const Map* stage;
  int maxlv, minlv;
};

// Counts the kill and rolls its drops, announcing and granting each.
void GetReward(const DropScene& scene, const Monster& monster);
// For a sweep too long to roll: every drop at once, in the number to be expected of so many kills.
void GetExpectedReward(const DropScene& scene, const Monster& monster, int fights);

// The drops of a sweep. Equipment and food go to the bag as they fall; the rest is summed up until Grant.
class Haul {
 public:
  explicit Haul(DropScene scene) : scene_(scene) {}

  void Roll(const Monster& monster);
  void Grant();

 private:
  DropScene scene_;
  std::vector<std::pair<ItemPtr, int>> counts_;  // in the order of first appearance
};

// The chance of a boss kill, or of a dungeon's wave, to yield that kind of stage's token.
void RollStageToken(const Map& stage);
// The same for a swept dungeon, as an estimate.
void GrantSweptTokens(int sweeps, int waves);

// Whether the day's cap lets the player keep so many of a dropped food; they are then counted against it.
bool CheckFood(BasePlayer& player, const Item& food, int count);

// The name under which a list of drops shows the item: that of its group, or its own.
std::string DropLabel(const std::string& itemName);
// "食物、65门派技能、精金石".
std::string DropSummary(const Monster& monster);

}  // namespace biluo
