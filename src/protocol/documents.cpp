/*
 * Computes the hit points of the guild boss and the dusk boss, and tests whether the numbers in a
 * shared document lie within bounds. The functions only read their arguments and keep no state, so
 * they need no order of calls. For a guild or the dusk boss, each listed entry goes through the
 * test of a single member, and one bad entry fails the whole document; an empty list passes.
 */
#include "protocol/documents.h"

#include <algorithm>
#include <array>

namespace biluo {
namespace {

constexpr std::array<float, 9> kFixed700 = {2.63e18f, 2.99e18f, 3.36e18f, 3.72e18f, 4.09e18f,
                                            4.46e18f, 4.82e18f, 5.19e18f, 5.55e18f};
constexpr std::array<float, 9> kFixed800 = {1.042e19f, 1.112e19f, 1.183e19f, 1.253e19f, 1.324e19f,
                                            1.395e19f, 1.465e19f, 1.536e19f, 1.606e19f};
constexpr std::array<float, 9> kFixed900 = {2.744e19f, 2.895e19f, 3.045e19f, 3.196e19f, 3.347e19f,
                                            3.497e19f, 3.648e19f, 3.799e19f, 3.95e19f};

}  // namespace

float GuildBossHitPoints(int level) {
  const float l = static_cast<float>(level);
  float base = 3e10f;
  if (level >= 400) {
    base = (((l - 400) * 0.0001f + 0.035f) * (l - 80) + 1) * 3e10f;
  } else if (level > 80) {
    // Level 100 gives 1.4 * 3e10 = 4.2e10; times 100 squared that is 4.2e14, halved below to
    // 2.1e14.
    base = (0.02f * (l - 80) + 1) * 3e10f;
  }
  float hp = base * static_cast<float>(level * level);
  if (level <= 200) {
    hp *= 0.5f;
  } else if (level >= 500 && level < 600) {
    hp *= 1.61f;
  } else if (level >= 600 && level < 660) {
    hp *= 2.33f;
  } else if (level >= 660 && level < 700) {
    hp = hp * 2.33f * 1.61f;
  } else if (level >= 700 && level < 800) {
    hp = hp * 3.61f * 2.56f;
  } else if (level >= 800 && level < 900) {
    hp = hp * 4.86f * 3.12f;
  } else if (level >= 900) {
    hp = hp * 5.67f * 4.04f;
  }
  // From here fixed values replace the computed ones for some levels.
  if (level >= 700 && level <= 708) return kFixed700[level - 700];
  if (level >= 800 && level <= 808) return kFixed800[level - 800];
  if (level >= 900 && level <= 908) return kFixed900[level - 900];
  // Rises by 1e19 a level, to 4.85e20 at 1206. The formula resumes at 1207 with about 5.05e20, its
  // 3.84 coming on top of the factors for 900 and above.
  if (level >= 1169 && level <= 1206) return 1.15e20f + static_cast<float>(level - 1169) * 1e19f;
  if (level >= 1207) hp *= 3.84f;
  return hp;
}

float DuskHitPoints(const WorldBoss& boss) {
  const int closed = static_cast<int>(boss.numberOfWIN.size());
  // A base of 70 with two entries gives 70 + 25 * 2 = 120 units, or 1.2e22.
  return static_cast<float>(boss.maxhp + kDuskHitPointsPerClosedCycle * closed) * kDuskHitPointsUnit;
}

bool Sound(const GangGroup& member) {
  const std::array counts = {member.kill, member.k2, member.k3, member.allCount, member.cycleCount, member.dayCount};
  return std::ranges::all_of(counts, [](int count) { return Between(count, 0, kHighestDocumentLevel); });
}

bool Sound(const Gang& gang) {
  const GangBuild& build = gang.gangBuild;
  const std::array levels = {build.Level,     build.Gold,      build.Shop,      build.Attack,     build.Defence,
                             build.HP,        build.Money,     build.Hitrate,   build.Dodge,      build.Crit,
                             build.EXP,       build.Reduce,    build.CritValue, build.FinalValue, build.NoDie,
                             build.GreenFire, build.BattleCry, gang.copyLV};
  // The lambda picks the overload for a member; the bare name Sound would be ambiguous as an
  // argument.
  return std::ranges::all_of(levels, [](int level) { return Between(level, 0, kHighestDocumentLevel); }) &&
         std::ranges::all_of(gang.gangNumberList, [](const GangGroup& member) { return Sound(member); });
}

bool Sound(const WorldBoss& boss) {
  return Between(boss.copyLV, 0, kHighestDocumentLevel) && Between(boss.maxhp, 0, kHighestDocumentLevel) &&
         std::ranges::all_of(boss.gangNumberList, [](const GangGroup& fighter) { return Sound(fighter); });
}

bool Sound(const CityWolrdBoss& boss) {
  return Between(boss.lv, 0, kHighestDocumentLevel) &&
         std::ranges::all_of(boss.numberlist, [](const CityGroup& fighter) {
           // The type is spelled out because the int 0 and the int64_t bound would deduce
           // different types.
           return Between<int64_t>(fighter.hit, 0, kHighestDocumentSum) &&
                  Between<int64_t>(fighter.cNum, 0, kHighestDocumentSum) &&
                  Between<int64_t>(fighter.cANum, 0, kHighestDocumentSum);
         });
}

bool Sound(const TeamBoss& document) {
  return std::ranges::all_of(document.boss,
                             [](const BOSSItem& room) { return Between(room.id, 0, kTeamBossDifficultyCount - 1); });
}

bool Sound(const ZhaTianBang& document) {
  const auto scored = [](const SanGuoPerson& member) { return Between(member.score, 0, kHighestDocumentLevel); };
  // Only the factions' own lists are tested, not first, second and third.
  for (const SanGuo* faction : {&document.zha, &document.yun, &document.tang}) {
    if (!std::ranges::all_of(faction->numberlist, scored)) return false;
  }
  return Between(document.num, -1, kHighestDocumentLevel) && Between(document.round, 0, kHighestDocumentLevel);
}

}  // namespace biluo
