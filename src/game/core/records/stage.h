// A stage of the fight screen, and the player's progress in one.
#pragma once

#include <string>

#include "engine/record.h"

namespace biluo {

// The values of `maptype`.
struct MapType {
  enum : int { NormalLevel = 1, Copy, Fam, BOSS };  // ordinary stage, dungeon, secret realm, boss
};

// A row of the stage table. Not saved.
struct Map {
  std::string id;
  std::string nickName = "新手村";
  float level = 1;
  std::string monsterID;  // waves "id/count" joined by "+", or one id
  int maptype = 0;
  std::string plant;
  std::string introduce;
  bool clearup = false;    // a sweep's silent trial fights are running
  float currentIndex = 0;  // the monster being fought
  float maxIndex = 0;      // the last monster
  float limitCount = 0;    // tries a day
};

// Also the record of a gathering job.
struct LogCopy {
  RECORD(LogCopy);
  FIELD(std::string, id);
  FIELD(int, maptype);
  FIELD(bool, clear);             // unused
  FIELD(float, limitCount, 3);    // tries allowed today
  FIELD(float, alreadyCount);     // tries used today
  FIELD(float, addcount);         // clears
  FIELD(std::string, dietime);    // first clear; for a boss the last challenge, packed
  FIELD(std::string, birthtime);  // when a boss is back, packed; empty when it is there
  FIELD(bool, die);               // cleared at least once
  FIELD(float, wince);            // combat power at the first clear
  FIELD(int, maxFloor);           // deepest wave won
};

}  // namespace biluo
