// The player's state in the activities.
#pragma once

#include <string>
#include <vector>

#include "engine/record.h"

namespace biluo {

struct Active {
  RECORD(Active);
  FIELD(int, luckPercent, 1);                           // round of the gold offering
  FIELD(int, godreachPercent, 1);                       // round of the god-of-wealth investment
  FIELD(int, ninefrontPercent, 1);                      // stars of the nine-cell game
  FIELD(int, goddessPercent, 1);                        // unused
  FIELD(int, godreachCount);                            // investment rounds started
  FIELD(int, ninefrontCount);                           // nine-cell plays
  FIELD(int, goddressCount);                            // unused
  FIELD(std::string, goddessStr);                       // unused
  FIELD(int, fightScore);                               // older form of `fff`
  FIELD(float, fff);                                    // war merit
  FIELD(int, signNum, 1);                               // unused
  FIELD(int, ninefrontfreencount, 5);                   // free nine-cell resets left today
  FIELD(int, maxnineCount, 10);                         // all nine-cell resets left today
  FIELD(std::vector<std::string>, godreachSwitchList);  // one date for each activity period entered
  FIELD(std::string, backgodreach);                     // unused
  FIELD(std::vector<std::string>, ninereward);          // the nine-cell board
  FIELD(bool, start);                                   // a prize was drawn from that board
  FIELD(bool, overloadreward);                          // today's dusk reward is uncollected
};

}  // namespace biluo
