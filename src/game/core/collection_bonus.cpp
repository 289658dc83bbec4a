#include "game/core/collection_bonus.h"

#include <span>

#include "game/core/records/xian_jie_att.h"

namespace biluo {
namespace {

// Added slot by slot, which rounds differently from a product.
float FactorOf(std::span<const int> slots, float bonusEach) {
  float factor = 1;
  for (const int slot : slots) {
    if (slot == XianJieAtt::kOwned) factor += bonusEach;
  }
  return factor;
}

}  // namespace

float GetHolyAtt(const XianJieAtt& owned) { return FactorOf(owned.holyatt2, 0.02f); }
float GetSacraments(const XianJieAtt& owned) { return FactorOf(owned.sacraments2, 0.02f); }
float GetPetHelp(const XianJieAtt& owned) { return FactorOf(owned.petHelp, 0.08f); }
float GetFireInfinite(const XianJieAtt& owned) { return FactorOf(owned.fireInfinite, 0.05f); }

float GetSzZhuling(const XianJieAtt& owned) {
  float bonus = 0;
  for (const bool infused : owned.szZhuLing) {
    if (infused) bonus += 0.03f;
  }
  return bonus;
}

}  // namespace biluo
