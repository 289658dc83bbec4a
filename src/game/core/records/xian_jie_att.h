// The immortal realm's gate counter, with the state of nobility, membership, collections and guild contests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/record.h"

namespace biluo {

struct XianJieAtt {
  static constexpr int kOwned = 2;  // a bought slot of a collection
  using LongCollection = std::array<int, 210>;
  using ShortCollection = std::array<int, 50>;
  using Infusions = std::array<bool, 27>;

  RECORD(XianJieAtt);
  FIELD(std::vector<int>, oldAcTime);  // months since June 2022 whose reset has run
  FIELD(int, xjC);                     // times the gate was passed
  FIELD(int, AllGold);                 // invested in nobility; gold in units of 1e16
  FIELD(float, AllYB);
  FIELD(float, AllMB);
  FIELD(int, CuGold);  // invested beyond the current rank
  FIELD(float, CuYB);
  FIELD(float, CuMB);
  FIELD(int, goldIndex);  // nobility ranks, 0 to 11
  FIELD(int, ybIndex);
  FIELD(int, mbIndex);
  FIELD(bool, log, true);                     // sign-in rewards are logged in full
  FIELD(int, vip);                            // member tier, 0 to 5
  FIELD(bool, suona, true);                   // patrons' broadcasts are shown
  FIELD(bool, sanguo);                        // signed up for the guild free-for-all
  FIELD(std::string, sanguoGang);             // with this guild
  FIELD(std::vector<std::string>, sgReward);  // its season rewards claimed
  FIELD(bool, mobai);                         // this week's worship is done
  FIELD(int, sanguoYa);                       // spirit stones staked
  FIELD(std::string, sgYA);                   // on this guild
  FIELD(LongCollection, holyatt2);            // holy attire
  FIELD(LongCollection, sacraments2);
  FIELD(ShortCollection, petHelp);       // pet assist slots
  FIELD(ShortCollection, fireInfinite);  // the fire collection
  FIELD(Infusions, szZhuLing);           // spirit infusions
};

}  // namespace biluo
