/*
 * Keeps the artifacts' state in two fields of the player: YY, a string of codes for the activated
 * ones, and sY, the strengthening level. Activation tests the level and then either the VIP score
 * or the fragments and the order, adds a code and saves. Strengthening needs the last artifact's
 * code, takes its price from sY and raises it by one. StrengthenArtifacts leaves saving to its
 * caller, so StrengthenArtifactsAtOnce can repeat it and save once.
 */
#include "game/city/artifacts.h"

#include <array>

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// One row for each artifact, found by its index. The score must lie above freeAbove: with exactly
// 4,000,000 the first artifact still costs 1800 fragments.
struct Activation {
  int64_t fragments;
  double freeAbove;  // VIP score
};
constexpr std::array<Activation, kArtifactCount> kActivations = {{{1800, 4e6},
                                                                  {1900, 4.5e6},
                                                                  {2000, 5e6},
                                                                  {2100, 5.5e6},
                                                                  {2200, 6e6},
                                                                  {2300, 6.5e6},
                                                                  {2400, 7e6},
                                                                  {2500, 8e6},
                                                                  {2600, 9e6},
                                                                  {2700, 1e7}}};
constexpr int kLevelBoundArtifact = 8;
constexpr float kLevelOfArtifact8 = 300, kLevelToStrengthen = 349;
constexpr int kLastArtifact = kArtifactCount - 1;
constexpr int kFragmentReason = 12;
// The lowest price that CostAt gives, which makes held / 2000 an upper bound for the
// strengthenings that can be paid.
constexpr int64_t kFragmentsPerPress = 2000;

struct Cap {
  double vipAbove;
  int cap;
};
// Must stay sorted from the highest score down, because CapOf takes the first row that is
// exceeded. A score of 25,000,000 passes over the first two rows and gets 20,000.
constexpr std::array kCaps = {Cap{1e9, 990'000}, Cap{3e7, 30'000}, Cap{2e7, 20'000},
                              Cap{3e6, 3000},    Cap{2e6, 1000},   Cap{1e6, 500}};
constexpr int kLowestCap = 200;

int CapOf(double vipscore) {
  for (const Cap& row : kCaps) {
    if (vipscore > row.vipAbove) return row.cap;
  }
  return kLowestCap;
}

// The price depends on the level before the strengthening: at 50,000 it is still 2000, at 50,001
// it is 5000.
int64_t CostAt(int level) {
  if (level <= 50'000) return 2000;
  if (level <= 100'000) return 5000;
  return level <= 150'000 ? 8000 : 10'000;
}

// The hyphens on both sides keep a number from matching inside a longer one. Codes are simply
// joined, so artifacts 0 and 1 give "-0--1-".
std::string CodeOf(int artifact) { return Cat("-", artifact, "-"); }

std::string Collection(std::string_view comma) {
  return Cat("当所有神器收集完成后可进行强化，每次强化\n需要2000个", ColoredName(kArtifactFragment), comma,
             "每强化一次攻击+10%");
}

}  // namespace

bool IsArtifactActive(const BasePlayer& player, int artifact) { return Contains(player.YY, CodeOf(artifact)); }

std::string ActiveArtifactLabel(const BasePlayer& player) {
  return IsArtifactActive(player, kLastArtifact) ? Cat("强化+", player.sY) : "已激活";
}

bool ActivateArtifact(int artifact, std::string_view name) {
  BasePlayer& player = CurrentBasePlayer();
  // An active artifact is turned down silently and before anything is paid, which also keeps its
  // code from being added twice.
  if (IsArtifactActive(player, artifact)) return false;
  // Stands before the question of payment, so a high VIP score does not lift this level.
  if (artifact == kLevelBoundArtifact && player.level < kLevelOfArtifact8) {
    return ShowTipALL("一股神秘的力量阻止了你"), false;
  }
  const Activation& row = kActivations[artifact];
  const bool free = player.vipscore > row.freeAbove;
  if (!free) {
    // Fragments are counted before the order is tested, so a player who lacks both sees the tip
    // about the conditions.
    if (Bag().Count(kArtifactFragment) < row.fragments) return RefuseWithTip("条件未满足，详情请点击右上角的问号查看");
    // Only a paid activation keeps the order; a free one may come first.
    if (artifact > 0 && !IsArtifactActive(player, artifact - 1)) return ShowTipALL("需要先激活上一个神器"), false;
    if (!TradeOrTell({.pay = {{std::string(kArtifactFragment), row.fragments}}, .reason = kFragmentReason})) {
      return false;
    }
    ShowTipALL(Cat("失去物品", ColoredName(kArtifactFragment), "*", row.fragments));
  }
  // Reached only when the activation is free or paid. The save follows at once, so callers need
  // not save.
  player.YY += CodeOf(artifact);
  SaveGame(SaveReason::kCloudCopy);
  ShowTipALL(Cat("恭喜你！神器已经成功激活\n", name));
  return true;
}

// Refused and Explained both leave the level and the fragments alone; they differ in whether the
// player got a plain refusal or the text about how strengthening works. Only Done means that sY
// rose.
Strengthening StrengthenArtifacts(bool tell) {
  BasePlayer& player = CurrentBasePlayer();
  if (player.sY > CapOf(player.vipscore)) return RefuseWithTip("神器强化已经达到上限"), Strengthening::Refused;
  if (!IsArtifactActive(player, kLastArtifact)) return ShowTipALL(Collection("，")), Strengthening::Explained;
  if (player.level < kLevelToStrengthen) {
    return RefuseWithTip("你的实力不足以承受神器的力量"), Strengthening::Refused;
  }
  // Must be read before sY rises, or a step across a price limit would charge and report the next
  // price.
  const int64_t cost = CostAt(player.sY);
  if (Bag().Count(kArtifactFragment) < cost) return ShowTipALL(Collection("")), Strengthening::Explained;
  if (!TradeOrTell({.pay = {{std::string(kArtifactFragment), cost}}, .reason = kFragmentReason})) {
    return Strengthening::Refused;
  }
  ++player.sY;
  if (tell) ShowTipALL(Cat("强化成功！失去物品", ColoredName(kArtifactFragment), "*", cost));
  return Strengthening::Done;
}

int StrengthenArtifactsAtOnce() {
  const int64_t held = Bag().Count(kArtifactFragment);
  // The true number can be smaller when a strengthening costs more than 2000: 10,000 fragments at
  // level 60,000 allow five attempts, but two use them up and the third ends the loop.
  const int64_t attempts = held > kFragmentsPerPress ? held / kFragmentsPerPress : 0;
  int made = 0;
  // The last two successes are announced. It stops at the first press that did not strengthen and counts only those
  // that did: repeating an explanation and reporting every attempt would claim strengthenings that never happened.
  while (made < attempts && StrengthenArtifacts(attempts - made < 3) == Strengthening::Done) ++made;
  ShowTip(Cat("强化成功，共 ", made, " 次"));
  // One save covers the whole run, instead of one for each strengthening.
  SaveGame(SaveReason::kCloudCopy);
  return made;
}

}  // namespace biluo
