// The cultivated pet, which grows without limit by eating gems.
#pragma once

namespace biluo {

struct PetInfo;
struct BasePlayer;

namespace cultivation {

// The experience that its next level needs.
float GetPetInfo(const PetInfo& info);
// One level at most, however much experience is waiting.
void LevelUP(PetInfo& info);
// Turns raw stones, gems, the gem score and a top VIP's divine essence into experience, and tells of each.
void Feed(BasePlayer& player);

}  // namespace cultivation
}  // namespace biluo
