// The nine cultivation techniques and their skills.
//
// Skills are values: a fight slot, and an immortal-realm slot, holds a copy. Code that changes a technique's skill
// calls BasePlayer::RefreshSkillSlots afterwards, so that the slots of the same name follow.
#pragma once

#include <array>
#include <string>

#include "engine/record.h"

namespace biluo {

struct Skill {
  RECORD(Skill);
  FIELD(std::string, id, "001");
  FIELD(int, heartIndex);  // its technique, 1 to 9
  FIELD(std::string, nickName, "普通攻击");
  FIELD(std::string, introduce);
  FIELD(int, targetCount, 1);  // the sect that may learn it; -1 for all
  FIELD(bool, use);            // learned
  FIELD(bool, main);           // unused
  FIELD(int, level, 1);
};

struct Heart {
  Heart() = default;
  explicit Heart(int index) : heartIndex(index) {}

  RECORD(Heart);
  FIELD(std::string, id);
  FIELD(int, heartIndex);  // 1 to 9
  FIELD(bool, use);        // learned
  FIELD(std::string, nickName);
  FIELD(std::string, introduce);
  FIELD(float, learnLevel);
  FIELD(float, currentLevel, 1);
  FIELD(float, maxLevel);
  FIELD(float, exp);  // with `gold`, the cost of the next level as last computed
  FIELD(float, gold);
  FIELD(Skill, skill1);
  FIELD(Skill, skill2);
  FIELD(Skill, skill3);
  FIELD(Skill, skill4);

  std::array<Skill*, 4> skills() { return {&skill1, &skill2, &skill3, &skill4}; }
  std::array<const Skill*, 4> skills() const { return {&skill1, &skill2, &skill3, &skill4}; }
};

}  // namespace biluo
