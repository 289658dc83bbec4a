// The guild of an area group: one document that every member's game reads and writes back whole. Fields that no
// rule of the game uses are carried, so that a write gives back what the read found.
#pragma once

#include <string>
#include <vector>

#include "engine/record.h"

namespace biluo {

// The levels of the guild's buildings. A new guild has every building at level 1.
struct GangBuild {
  RECORD(GangBuild);
  // Element levels, carried and not used.
  FIELD(int, goldAttack);
  FIELD(int, goldDefence);
  FIELD(int, goldReduce);
  FIELD(int, woodAttack);
  FIELD(int, woodDefence);
  FIELD(int, woodReduce);
  FIELD(int, waterAttack);
  FIELD(int, waterDefence);
  FIELD(int, waterReduce);
  FIELD(int, fireAttack);
  FIELD(int, fireDefence);
  FIELD(int, fireReduce);
  FIELD(int, earthAttack);
  FIELD(int, earthDefence);
  FIELD(int, earthReduce);
  FIELD(int, Level, 1);  // the guild itself: the member limit, and the cap of every other building
  FIELD(int, Gold, 1);   // the treasury's cap
  FIELD(int, Shop, 1);
  FIELD(int, Attack, 1);
  FIELD(int, Defence, 1);
  FIELD(int, HP, 1);
  FIELD(int, Money, 1);
  FIELD(int, Hitrate, 1);
  FIELD(int, Dodge, 1);
  FIELD(int, Crit, 1);
  FIELD(int, EXP, 1);
  FIELD(int, Reduce, 1);
  FIELD(int, CritValue, 1);
  FIELD(int, FinalValue, 1);
  FIELD(int, NoDie, 1);      // the undying skill's chance
  FIELD(int, GreenFire, 1);  // the green-flame revival's chance
  FIELD(int, BattleCry, 1);  // energy saved in the 襄阳 activity
};

// One member; the world boss lists its fighters in the same form.
struct GangGroup {
  RECORD(GangGroup);
  FIELD(std::string, server);  // the area when the entry was made
  FIELD(std::string, nickname);
  FIELD(std::string, id);  // the role id, the key of the entry
  FIELD(float, level, 1);
  FIELD(int, contribution);
  FIELD(int, allCon);  // lifetime contribution; from 1000001 it makes a master when the notice names none
  FIELD(std::string, art, "天山");
  FIELD(int, idt, 1);  // standing: 1 a member, 6 promoted, 9 given the guild
  FIELD(int, kill);    // boss-fight turns since the last 天罚
  FIELD(int, k2);      // since the last sword art
  FIELD(int, k3);      // since the last 独孤九剑
  FIELD(std::string, joinTime);
  FIELD(int, nc);  // day of the month of the last donation
  FIELD(int, allCount);
  FIELD(int, cycleCount);
  FIELD(int, dayCount);
  FIELD(float, allHit);
  FIELD(float, cycleHit);  // damage to the boss since it was opened
  FIELD(float, dayHit);
  FIELD(std::string, aAttack, "2019-05-23");  // the last boss attack
};

struct Gang {
  RECORD(Gang);
  FIELD(std::string, gangNickname);
  FIELD(std::vector<std::string>, Master);  // coloured nickname, "_" and id; rebuilt at every read
  FIELD(double, gangGoldCurrent);           // the treasury
  FIELD(double, gangGoldMax);               // recomputed after every read and write
  FIELD(std::string, gangIcon);             // a picture under icon/Gang/
  FIELD(std::string, gangNotice, "帮主很懒");
  FIELD(GangBuild, gangBuild);
  FIELD(std::string, ncd, "2020-10-24");  // the boss rests for five days from this date
  FIELD(int, gangJoinLimit, 130);
  FIELD(std::string, gangId);                     // ten characters, copied into the member's record
  FIELD(int, gangMaxNumber);                      // recomputed after every read and write
  FIELD(std::vector<GangGroup>, gangNumberList);  // in joining order
  FIELD(std::string, gangCreatTime);
  FIELD(bool, demotion, true);             // false once dissolved
  FIELD(int, copyLV, 1);                   // the boss's level
  FIELD(float, mIndex, 1);                 // the boss's remaining share of its hit points
  FIELD(float, oldhp);                     // the boss's life drain, in percent
  FIELD(std::string, next, "2019-05-23");  // the end of the boss's opening
  FIELD(std::vector<std::string>, numberOfWIN);
  FIELD(std::string, old);  // the packed guild as it stood at the last kill; empty before the first
  FIELD(std::string, url);
  FIELD(std::vector<std::string>, loger);
  FIELD(std::string, lw);
  FIELD(std::vector<std::string>, openBoss);
};

}  // namespace biluo
