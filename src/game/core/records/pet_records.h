// What the save holds of the pets.
#pragma once

#include <array>
#include <string>

#include "engine/record.h"

namespace biluo {

inline constexpr int kPetCount = 72;

// The collection. Its arrays are indexed by pet number, from 1, and saved as the keys p1 to p72 and pl1 to pl72.
struct Kennel1 {
  Kennel1() { p.fill(-1); }

  RECORD(Kennel1);
  FIELD(int, curP, 1);                  // the commander's pet number
  FIELD(int, sgl);                      // available pet food, as last counted
  FIELD(int, gl);                       // pet food
  std::array<int, kPetCount + 1> p;     // extra copies; -1 when never obtained
  std::array<int, kPetCount + 1> pl{};  // levels

  static void VisitField(FieldTag<Kennel1, 3>, auto& self, auto& visit) {
    for (int pet = 1; pet <= kPetCount; ++pet) visit(("p" + std::to_string(pet)).c_str(), self.p[pet]);
    for (int pet = 1; pet <= kPetCount; ++pet) visit(("pl" + std::to_string(pet)).c_str(), self.pl[pet]);
  }
};

struct PetInfo {
  RECORD(PetInfo);
  FIELD(int, petLV, 1);  // the cultivated pet's level, experience and name
  FIELD(float, petExp);
  FIELD(std::string, nick2, "利爪猫");
  FIELD(int, kennel, 1);  // summon draws
  FIELD(int, kc);         // summon calls
  FIELD(int, a1);         // calls of 10, 100, 1000 and 10000 draws
  FIELD(int, a2);
  FIELD(int, a3);
  FIELD(int, a4);
  FIELD(float, att);  // the total pet bonus, as a fraction
};

// One kind of body tempering.
struct LianTi {
  RECORD(LianTi);
  FIELD(int, lv);
  FIELD(std::string, nick);
};

using LianTiList = std::array<LianTi, 8>;

inline LianTiList NewLianTiList() {
  return {{{0, "星芒"}, {0, "惩戒"}, {0, "炼体"}, {0, "破甲"}, {0, "神威"}, {0, "守护"}, {0, "破绽"}, {0, "虚弱"}}};
}

}  // namespace biluo
