/*
 * Decides which stages a tab lists, what an entry costs and what a fight leaves behind.
 * ListedStages first turns the player's clears into levels in the stage table and then filters by
 * level, so a clear opens the next stage when a list is next drawn. An entry passes ClosedToEntry
 * and then PayEntry; the Record functions write the outcome. They share the player's logCopy,
 * where RecordOf starts a record for a stage that has none.
 */
#include "game/battle/stages.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

constexpr int kReach = 25;  // levels above, and with the filter below, the player's
constexpr float kHighestListed = 300;
// Keeps a locked realm off the list as long as ReachOf stays below it; the cut at kHighestListed
// does not apply to realms.
constexpr float kLockedLevel = 999;
// 5070191 - 5070133 = 58.
constexpr int kGap = StageId::kFirstAfterGap - StageId::kLastBeforeGap;
constexpr TimeSpan kBossRespawn = TimeSpan::Minutes(60);

float ReachOf(const Player& player, int type) {
  // Level 100 reaches 125; for a realm, a skill2 level of 3 makes it 128.
  return static_cast<float>(ToInt(player.level) + kReach + (type == MapType::Fam ? player.heart5.skill2.level : 0));
}

// The stage after the furthest realm that was fought to its end.
int RealmFrontier(const Player& player) {
  int furthest = 0;
  for (const LogCopy& record : player.logCopy) {
    // A maxFloor of 99 is not enough; it takes 100.
    if (record.maxFloor > 99) furthest = std::max(furthest, NumberOf(record.id));
  }
  // After 5070133 comes 5070191, not 5070134. Without a finished realm the result is 1, less than
  // any number of the chain, so the stages after the gap stay locked.
  return furthest == StageId::kLastBeforeGap ? StageId::kFirstAfterGap : furthest + 1;
}

// Each cleared stage of the chain gives the next a level that the list can show.
void RewriteChainLevels(std::vector<Map>& table, Player& player, int type) {
  // For the other types a frontier of 0 locks the stages after the gap; the next listing of realms
  // works them out again.
  const int frontier = type == MapType::Fam ? RealmFrontier(player) : 0;
  const auto setLevel = [&table](int stageNumber, float level) {
    if (Map* stage = FindStage(table, Cat(stageNumber))) stage->level = level;
  };
  const auto steps = [&player](int stageNumber) { return static_cast<float>(stageNumber - player.startfloor); };

  for (int number = player.startfloor; number <= player.maxfloor; ++number) {
    int recorded = number;
    // The numbers of the gap stand for the stages after it.
    if (number >= StageId::kLastBeforeGap && number < StageId::kFirstAfterGap) {
      // 5070133 stands for 5070191, 5070134 for 5070192, and so on.
      recorded = number + kGap;
      if (recorded >= StageId::kLastWave) continue;
      // A stage 60 numbers after startfloor gets 60 * 5 - 195 = 105. It must also lie within reach
      // and not beyond the frontier, or it is given the locked level.
      const float level = steps(recorded) * 5 - 195;
      const bool locked = level > ReachOf(player, MapType::Fam) || recorded > frontier;
      setLevel(recorded, locked ? kLockedLevel : level);
    }
    const LogCopy* record = FindRecord(player, Cat(recorded));
    const bool afterGap = number >= StageId::kFirstAfterGap && number <= StageId::kLastWave;
    if (record && record->addcount >= 1 && record->maptype != MapType::BOSS && !afterGap) {
      // Clearing the stage at startfloor gives the next one level 1 * 5 + 90 = 95. Stages after
      // the gap are left out, as they get their levels in the branch above.
      setLevel(number + 1, steps(number + 1) * 5 + 90);
    }
  }
}

// The reference points into logCopy, so do not hold it across a call that may add another record.
LogCopy& RecordOf(Player& player, const Map& stage) {
  if (LogCopy* record = FindRecord(player, stage.id)) return *record;
  LogCopy& record = player.logCopy.emplace_back();
  record.id = stage.id;
  record.maptype = stage.maptype;
  record.clear = true;
  record.limitCount = stage.maptype == MapType::Fam ? 1 : stage.limitCount;
  return record;
}

// True for the first.
bool CountClear(LogCopy& record, float power) {
  record.die = true;
  record.addcount += 1;
  // A repeated clear raises addcount but leaves wince as the first clear set it.
  if (record.addcount > 1) return false;
  record.wince = power;
  return true;
}

}  // namespace

int NumberOf(std::string_view stageId) { return ParseInt(stageId).value_or(0); }

bool IsWaveStage(int stageNumber) {
  return (stageNumber >= StageId::kFirstWave && stageNumber <= StageId::kLastBeforeGap) ||
         (stageNumber >= StageId::kFirstAfterGap && stageNumber <= StageId::kLastWave);
}

Map* FindStage(std::vector<Map>& table, std::string_view id) {
  return FindIf(table, [id](const Map& stage) { return stage.id == id; });
}

