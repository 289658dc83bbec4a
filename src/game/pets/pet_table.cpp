/*
 * Derives everything about a pet from its number: the tier gives the star, the colour and the
 * bonus for a level. The texts accept number 0, so food can be named like a pet, but the bonuses
 * do not. UpdatePetAtt joins the levels of all pets with the commander's star into the one total
 * that is stored.
 */
#include "game/pets/pet_table.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/collection_bonus.h"
#include "game/core/records/base_player.h"

namespace biluo::pet_table {
namespace {

struct Tier {
  int lastPet;
  std::string_view colour;
  float bonusPerLevel;
};

// Must stay in ascending order and end at the last pet: a tier starts right after the one before
// it, and a tier's position is its star number less one.
constexpr Tier kTiers[] = {
    {12, "<color=#808a87>", 0.001f},  {23, "<color=blue>", 0.0025f},   {33, "<color=#00ff00>", 0.004f},
    {42, "<color=#66ccff>", 0.006f},  {50, "<color=#1e90ff>", 0.008f}, {57, "<color=#FFFF00>", 0.01f},
    {63, "<color=#ff00ff>", 0.0125f}, {68, "<color=#FF6103>", 0.015f}, {72, "<color=#ff0000>", 0.018f}};

// clang-format off
constexpr std::array<std::string_view, kPetCount + 1> kNames = {
    "狗粮",
    "通幽", "驱神", "担山", "禁水", "借风", "布雾", "祈晴", "祷雨", "坐火", "入水", "掩日", "御风",
    "煮石", "吐焰", "吞刀", "壶天", "神行", "履水", "杖解", "分身", "隐形", "续头", "定身",
    "斩妖", "请仙", "追魂", "摄魂", "招云", "取月", "搬运", "嫁梦", "支离", "寄杖",
    "断流", "禳灾", "解厄", "黄白", "剑术", "射覆", "土行", "星术", "布阵",
    "假形", "喷化", "指化", "尸解", "移景", "招来", "迹云", "聚兽",
    "调禽", "气禁", "大力", "透石", "生光", "障服", "导引",
    "服食", "开避", "跃岩", "萌头", "登抄", "喝水",
    "卧雪", "暴日", "弄丸", "符水", "医药",
    "知时", "识地", "辟谷", "魇祷",
};
// clang-format on

constexpr float kCommanderSharePerStar = 0.01f;

bool IsPet(int pet) { return pet >= 1 && pet <= kPetCount; }
// Valid only for 0 to 72. Any other number has star 0 and would index before the table, so callers
// check first.
const Tier& TierOf(int pet) { return kTiers[GetStarNo(pet) - 1]; }

}  // namespace

int GetStarNo(int pet) {
  if (!HasIndex(kNames, pet)) return 0;
  // Counts the tiers that end before this pet. For pet 24 those are the ones ending at 12 and 23,
  // so it has 1 + 2 = 3 stars. Food, number 0, comes out as one star.
  return 1 + ToInt(std::ranges::count_if(kTiers, [pet](const Tier& tier) { return tier.lastPet < pet; }));
}

float GetStarAtt(int pet) { return IsPet(pet) ? TierOf(pet).bonusPerLevel : 0; }

std::string GetQuanlityColor(int pet) {
  return HasIndex(kNames, pet) ? Cat(TierOf(pet).colour, kNames[pet], "</color>") : "";
}

std::string GetStar(int pet) {
  return HasIndex(kNames, pet) ? Cat(TierOf(pet).colour, GetStarNo(pet), "星</color>") : "";
}

float GetPetAtt(const Kennel1& kennel, int pet) {
  return IsPet(pet) ? static_cast<float>(kennel.pl[pet]) * GetStarAtt(pet) : 0;
}

std::string GetPetLevel(const Kennel1& kennel, int pet) { return IsPet(pet) ? Cat(kennel.pl[pet], "级") : ""; }

int DescribedCommanderPercent(int pet) { return 2 * GetStarNo(pet); }

// Ten levels of pet 72 alone sum to 0.18; under a nine-star commander that becomes 0.18 * 0.09 =
// 0.0162, before the factor from GetPetHelp. A commander number outside the table has no stars and
// makes the whole total 0.
void UpdatePetAtt(BasePlayer& player) {
  const Kennel1& kennel = player.mo.kenl;
  float sum = 0;
  for (int pet = 1; pet <= kPetCount; ++pet) sum += GetPetAtt(kennel, pet);
  const float commanderShare = static_cast<float>(GetStarNo(kennel.curP)) * kCommanderSharePerStar;
  player.mo.petinfo.att = sum * commanderShare * GetPetHelp(player.xo);
}

}  // namespace biluo::pet_table
