#include "protocol/documents.h"

#include <algorithm>
#include <array>

namespace biluo {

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
  for (const SanGuo* faction : {&document.zha, &document.yun, &document.tang}) {
    if (!std::ranges::all_of(faction->numberlist, scored)) return false;
  }
  return Between(document.num, -1, kHighestDocumentLevel) && Between(document.round, 0, kHighestDocumentLevel);
}

}  // namespace biluo
