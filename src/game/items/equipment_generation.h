// The making of a piece from the equipment table: its stars, quality, affixes and stats.
#pragma once

#include <string>
#include <vector>

#include "game/core/records/equipment.h"

namespace biluo {

// Fills a blank piece; below level 10 it stays blank. `stars` is -1 for a roll, or else given with `qualityFactor`.
void CreateEquipment(Equipment& piece, int slotNumber, int atLevel, const std::string& maker, int grade, bool god,
                     int stars = -1, float qualityFactor = 0);
// Makes a piece with fixed stats and puts it into the bag. `maker` 0 signs it with the player's name.
void GiveStarterEquipment(int slotNumber, int atLevel, int maker);
// Draws the affixes to keep, as columns of the equipment table.
void DrawAffixes(bool attackSlot, std::vector<int>& idle, std::vector<int>& stats, std::vector<int>& points, bool god);

}  // namespace biluo