LogCopy* FindRecord(BasePlayer& player, std::string_view stageId) {
  return FindIf(player.logCopy, [stageId](const LogCopy& record) { return record.id == stageId; });
}

std::optional<DateTime> RespawnTime(const LogCopy& record) {
  if (record.birthtime.empty()) return std::nullopt;
  // Must stay the reverse of what PayEntry stores: the time as text, then compressed.
  return DateTime::Parse(EncryptionCode::TryDecompressString(record.birthtime).value_or(""));
}

std::vector<Map*> StagesInReach(std::vector<Map>& table, const Player& player, int type) {
  std::vector<Map*> stages;
  for (Map& stage : table) {
    if (stage.maptype == type && stage.level <= ReachOf(player, type)) stages.push_back(&stage);
  }
  SortBy(stages, [](const Map* stage) { return stage->level; });
  return stages;
}

std::vector<Map*> ListedStages(std::vector<Map>& table, Player& player, int type) {
  // Has to run before StagesInReach, which filters on the levels written here.
  if (type != MapType::NormalLevel) RewriteChainLevels(table, player, type);
  std::vector<Map*> stages = StagesInReach(table, player, type);
  if (type != MapType::Fam) std::erase_if(stages, [](const Map* stage) { return stage->level > kHighestListed; });

  if (type == MapType::NormalLevel) {
    // At level 100 the filter keeps stages above 75. From level 280 on the bound stays at 255; at
    // level 350 it would otherwise be 325, and the cut at 300 would leave nothing.
    const float lowest = player.log.mapfilter ? std::min(player.level, 280.f) - kReach : 0;
    std::erase_if(stages, [lowest](const Map* stage) { return stage->level <= lowest; });
  } else if (player.log.famup) {
    SortByDescending(stages, [](const Map* stage) { return stage->level; });
  }
  return stages;
}

float EntryEnergy(const Map& stage) {
  switch (stage.maptype) {
    case MapType::Copy:
      return kDungeonEnergy;
    case MapType::Fam:
      return 0;
    case MapType::BOSS:
      return stage.level > 1 ? kBossEnergy : 0;  // a boss of level 1 is there to try one's damage on
    default:
      return kOrdinaryEnergy;
  }
}

int RoundLimit(const Map& stage) { return stage.level == 1 && stage.maptype != MapType::Copy ? 50 : 30; }

std::optional<Refusal> ClosedToEntry(Player& player, const Map& stage, DateTime now) {
  const LogCopy& record = RecordOf(player, stage);
  const bool boss = stage.maptype == MapType::BOSS;
  if (!boss && record.alreadyCount >= record.limitCount) return Refusal{.text = "次数不足"};
  // Without a respawn time this compares now with itself, which is false, so the boss is open.
  if (boss && now < RespawnTime(record).value_or(now)) return Refusal{};  // the list says when it is back
  return std::nullopt;
}

std::optional<Refusal> PayEntry(Player& player, const Map& stage, DateTime now) {
  const float energy = EntryEnergy(stage);
  // The energy must exceed the cost: exactly 60 does not open an ordinary stage, and a free one
  // still needs more than 0. Returning before anything is written means that a refusal costs no
  // try.
  if (player.energy <= energy) return Refusal{.text = EnergyNeededTip(energy)};

  LogCopy& record = RecordOf(player, stage);
  if (stage.maptype == MapType::BOSS) {
    record.dietime = EncryptionCode::CompressString(now.ToString());
    // The hour runs from the entry, not from the kill: a boss entered at 12:00 is back at 13:00,
    // whoever wins.
    record.birthtime = EncryptionCode::CompressString((now + kBossRespawn).ToString());
  }
  record.alreadyCount += 1;
  player.AddEnergy(-energy, 126);
  return std::nullopt;
}

std::string EnergyNeededTip(float energy) { return Cat("挑战需要", ToInt(energy), "点精力"); }

void RecordBossKill(Player& player, const Map& stage) { CountClear(RecordOf(player, stage), player.ce); }

void RecordWave(Player& player, const Map& stage) {
  LogCopy& record = RecordOf(player, stage);
  record.wince = player.ce;
  // wince follows the latest wave, but maxFloor never falls: a currentIndex of 40 after a maxFloor
  // of 60 leaves 60.
  record.maxFloor = std::max(record.maxFloor, ToInt(stage.currentIndex));
}

void RecordClear(Player& player, const Map& stage, DateTime now) {
  LogCopy& record = RecordOf(player, stage);
  if (CountClear(record, player.ce)) record.dietime = now.Format(kMinutePattern);
  // maxfloor ends the loop in RewriteChainLevels, so ids past the chain must not raise it. An id
  // that is no number counts as 0 and changes nothing.
  if (const int number = NumberOf(stage.id); number <= StageId::kLastWave) {
    player.maxfloor = std::max(player.maxfloor, number);
  }
  player.TotalScore();
}

}  // namespace biluo
