// The opponents of the immortal realm, and its six dungeons.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/records/mmorpg.h"
#include "game/core/records/monster.h"
#include "game/core/table.h"

namespace biluo {

// A tab of the realm's stage list.
struct RealmLadder {
  const char* tab;
  const char* title;
  int kind;                           // of its rows in the stage table
  std::vector<int> MMOrpg::*cleared;  // by level
  int spiritStones;                   // for a first clear, and again in every daily sweep
};
inline constexpr RealmLadder kRealmStages = {"NormalLevel", "仙界关卡", 1, &MMOrpg::normalLV, 1};
inline constexpr RealmLadder kRealmBosses = {"BOSS", "仙界BOSS", 3, &MMOrpg::boss, 3};
inline const RealmLadder& LadderOf(const std::string& tab) { return tab == "BOSS" ? kRealmBosses : kRealmStages; }

inline constexpr int kRealmListSlots = 12;
// Up to eleven cleared opponents and then the next one. Past the table's end the list starts over.
std::vector<Monster> ListedOpponents(const RealmLadder& ladder, const MMOrpg& progress);

struct RealmDungeon {
  const char* name;
  std::vector<int> MMOrpg::*cleared;  // by level
  const char* material;
  int firstClearAmount;
  int sweepAmount;  // for each cleared floor
  const char* sweepComma;
};
inline constexpr std::array kRealmDungeons = {RealmDungeon{"乱云涧", &MMOrpg::copy1, "神级宝石精华", 50, 20, "，"},
                                              RealmDungeon{"抚仙湖", &MMOrpg::copy2, "神器の碎片", 500, 200, "，"},
                                              RealmDungeon{"盘龙峡", &MMOrpg::copy3, "圣装碎片", 20, 5, ","},
                                              RealmDungeon{"观澜湖", &MMOrpg::copy4, "圣器碎片", 20, 5, ","},
                                              RealmDungeon{"爱晚亭", &MMOrpg::copy5, "天晶石", 20, 5, ","},
                                              RealmDungeon{"雁荡山", &MMOrpg::copy6, "燚焱炎火", 20, 5, ","}};

// A floor of a dungeon.
struct MMonster {
  std::string id, nick;
  int level = 0;      // the key of its clear, and its gold and experience
  std::string mType;  // its dungeon, "1" to "6"
  float attack = 0, defence = 0, maxHp = 0;

  Monster Fighter() const;
};

// The dungeons' floors, in the order of their table. Only where each dungeon's rows lie is kept: a floor is read
// from the table's file when it is asked for, which is a few times for a fight in a dungeon.
class DungeonFloors {
 public:
  DungeonFloors() = default;
  static DungeonFloors Load();

  // The first floor of dungeon 1 to 6 that is not cleared, or nothing.
  std::optional<MMonster> Next(int dungeon, const MMOrpg& progress) const;

 private:
  Table table_;
  std::map<std::string, std::vector<int>, std::less<>> rows_;  // by dungeon
};

}  // namespace biluo
