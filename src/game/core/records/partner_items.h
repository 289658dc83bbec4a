// The possessions of the partner character.
#pragma once

#include <cstdint>
#include <string>

#include "engine/record.h"

namespace biluo {

// A stack, or a template of the partner item table.
struct Item2 {
  RECORD(Item2);
  FIELD(std::string, id);
  FIELD(std::string, nick);
  FIELD(int64_t, count);
  FIELD(int, LSprice);  // in K coins
  FIELD(int, YBprice);
  FIELD(int, MBprice);
  FIELD(int, Goldprice);
  FIELD(int, useLevel);
  FIELD(int, quality);
  FIELD(std::string, bigType);
  FIELD(std::string, smallType);
  FIELD(std::string, use);  // "1" when it can be used
  FIELD(std::string, introduce);
  FIELD(std::string, getAccess);
  FIELD(int, useMax);
  FIELD(int, att);  // a gem's value
  FIELD(bool, lockItem);
  FIELD(bool, collcetion);  // a favourite
  FIELD(int, shop);
};

// A piece of equipment.
struct Equipment2 {
  RECORD(Equipment2);
  FIELD(std::string, id, "0");
  FIELD(float, ce);
  FIELD(std::string, area);  // the slot's name; empty in an empty slot
  FIELD(int, level);
  FIELD(std::string, nick);
  FIELD(float, baseAttack);
  FIELD(float, baseDefence);
  FIELD(float, baseHP);
  FIELD(float, attack);
  FIELD(float, defence);
  FIELD(float, maxHp);
  FIELD(float, attackPoint);
  FIELD(float, defencePoint);
  FIELD(float, hpPoint);
  FIELD(float, allPoint);
  FIELD(float, finalHit);
  FIELD(float, reduce);
  FIELD(float, expMore);
  FIELD(int, lvReduce);  // levels taken off the wearing level
  FIELD(float, baseAttPow);
  FIELD(float, skillHit);
  FIELD(float, pojia);  // armour break
  FIELD(int, price);
  FIELD(int, quality);
  FIELD(std::string, introduce);
  FIELD(bool, lockItem);
  FIELD(bool, collcetion);
  FIELD(std::string, made);  // where it came from
  FIELD(std::string, icon);
};

// The six gem holes of a slot; "0" is an empty hole.
struct GemStone2 {
  RECORD(GemStone2);
  FIELD(std::string, gem1id, "0");
  FIELD(std::string, gem2id, "0");
  FIELD(std::string, gem3id, "0");
  FIELD(std::string, gem4id, "0");
  FIELD(std::string, gem5id, "0");
  FIELD(std::string, gem6id, "0");
  FIELD(int, gem1att);
  FIELD(int, gem2att);
  FIELD(int, gem3att);
  FIELD(int, gem4att);
  FIELD(int, gem5att);
  FIELD(int, gem6att);
};

// A skill slot; "0" is the normal attack.
struct SkillInfo {
  RECORD(SkillInfo);
  FIELD(std::string, id, "0");
  FIELD(int, level, 1);
};

// How many of an item were ever gained.
struct LogPropAdd {
  RECORD(LogPropAdd);
  FIELD(std::string, nick);
  FIELD(int, count);
};

// How many were ever consumed, as a negative sum.
struct LogPropReduce {
  RECORD(LogPropReduce);
  FIELD(std::string, nick);
  FIELD(int, count);
};

}  // namespace biluo
