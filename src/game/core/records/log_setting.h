// The player's settings, daily and weekly counters, sign-in dates and time stamps.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/record.h"

namespace biluo {

struct SavedPosition {
  RECORD(SavedPosition);
  FIELD(float, x);
  FIELD(float, y);
  FIELD(float, z);
};

struct LogSetting {
  using GuildPurchases = std::array<int, 12>;

  RECORD(LogSetting);
  FIELD(int, lzxy);             // dragon-ball wishes granted
  FIELD(bool, clearBag, true);  // material recycling is available
  FIELD(int, clearYB);          // yuanbao from that recycling
  FIELD(bool, canClick, true);  // today's worship is available
  FIELD(int, nineSpeed, 3);     // purchases left of the cave's limited scroll
  FIELD(int, battleGang, 2);    // guild-boss attacks left today
  FIELD(int, battleHH, 4);      // world-boss attacks left today
  FIELD(int, maxzbHJ);          // deepest floors of the five dream realms
  FIELD(int, maxexpHJ);
  FIELD(int, maxgoldHJ);
  FIELD(int, maxybHJ);
  FIELD(int, maxvipHJ);
  FIELD(int, curzbHJ, 1);  // today's floors in them
  FIELD(int, curexpHJ, 1);
  FIELD(int, curgoldHJ, 1);
  FIELD(int, curybHJ, 1);
  FIELD(int, curvipHJ, 1);
  FIELD(int, hjSize5, 10'000);  // dragon-ball reward counter
  FIELD(int, lzIndex);          // dream floors towards the next dragon ball
  FIELD(int, lv, 10'010);       // ranking places; 10010 for none
  FIELD(int, end, 10'010);
  FIELD(int, ans, 10'010);                    // unused
  FIELD(int, sky, 10'010);                    // unused
  FIELD(int, ce, 10'010);                     // unused
  FIELD(std::string, id);                     // the saved player id before the login replaced it
  FIELD(bool, music);                         // muted
  FIELD(std::string, account);                // unused
  FIELD(int, gcd3, 1);                        // guild reward collections in this cycle
  FIELD(int, gx);                             // guild contribution
  FIELD(GuildPurchases, buylog);              // guild-shop purchases
  FIELD(int, maxlogcount, 128);               // battle-log lines kept
  FIELD(std::vector<std::string>, signlist);  // sign-in dates; the first also has a time
  FIELD(std::string, bossCopy2, "1");         // "1" while the team boss is open
  FIELD(std::string, bossCopy3, "1");         // "1" while the world boss is open
  FIELD(std::vector<std::string>, bg);        // unused
  FIELD(int, bcCount, 3);                     // team-boss rewards left this week
  FIELD(int, bcHelp, 5);                      // team-boss fights left this week
  FIELD(std::string, signvip);                // keys of the cumulative sign-in rewards granted
  FIELD(std::string, vipstartdate30);         // the two month cards
  FIELD(std::string, vipenddate30);
  FIELD(std::string, vipstartdate60);
  FIELD(std::string, vipenddate60);
  FIELD(float, maxBagCount, 100);     // room for equipment
  FIELD(float, maxItemBagCount, 50);  // room for stacks
  FIELD(int, buyBagcount, 5);         // expansions bought
  FIELD(int, buyItemcount, 5);
  FIELD(int, makeitemcount, 1000);  // running number of equipment ids
  FIELD(std::string, exittime);     // server time of the last save
  FIELD(float, maxbuyfood);         // food bought today
  FIELD(float, gemstoneScore);
  FIELD(int, orderbyarticle, 1);  // the bag's sort order, 1 to 6
  FIELD(int, clearEquipment, 1);  // choice of automatic equipment clearing
  FIELD(int, clearGems, 1);       // choice of automatic gem clearing
  FIELD(bool, mapfilter);         // hide stages far below the player
  FIELD(int, minlevel);           // unused
  FIELD(bool, autoyb);            // use dropped yuanbao at once
  FIELD(bool, donate);            // donated to the guild today
  FIELD(std::string, version);    // of the game that wrote the save
  FIELD(int, server, -1);         // unused
  FIELD(std::string, birthtime);
  FIELD(std::string, alltime);                          // unused
  FIELD(int, action);                                   // unused
  FIELD(std::string, buyspeed);                         // ids of the speed items bought
  FIELD(int, signCount);                                // distinct sign-in days
  FIELD(std::string, iconlist);                         // owned avatars, each followed by "+"
  FIELD(std::vector<int>, sidelist);                    // owned head frames
  FIELD(SavedPosition, draguiposition, {500, 500, 0});  // of the quick menu
  FIELD(bool, famup);                                   // list secret realms from the highest
  FIELD(int, dusk);                                     // extra prizes from dusk packs
  FIELD(int, du);                                       // dusk packs opened
  FIELD(std::vector<int>, gangboss);                    // unused
  FIELD(std::vector<int>, hh);                          // levels of the dusk monsters defeated
  FIELD(std::vector<int>, hhr);                         // those rewarded today
  FIELD(std::string, logger);                           // unused
  FIELD(std::string, ol);                               // world-boss rewards collected this week
  FIELD(int, vs);  // the score by which VIP gifts are recorded without being granted
};

}  // namespace biluo
