// What cloth is good for: making equipment, and 玄星石.
#pragma once

#include <string>

#include "engine/sequence.h"

namespace biluo {

inline constexpr int kClothGrades = 5;
inline constexpr int kMakingLevelStep = 10;

struct MakingOrder {
  int slot;
  int level;
  int grade;
  std::string material;
};

std::string ClothName(int grade);
int HighestMakingLevel();
// False, with a roll tip, when the bag holds all the pieces that it should.
bool RequireRoomForPiece();

// Shows the best piece that the order could give, beside the one that is worn.
void PreviewPiece(const MakingOrder& order);
// Makes as many of `count` as the material allows, behind the blocking overlay.
Sequence MakePieces(MakingOrder order, int count);
void AskToConvertCloth(int grade);

}  // namespace biluo
