// What the player, a monster and a piece of equipment have in common. The order of the fields is the save format.
#pragma once

#include <string>

#include "engine/record.h"

namespace biluo {

struct BaseItem {
  RECORD(BaseItem);
  FIELD(std::string, id);    // the role, monster or piece id
  FIELD(int, sky, 1);        // tower floor
  FIELD(int, skycount, 10);  // tower tries left today
  FIELD(int, oneSky, 50);    // tower wins towards a quick sweep
  FIELD(bool, outfield);     // a tower fight is running
  FIELD(bool, use);          // a piece is worn
  FIELD(std::string, type);  // a piece's slot word; a dream monster's realm
  FIELD(float, bigtype);     // 1 for equipment
  FIELD(float, madeType);    // a piece's slot number
  FIELD(std::string, nickName, "空");
  FIELD(std::string, oldName);  // a piece's name before any upgrade renamed it
  FIELD(float, ce);             // combat power
  FIELD(float, ce2);            // combat power without its cap
  FIELD(float, level, 1);
  FIELD(int, htc);       // attacks on the city boss
  FIELD(int, chtc);      // black-market purchases made
  FIELD(int, shtc, 30);  // black-market purchases left
  FIELD(int, hit);       // damage to the city boss, in units of 1e16
  FIELD(int, allhit);    // the same sum again
  FIELD(int, yzyyhit);   // 越战越勇 strikes on the world boss
  FIELD(int, xxhit);     // heals of the guild boss
  FIELD(int, dgjjhit);   // special strikes on the world boss
  FIELD(int, tfhit);     // 天罚 strikes on the world boss
  FIELD(int, diehit);    // defeats by guild and world bosses
  FIELD(std::string, introduce);
  FIELD(float, count, 1);
  FIELD(float, quality);
  FIELD(bool, boss);
  FIELD(int, fiveP);  // 五行潜能丹 used
  FIELD(float, lxc);  // crit bonus from 龙腥草
  FIELD(float, smh);  // hit bonus from 碎灭花
  FIELD(float, baseAttack);
  FIELD(float, baseDefence);
  FIELD(float, baseDodge);
  FIELD(float, baseHitrate);
  FIELD(float, baseHp);
  FIELD(float, baseCrit);
  FIELD(float, baseCritRisistance);
  FIELD(float, attack);
  FIELD(float, hitRate);
  FIELD(float, crit);
  FIELD(float, critRisistance);
  FIELD(float, defence);
  FIELD(float, maxHp);
  FIELD(float, dodge);
  FIELD(float, strongPoint);
  FIELD(float, healthPoint);
  FIELD(float, staminaPoint);
  FIELD(float, bodyPoint);
  FIELD(float, allPoint);
  FIELD(float, critTime);  // crit damage multiplier
  FIELD(float, hpAbsorb);  // life drain
  FIELD(float, hpReply);   // a monster's regeneration
  FIELD(float, luck);
  FIELD(float, strengthenCount);
  FIELD(float, finalHit);    // final-damage factor
  FIELD(float, reduceHit);   // share of damage taken away
  FIELD(int, speBattleCry);  // this and the next two: guild building levels
  FIELD(int, speNoDie);
  FIELD(int, speGreenFire);
  FIELD(bool, lockItem);  // a piece is locked against selling
  FIELD(float, intensifyLV);
  FIELD(float, intensifyAttack);
  FIELD(float, intensifyDefence);
  FIELD(float, intensifyDodge);
  FIELD(float, intensifyHitrate);
  FIELD(float, intensifyHp);
  FIELD(float, intensifyCrit);
  FIELD(float, attackPercent, 1);
  FIELD(float, defencePercent, 1);
  FIELD(float, hpPercent, 1);
  FIELD(float, hitratePercent, 1);
  FIELD(float, inscription);  // inscription level
};

}  // namespace biluo
