// The partner character, which travels inside the player's save.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/record.h"
#include "game/core/records/partner_items.h"

namespace biluo {

// Unused, but part of the format.
struct PlantData {
  RECORD(PlantData);
  FIELD(bool, oldK, true);
  FIELD(int, earthSize, 1);
  FIELD(std::string, plantTime);
};

// The partner's settings, counters and totals.
struct LogSetting2 {
  using QualitySwitches = std::array<bool, 5>;

  RECORD(LogSetting2);
  FIELD(int, drop, 500);         // equipment drops in 10000
  FIELD(int64_t, reduceEcount);  // unused
  FIELD(int64_t, makeECount);    // running number of equipment ids
  FIELD(float, allGold);         // unused
  FIELD(float, allYB);           // unused
  FIELD(float, allMB);           // unused
  FIELD(float, alllingshi);
  FIELD(float, allexp);
  FIELD(int, alltime);       // minutes played
  FIELD(float, reduceGold);  // unused
  FIELD(float, reduceYB);    // unused
  FIELD(float, reduceMB);    // unused
  FIELD(float, reducelingshi);
  FIELD(float, reduceexp);
  FIELD(std::string, logerro);  // attempts to consume what was not held
  FIELD(int, sort, 1);
  FIELD(std::string, birthtime);
  FIELD(int, closedTime);              // closed cultivation; below 1 when none runs
  FIELD(int, maxClosed2, 600);         // its limit in minutes
  FIELD(QualitySwitches, clearlist);   // dismantle drops of quality 1 to 5
  FIELD(std::vector<int>, clearCopy);  // swept today
  FIELD(std::vector<int>, clearBOSS);
  FIELD(bool, contrast, true);  // compare a piece with the worn one
  FIELD(int, equipReduce, 50);  // percent chance that a failed enhancement loses a level
  FIELD(bool, showmode, true);  // show the model
};

struct PlayerCopy {
  using SlotLevels = std::array<int, 12>;
  using SkillSlots = std::array<SkillInfo, 5>;

  RECORD(PlayerCopy);
  FIELD(int, id, 1000);
  FIELD(int, level, 1);
  FIELD(int64_t, killdog);  // monsters killed
  FIELD(int64_t, killoff);  // monsters credited by closed cultivation
  FIELD(int, joblv);        // official rank: a row of the job table
  FIELD(int, area);         // unused
  FIELD(LogSetting2, log);
  FIELD(std::vector<LogPropAdd>, logadd);
  FIELD(std::vector<LogPropReduce>, logreduce);
  FIELD(float, CE3);         // combat power
  FIELD(float, ce, 600000);  // unused
  FIELD(float, lingshi);     // K coins
  FIELD(float, exp);
  FIELD(float, maxExp, 50);
  FIELD(float, gold);
  FIELD(std::string, jobs);           // profession
  FIELD(int, jobQuality);             // its tier, 1 to 6
  FIELD(std::string, nick);           // empty until a partner is made
  FIELD(std::string, nicklist, "_");  // "_", then each name that it had, followed by "_"
  FIELD(float, attack, 20);
  FIELD(float, defence, 2);
  FIELD(float, hp);
  FIELD(float, maxHp, 100);
  FIELD(bool, sex, true);
  FIELD(float, attackPoint);
  FIELD(float, defencePoint);
  FIELD(float, hpPoint);
  FIELD(float, allPoint);
  FIELD(std::vector<std::string>, viplist);  // unused
  FIELD(std::vector<std::string>, signlist);
  FIELD(std::vector<Equipment2>, equipList);   // worn; twelve once a partner is made
  FIELD(std::vector<Equipment2>, equipList2);  // unused
  FIELD(SlotLevels, strongList);               // enhancement by slot
  FIELD(std::vector<GemStone2>, gemList);      // gems by slot
  FIELD(std::vector<int>, fo);                 // random numbers drawn ahead
  FIELD(SkillSlots, skilllist);
  FIELD(int, foindex);       // the next of them
  FIELD(int, levelAttack);   // unused
  FIELD(int, levelDefence);  // unused
  FIELD(int, levelHP);       // unused
  FIELD(float, finalHit, 1);
  FIELD(float, reduceHit, 1);
  FIELD(float, YB);                         // unused
  FIELD(float, MB);                         // unused
  FIELD(std::string, icon, "102");          // unused
  FIELD(std::string, iconFrame, "800003");  // unused
  FIELD(int, vip);
  FIELD(std::string, title, "筑基一阶");
  FIELD(float, logRate, 1);       // seconds per replayed line
  FIELD(int, normalLV, 5000001);  // ids of the next opponents
  FIELD(int, copyLV, 1000001);
  FIELD(int, bossLV, 2000001);
  FIELD(int, mijingLV, 3000001);
  FIELD(int, maxBag, 100);
  FIELD(float, moreExp, 1);
  FIELD(float, moreSkill, 1);
  FIELD(int, autoMapBattle, 5000001);  // the idle opponent
  FIELD(PlantData, plant);
  FIELD(bool, renamed);  // it has a name of its own, which the main character's no longer replaces
};

}  // namespace biluo
