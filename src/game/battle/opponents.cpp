#include "game/battle/opponents.h"

#include <array>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/battle/stages.h"
#include "game/core/load_config.h"

namespace biluo {
namespace {

constexpr int kFirstDojoMonster = 5'020'179, kDojoWaves = 101;
constexpr int kFirstRealmMonster = 5'025'000, kRealmWaves = 102;
constexpr int kRealmMonsterBaseAfterGap = 5'019'186;  // so that the ids run on across the gap

enum class Value { Attack, Defence, Hp, Gold, Exp };
constexpr int kValueCount = 5;

// The rolls from 1 on: a tier takes so many for each of the five values in turn.
constexpr std::array kTierWidths = {std::pair{MonsterStrength::Normal, 27}, std::pair{MonsterStrength::Commonly, 9},
                                    std::pair{MonsterStrength::SmallHead, 3}, std::pair{MonsterStrength::Lord, 1}};
constexpr std::array kLordRolls = {240, 300, 390, 466};

struct LordRank {
  int from, to;
  MonsterStrength tier;
  const char* suffix;
};
// The first that holds the roll.
constexpr std::array kLordRanks = {
    LordRank{1, 9, MonsterStrength::Lord, "【神赐】"}, LordRank{16, 34, MonsterStrength::SmallHead, "[神赐]"},
    LordRank{51, 79, MonsterStrength::Commonly, "【精英】"}, LordRank{1, 99, MonsterStrength::Normal, "[精英]"}};

std::vector<std::string> ConsecutiveIds(int first, int count) {
  std::vector<std::string> ids;
  for (int index = 0; index < count; ++index) ids.push_back(Cat(first + index));
  return ids;
}

void Strengthen(Monster& monster, Value value, MonsterStrength tier) {
  switch (value) {
    case Value::Attack:
      return monster.StrengthenAttack(tier, true);
    case Value::Defence:
      return monster.StrengthenDefence(tier, true);
    case Value::Hp:
      return monster.StrengthenHp(tier, true);
    case Value::Gold:
      return monster.StrengthenGold(tier, true);
    case Value::Exp:
      return monster.StrengthenExp(tier);
  }
}

void MakeLord(Monster& monster) {
  const int roll = RandomInt(1, 99);
  const LordRank& rank =
      *FindIf(kLordRanks, [roll](const LordRank& row) { return roll >= row.from && roll <= row.to; });
  const std::string name = monster.nickName;
  monster.StrengthenAttack(rank.tier, false);
  for (const Value value : {Value::Defence, Value::Hp, Value::Gold, Value::Exp}) Strengthen(monster, value, rank.tier);
  monster.nickName = name + rank.suffix;
}

}  // namespace

std::vector<std::string> OpponentIds(const Map& stage, int startfloor) {
  if (Contains(stage.monsterID, "+")) {
    std::vector<std::string> ids;
    for (const std::string& wave : Split(stage.monsterID, "+")) {
      const auto idAndCount = Split(wave, "/");
      ids.insert(ids.end(), std::max(0, ParseInt(idAndCount.at(1)).value()), idAndCount[0]);
    }
    return ids;
  }
  const int number = NumberOf(stage.id);
  if (number == StageId::kDojo) return ConsecutiveIds(kFirstDojoMonster, kDojoWaves);
  if (number >= startfloor && IsWaveStage(number)) {
    const int base = number <= StageId::kLastBeforeGap ? kFirstRealmMonster : kRealmMonsterBaseAfterGap;
    return ConsecutiveIds(base + kRealmWaves * (number - startfloor), kRealmWaves);
  }
  return {Split(stage.monsterID, "/")[0]};
}

Waves GetMonsters(const Map& stage, int startfloor) {
  std::vector<std::string> ids = OpponentIds(stage, startfloor);
  if (stage.maptype == MapType::NormalLevel && Contains(stage.monsterID, "+") && !ids.empty()) {
    ids = {ids[RandomIndex(SizeOf(ids))]};
  }
  Waves waves;
  for (const std::string& id : ids) {
    waves.push_back(Tables().GetMonster(id));
    if (!waves.back()) throw std::runtime_error(Cat("stage ", stage.id, " names the unknown monster ", id));
  }
  return waves;
}

bool RollLord(Monster& monster, float playerLevel) {
  int roll = RandomInt(1, playerLevel > 30 ? 1457 : 4859);
  if (Has(kLordRolls, roll)) {
    MakeLord(monster);
    return true;
  }
  for (const auto& [tier, width] : kTierWidths) {
    if (roll < width * kValueCount) {
      Strengthen(monster, static_cast<Value>(roll / width), tier);
      break;
    }
    roll -= width * kValueCount;
  }
  return false;
}

}  // namespace biluo
