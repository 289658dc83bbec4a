/*
 * Reaches the separately named heart and hole-list fields by number through tables of member
 * pointers, and mends a player just read from JSON. Both JSON readers call Repair last, once every
 * field has its loaded value. It goes through the hearts with the same lookup that other callers
 * use.
 */
#include "game/core/records/player.h"

#include <algorithm>

namespace biluo {
namespace {

constexpr std::array kHearts = {&BasePlayer::heart1, &BasePlayer::heart2, &BasePlayer::heart3,
                                &BasePlayer::heart4, &BasePlayer::heart5, &BasePlayer::heart6,
                                &BasePlayer::heart7, &BasePlayer::heart8, &BasePlayer::heart9};

constexpr std::array kHoleLists = {&BasePlayer::E1hole,  &BasePlayer::E2hole,  &BasePlayer::E3hole,
                                   &BasePlayer::E4hole,  &BasePlayer::E5hole,  &BasePlayer::E6hole,
                                   &BasePlayer::E7hole,  &BasePlayer::E8hole,  &BasePlayer::E9hole,
                                   &BasePlayer::E10hole, &BasePlayer::E11hole, &BasePlayer::E12hole};

constexpr size_t kRealmSkillSlots = 5;

void KeepWithin(int& index, int lowest, int highest) { index = std::clamp(index, lowest, highest); }

// Unlike KeepWithin, a bad value falls back to the first choice, not the nearest: with 1 to 72, 80
// becomes 1.
void ResetUnlessWithin(int& choice, int first, int last) {
  if (choice < first || choice > last) choice = first;
}

}  // namespace

// Hearts count from 1 but hole lists from 0; `at` throws for a number outside the table.
Heart& BasePlayer::heart(int number) { return this->*kHearts.at(number - 1); }
const Heart& BasePlayer::heart(int number) const { return this->*kHearts.at(number - 1); }
HoleList& BasePlayer::holelist(int slot) { return this->*kHoleLists.at(slot); }
const HoleList& BasePlayer::holelist(int slot) const { return this->*kHoleLists.at(slot); }

void BasePlayer::RefreshSkillSlots(const Heart& technique) {
  for (Skill& slot : skill) {
    for (const Skill* own : technique.skills()) {
      // Matched by name and copied whole; a slot whose skill this technique lacks stays as it is.
      if (slot.nickName == own->nickName) slot = *own;
    }
  }
}

// Lists of a fixed length are arrays, which reading pads by itself.
void Player::Repair() {
  // The negated test also catches a NaN, which `< 1` would let through.
  if (!(level >= 1)) level = 1;
  for (int number = 1; number <= kHeartCount; ++number) {
    heart(number).heartIndex = number;
    if (!(heart(number).currentLevel >= 0)) heart(number).currentLevel = 0;
  }
  // Without any realm skill, start-up fills both lists.
  if (!mo.skillList.empty()) mo.alreadySkill.resize(kRealmSkillSlots, mo.skillList.front());

  KeepWithin(artifact, 0, 9);
  KeepWithin(mo.jinmai, 0, 10);
  KeepWithin(xo.vip, 0, 5);
  for (int* nobilityRank : {&xo.goldIndex, &xo.ybIndex, &xo.mbIndex}) KeepWithin(*nobilityRank, 0, 11);
  for (int* counter : {&mo.HJBC, &pc.joblv, &progress}) *counter = std::max(*counter, 0);
  ResetUnlessWithin(mo.kenl.curP, 1, kPetCount);
  ResetUnlessWithin(log.orderbyarticle, 1, 6);
}

}  // namespace biluo
