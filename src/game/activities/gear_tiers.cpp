// The ladders of the VIP level and of the divine gear worn.
#include <array>

#include "engine/strings.h"
#include "game/activities/tier_tables.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

struct VipRow {
  int level, scrolls, herbs;
};
// The herb count is used twice, once for 龙腥草 and once for 碎灭花. VIP 9 thus gives 20 scrolls and 2
// of each herb.
constexpr VipRow kVipRows[] = {{3, 5, 1},  {5, 8, 1},   {6, 11, 1},  {7, 14, 1},  {8, 17, 1},
                               {9, 20, 2}, {10, 23, 2}, {11, 26, 2}, {12, 29, 2}, {13, 32, 2}};

struct GearRow {
  int score, starStones, iceStones;
};
// Scores must ascend, since a ladder expects its tiers in that order. The 2 龙纹黑金 are the same for
// each row and are added where the tiers are built.
constexpr GearRow kGearRows[] = {{8, 100, 20},    {12, 100, 20},   {16, 150, 30},   {20, 150, 30},   {24, 200, 40},
                                 {28, 200, 40},   {32, 250, 50},   {40, 250, 50},   {48, 300, 60},   {56, 300, 60},
                                 {64, 350, 70},   {72, 350, 70},   {80, 400, 80},   {88, 400, 80},   {96, 500, 100},
                                 {108, 500, 100}, {120, 550, 110}, {130, 600, 120}, {140, 600, 120}, {150, 600, 120},
                                 {160, 600, 120}, {170, 600, 120}, {180, 600, 120}, {190, 600, 120}, {200, 600, 120},
                                 {220, 600, 120}, {240, 620, 124}, {260, 620, 124}, {280, 640, 128}, {300, 640, 128},
                                 {320, 660, 132}, {340, 660, 132}, {360, 680, 136}, {380, 680, 136}, {400, 700, 140},
                                 {420, 700, 140}, {440, 720, 144}};

struct TierWord {
  std::string_view word;
  int points;
};
// In the order in which a name is searched for them: the first found counts.
constexpr TierWord kTierWords[] = {
    {"星光", 1},  {"沧溟", 2},  {"神舞", 3},  {"霸王", 4},   {"咸鱼", 6},   {"天仙", 8},  {"金仙", 10}, {"玄仙", 12},
    {"仙王", 15}, {"仙帝", 18}, {"超圣", 22}, {"绝圣", 25},  {"霸圣", 28},  {"帝圣", 31}, {"神圣", 35}, {"神帝", 39},
    {"至尊", 44}, {"主宰", 49}, {"天道", 55}, {"轮回", 60},  {"往生", 65},  {"混沌", 70}, {"虚无", 75}, {"远古", 80},
    {"神魔", 85}, {"本源", 90}, {"神罚", 95}, {"永恒", 100}, {"碧落", 105}, {"星澜", 110}};
// The pieces of a set; the other slots hold the hidden weapon and the like.
constexpr int kSetPieces = 8;

}  // namespace

std::vector<Tier> VipTiers() {
  std::vector<Tier> tiers;
  for (const VipRow& row : kVipRows) {
    tiers.push_back({Cat("VIP等级达到", row.level),
                     row.level,
                     {{"心法直升卷", row.scrolls}, {"龙腥草", row.herbs}, {"碎灭花", row.herbs}}});
  }
  return tiers;
}

// Reaching the level exactly is enough. An empty result lets the claim go on; a text is the
// refusal shown to the player, with the level held now.
Shortfall VipShortfall(const BasePlayer& player, const Tier& tier) {
  if (player.vip >= tier.threshold) return std::nullopt;
  return Cat("VIP等级不足，无法领取\n当前VIP等级：", player.vip);
}

// The weekly reset caps the purchases; a claim adds one beyond the cap.
void GrantBlackMarketPurchase(BasePlayer& player) { ++player.shtc; }

std::vector<Tier> DivineGearTiers() {
  std::vector<Tier> tiers;
  for (const GearRow& row : kGearRows) {
    tiers.push_back({Cat("神装分数达到 ", row.score),
                     row.score,
                     {{"玄星石", row.starStones}, {"极冰石胆", row.iceStones}, {"龙纹黑金", 2}}});
  }
  return tiers;
}

// Adds up the points of the tier word found in the name of each set piece. Four pieces of 星光 and
// four of 神舞 make 4 + 12 = 16, enough for the third gear tier. The equipment list must hold at
// least eight slots, because they are read without a bounds test; a name without a tier word adds
// nothing.
int DivineGearScore(const BasePlayer& player) {
  int score = 0;
  for (int slot = 0; slot < kSetPieces; ++slot) {
    const std::string& name = player.equipmentlist[slot].nickName;
    // The order of the table decides, not the place of the word in the name: a name with both 霸王
    // and 碧落 would score 4, not 105. Inserting or moving a row can therefore change the scores of
    // gear whose name holds two words.
    const auto* word =
        std::ranges::find_if(kTierWords, [&](const TierWord& tier) { return Contains(name, tier.word); });
    if (word != std::end(kTierWords)) score += word->points;
  }
  return score;
}

// The score is passed in already counted, so it must come from the gear as worn at the time of the
// claim. With 15 points against the third tier, the progress reads 15/16.
Shortfall DivineGearShortfall(int score, const Tier& tier) {
  if (score >= tier.threshold) return std::nullopt;
  return Cat("神装分数不足\n当前进度为", score, "/", tier.threshold);
}

}  // namespace biluo
