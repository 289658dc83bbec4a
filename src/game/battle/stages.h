// Which stages are open to the player, what it takes to enter one, and what a win leaves in its record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "game/core/records/stage.h"
#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;
struct Player;

// The wave stages, whose opponents follow from their ids, are a chain with a gap in it.
struct StageId {
  static constexpr int kDojo = 5'070'095;
  static constexpr int kFirstWave = 5'070'103, kLastBeforeGap = 5'070'133;
  static constexpr int kFirstAfterGap = 5'070'191, kLastWave = 5'070'229;
};
inline constexpr float kOrdinaryEnergy = 60;
inline constexpr float kDungeonEnergy = 1200.12f;
inline constexpr float kBossEnergy = 1500.23f;
inline constexpr float kClearsToSweep = 3;

// 0 for an id that is no number.
int NumberOf(std::string_view stageId);
bool IsWaveStage(int stageNumber);
// Dungeons and secret realms: wave after wave for one of the day's tries.
inline bool HasWaves(const Map& stage) { return stage.maptype == MapType::Copy || stage.maptype == MapType::Fam; }

Map* FindStage(std::vector<Map>& table, std::string_view id);
// Null for a stage that was never entered.
LogCopy* FindRecord(BasePlayer& player, std::string_view stageId);
inline float TriesLeft(const LogCopy& record) { return record.limitCount - record.alreadyCount; }
// Nothing for a boss that is not waited for.
std::optional<DateTime> RespawnTime(const LogCopy& record);

// The stages of that type within 25 levels above the player, from the lowest.
std::vector<Map*> StagesInReach(std::vector<Map>& table, const Player& player, int type);
// What a tab lists. For all but ordinary stages it first rewrites, in the table, the levels of the chain.
std::vector<Map*> ListedStages(std::vector<Map>& table, Player& player, int type);

float EntryEnergy(const Map& stage);
int RoundLimit(const Map& stage);
// The tip for a dungeon or realm without a try, and an empty one for an absent boss. Starts the stage's record.
std::optional<Refusal> ClosedToEntry(Player& player, const Map& stage, DateTime now);
// Takes the try and the energy of a stage that is not closed, or gives the tip.
std::optional<Refusal> PayEntry(Player& player, const Map& stage, DateTime now);
std::string EnergyNeededTip(float energy);

void RecordBossKill(Player& player, const Map& stage);
void RecordWave(Player& player, const Map& stage);
void RecordClear(Player& player, const Map& stage, DateTime now);

}  // namespace biluo
