// The seventeen buildings of a guild: what each does, what its next level costs from the treasury, and the checks of
// an upgrade.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/records/gang.h"
#include "game/core/refusal.h"

namespace biluo {

struct Building {
  enum class Figures { MemberLimit, TreasuryCap, None, Percent, HitPoints, Plain };
  std::string_view button;  // the selection button, and the handler's name without "Event"
  int GangBuild::*level;
  float costBase;
  std::string_view description;
  Figures figures = Figures::Percent;
  float perLevel = 1;                         // of a Percent or Plain figure
  std::string_view current = "\n当前加成：";  // the words before a Percent building's current figure
};

extern const std::array<Building, 17> kBuildings;

const Building* FindBuilding(std::string_view button);
bool IsGuildLevel(const Building& building);
int LevelOf(const Gang& gang, const Building& building);

// Gold from the treasury for the next level.
double UpgradeCost(const Building& building, const Gang& gang);
// The description, the current and next figures, the cost and the treasury.
std::string BuildingText(const Building& building, const Gang& gang);

// The goods at fault when the treasury cannot pay, which sends the master to the fight page, where the boss earns more.
inline constexpr std::string_view kTreasury = "帮会金库";
// On the freshly read document: the cost that the player was shown, and the guild level as every building's cap. Its
// refusals are roll tips.
std::optional<Refusal> CheckUpgrade(const Gang& gang, const Building& building, double cost);
void ApplyUpgrade(Gang& gang, const Building& building, double cost);

}  // namespace biluo
