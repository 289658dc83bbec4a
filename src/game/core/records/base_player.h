// The player's techniques, skill slots, worn equipment and gems, and the attributes that follow from them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records/base_role.h"
#include "game/core/records/equipment.h"
#include "game/core/records/item.h"
#include "game/core/records/skill.h"

namespace biluo {

struct BasePlayer : BaseRole {
  static constexpr int kHeartCount = 9;
  using SkillSlots = std::array<Skill, 5>;
  using WornPieces = std::array<Equipment, Slot::kCount>;

  DERIVED_RECORD(BasePlayer, BaseRole);
  FIELD(float, maxExp, 13);  // experience needed for the next level
  FIELD(int, vip);
  FIELD(std::vector<std::string>, vl);  // VIP gifts claimed
  FIELD(bool, cardlv);                  // the 30-day card is running
  FIELD(bool, cardLV);                  // the 60-day card is running
  FIELD(bool, cardB);                   // privilege: larger batches and caps in the cave
  FIELD(float, doubleExp, 1);           // unused
  FIELD(float, thirdExp, 1);            // unused
  FIELD(float, speExp, 1);              // experience multiplier
  FIELD(float, speGold, 1);             // gold multiplier
  FIELD(float, speHitrate, 1);          // this and the next two: bonuses in 100000
  FIELD(float, speDodge, 1);
  FIELD(float, speCrit, 1);
  FIELD(int, artifact, Rebirth::Zero);   // the artifact's stars, 0 to 9
  FIELD(int, artifact2, Rebirth::Zero);  // its grade
  FIELD(std::string, score);             // unused
  FIELD(int, rank);                      // unused
  FIELD(float, eAttack);                 // sums over the worn equipment
  FIELD(float, eDefence);
  FIELD(float, eDodge);
  FIELD(float, eHitrate);
  FIELD(float, eHp);
  FIELD(float, eCrit);
  FIELD(float, eCritRisistance);
  FIELD(int, honor);  // unused
  FIELD(Heart, heart1, Heart(1));
  FIELD(Heart, heart2, Heart(2));
  FIELD(Heart, heart3, Heart(3));
  FIELD(Heart, heart4, Heart(4));
  FIELD(Heart, heart5, Heart(5));
  FIELD(Heart, heart6, Heart(6));
  FIELD(Heart, heart7, Heart(7));
  FIELD(Heart, heart8, Heart(8));
  FIELD(Heart, heart9, Heart(9));
  FIELD(SkillSlots, skill);          // copies of the techniques' skills
  FIELD(WornPieces, equipmentlist);  // by slot; blank pieces when empty
  FIELD(HoleList, E1hole);           // the gems belong to the slot, not to the piece
  FIELD(HoleList, E2hole);
  FIELD(HoleList, E3hole);
  FIELD(HoleList, E4hole);
  FIELD(HoleList, E5hole);
  FIELD(HoleList, E6hole);
  FIELD(HoleList, E7hole);
  FIELD(HoleList, E8hole);
  FIELD(HoleList, E9hole);
  FIELD(HoleList, E10hole);
  FIELD(HoleList, E11hole);
  FIELD(HoleList, E12hole);

  // The suit totals, rebuilt with the attributes and not saved.
  float suitAttack = 0;
  float suitDefence = 0;
  float suitRate = 0;
  float suitDodge = 0;
  float suitCrit = 0;
  float suitCritTime = 0;
  float suitAllpoint = 0;
  float suitFinal = 0;
  float suitReduce = 0;

  // core/records/player.cpp. A number out of range throws.
  // Technique 1 to 9.
  Heart& heart(int number);
  const Heart& heart(int number) const;
  // The holes of slot 0 to 11: E1hole to E12hole themselves, so there is no list to rebuild after loading.
  HoleList& holelist(int slot);
  const HoleList& holelist(int slot) const;
  // Copies the technique's skills into the fight slots that hold a skill of the same name.
  void RefreshSkillSlots(const Heart& technique);

  // core/origin.cpp: the all points that the VIP score and the tower floor give.
  float CalALLpoint() const;
  // core/suits.cpp: `show` 0 refills the suit totals; 1 returns the suit text of the worn piece with that id.
  std::string GetSuitValue(std::string_view pieceId, int show);
};

}  // namespace biluo
