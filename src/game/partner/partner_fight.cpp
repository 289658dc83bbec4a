/*
 * Computes a partner fight in one go, pays out its result and hands out the same kinds of rewards
 * for sweeps. ComputeFight needs a monster that already carries its guard or boss change; it
 * records each turn and says who won. ApplyResult then pays, moves the progress on and sets the
 * mode for the next fight. GuardMonster and BossMonster give the sweeps a changed monster, which
 * pays without a fight. Both ways share GetCopyGem and GetBOSSProp, so a change to either reaches
 * fights and sweeps alike.
 */
#include "game/partner/partner_fight.h"

#include <array>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/number_format.h"
#include "game/core/records/player_copy.h"
#include "game/online/login_role.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_record.h"

namespace biluo {
namespace {

constexpr int kSkillSlots = 5;
// Indexed directly by skill level, so index 0 is the basic art and index 20 the last;
// SwordSkillName falls back to that last one.
constexpr std::array kSwordSkills = {"基本剑术", "狂风剑法", "追风剑法", "回风剑法", "霜寒剑法", "龙吟剑法",
                                     "破空剑法", "落花剑法", "无极剑法", "烈火剑法", "独孤剑法", "龙腾剑法",
                                     "倚天剑法", "狂龙剑法", "九天剑法", "破灭剑法", "天罡剑法", "天魔剑法",
                                     "紫电剑法", "无双剑法", "万剑归宗"};
constexpr std::array kLevelOneGems = {"90101", "90201", "90301"};

}  // namespace

std::string SwordSkillName(int level) {
  return HasIndex(kSwordSkills, level) ? kSwordSkills[level] : kSwordSkills.back();
}

namespace {

// Without a login role the default DateTime goes into the new piece's id.
DateTime ServerNow() { return LoginRole::instance ? LoginRole::instance->nowtime : DateTime(); }

// The name in the log and the damage of the skill, from the base damage.
std::pair<std::string, float> Strike(const SkillInfo& skill, float damage, const PlayerCopy& partner,
                                     const Monster2& monster) {
  // The base damage comes in with defence already taken off. Skill "0" and unknown ids return it
  // as it is, without moreSkill; an unknown id also serves as its own name in the log.
  const auto level = static_cast<float>(skill.level);
  if (skill.id == "0") return {"<color=blue>普通攻击</color>", damage};
  if (skill.id == "62101") {
    // At level 5 this is 1.5 times the base damage, before moreSkill.
    return {Cat("<color=orange>", SwordSkillName(skill.level), "</color>"),
            damage * (1 + 0.1f * level) * partner.moreSkill};
  }
  if (skill.id == "62102") {
    // The share of the monster's full life is added after defence was subtracted, so armour does
    // not lower it: level 10 adds 6% of maxHp.
    return {"<color=red>天罚</color>", (damage + monster.maxHp * (0.01f + 0.005f * level)) * partner.moreSkill};
  }
  if (skill.id == "62103") {
    const float left = monster.hp / monster.maxHp;
    // Grows as the monster weakens. With 30% life left at level 2: (0.61 - 0.3) * 0.61 * 2 + 1.05,
    // about 1.43; above 60% it stays at 1.05 whatever the level.
    const float factor = left > 0.6f ? 1.05f : (0.61f - left) * 0.61f * level + 1.05f;
    return {"<color=purple>越战越勇</color>", damage * factor * partner.moreSkill};
  }
  return {skill.id, damage};
}

// Integer division, as in GetCopyGem, so the sweep's text names the number of gems really split:
// level 57 gives 5.
int64_t Floor10(int level) { return level / 10; }

}  // namespace

// Multiplies in place, so apply it once to a fresh copy of the table row; a second call would
// compound the factors. hp is left alone because ComputeFight fills it from maxHp.
void ChangeToCopy(Monster2& monster) {
  monster.nick += "【守卫】";
  monster.attack *= 1.61f;
  monster.defence *= 1.61f;
  monster.maxHp *= 1.61f;
  monster.exp *= 30;
  monster.lingshi *= 300;
}

// A boss strikes harder than its row but has less defence and life. As with the guard's change,
// apply it once to a fresh copy.
void ChangeToBOSS(Monster2& monster) {
  monster.nick += "【BOSS】";
  monster.attack *= 2.3f;
  monster.defence *= 0.61f;
  monster.maxHp *= 0.61f;
  monster.exp *= 60;
  monster.lingshi *= 1500;
}

// The partner strikes first in each turn, and a side counts as fallen once its hp is below 1. Both
// start at full life, whatever hp the records held before.
FightRecord ComputeFight(PlayerCopy& partner, Monster2& monster, int mapType) {
  FightRecord record;
  monster.hp = monster.maxHp;
  partner.hp = partner.maxHp;
  for (int round = 0; round < kMostTurns; ++round) {
    // At least 1 point gets through, so a defence above the attack never turns a strike into
    // healing.
    const float base = partner.attack > monster.defence ? partner.attack - monster.defence : 1;
    // The slots are used in a fixed cycle: turn 7 uses slot 2. The list must therefore hold five
    // entries.
    const SkillInfo& skill = partner.skilllist[round % kSkillSlots];
    auto [name, damage] = Strike(skill, base, partner, monster);
    // finalHit scales ordinary attacks too, unlike moreSkill, which Strike applies only to the
    // three skills.
    damage *= partner.finalHit;
    monster.hp -= damage;
    HitData& hit = record.hits.emplace_back();
    hit.mHit = monster.hp;
    hit.mContent = Cat("[", round, "]你使用", name, "对", monster.nick, "造成了<color=red>", PartnerNum2(damage),
                       "</color>点伤害");
    // Returning before the monster strikes leaves pContent at "1", which the replay takes as no
    // answering blow.
    if (monster.hp < 1) {
      record.won = true;
      return record;
    }
    float taken = monster.attack > partner.defence ? monster.attack - partner.defence : 1;
    // reduceHit is a share: 0.2 turns 100 points into 80. It comes after the minimum of 1, so the
    // damage can end up below 1.
    taken *= 1 - partner.reduceHit;
    partner.hp -= taken;
    hit.pHit = partner.hp;
    hit.pContent = Cat("[", round, "]怪物对你造成了<color=green>", PartnerNum2(taken), "</color>点伤害");
    // In normal mode a monster up to autoMapBattle cannot defeat the partner: the fight goes on
    // with hp below 1 until the monster falls or the turns run out.
    if (partner.hp < 1 && (mapType != kNormalMode || monster.id > partner.autoMapBattle)) return record;
  }
  return record;
}

void GetCopyGem(PartnerBag& bag, PlayerCopy& partner, const Monster2& guard) {
  const int gems = guard.level / 10;
  const int attack = RandomInt(0, gems);
  // The later kinds draw from what is left, and the last takes the rest, so the three always add
  // up to gems: 5 may split into 2, 1 and 2. When attack takes them all, the other two are zero
  // and no draw is made from a negative range.
  const int defence = attack < gems ? RandomInt(0, gems - attack - 1) : 0;
  const int hp = attack < gems ? gems - attack - defence : 0;
  const std::array counts = {attack, defence, hp};
  for (size_t kind = 0; kind < counts.size(); ++kind) {
    if (counts[kind] > 0) AddLibraryProp(bag, partner, kLevelOneGems[kind], counts[kind]);
  }
}

// Depends on the level alone, so calling it again names exactly what was paid. Level 50 gives a
// count of 5, and 5 % 3 = 2 picks "62131"; level 40 picks "62132", level 30 "62133".
BossReward NewMethod(const Monster2& boss) {
  BossReward reward{.count = boss.level / 10, .material = "70101"};
  reward.book = reward.count % 3 == 0 ? "62133" : reward.count % 3 == 1 ? "62132" : "62131";
  return reward;
}

void GetBOSSProp(PartnerBag& bag, PlayerCopy& partner, const Monster2& boss) {
  const BossReward reward = NewMethod(boss);
  AddLibraryProp(bag, partner, reward.material, reward.count);
  AddLibraryProp(bag, partner, reward.book, reward.count);
}

namespace {

// Dungeon and boss rewards go straight to the bag and return an empty line. Only a normal win can
// drop equipment, when the draw is below the partner's log.drop.
std::string DropReward(PartnerBag& bag, PlayerCopy& partner, const BattleState& state, const Monster2& monster,
                       std::string& dismantled) {
  const int draw = RandomInt(1, 9999);
  if (state.mapType == kDungeonMode) {
    GetCopyGem(bag, partner, monster);
    return "";
  }
  if (state.mapType == kBossMode) {
    GetBOSSProp(bag, partner, monster);
    return "";
  }
  if (draw >= partner.log.drop) return "";
  Equipment2 piece;
  // Rounds down to the multiple of ten that CreatEquipment expects: a level 47 monster drops from
  // level 40. A level without a row drops nothing.
  if (!CreatEquipment(piece, partner, monster.level - monster.level % 10, "怪物掉落", ServerNow())) return "";
  // Built before the piece is moved into the bag, and returned for a dismantled piece as well.
  const std::string line = Cat("获得 Lv.", piece.level, GetQualityColor(piece));
  // Quality 1 uses switch 0. A piece whose switch is on never enters the bag; level 40 at quality
  // 3 asks AddLingshi for 120 coins.
  const int switchIndex = piece.quality - 1;
  if (HasIndex(partner.log.clearlist, switchIndex) && partner.log.clearlist[switchIndex]) {
    const float coins = AddLingshi(partner, static_cast<float>(piece.level) * static_cast<float>(piece.quality));
    dismantled = Cat("已自动分解，获得K币*", PartnerNum2(coins));
  } else {
    bag.equipmentlist.push_back(std::move(piece));
  }
  return line;
}

}  // namespace

PartnerFightOutcome ApplyResult(PartnerBag& bag, PlayerCopy& partner, BattleState& state, const Monster2& monster,
                                bool won) {
  PartnerFightOutcome result;
  if (won) {
    state.nextmap = monster.id + 1;
    partner.killdog += 1;
    // Must come before mapType is reset below, since DropReward chooses the reward by it.
    result.dropLine = DropReward(bag, partner, state, monster, result.dismantled);
    const float coins = AddLingshi(partner, static_cast<float>(monster.lingshi));
    const float exp = AddExp(bag, partner, static_cast<float>(monster.exp));
    result.line = Cat("你战胜了", monster.nick, " 获得K币*", PartnerNum2(coins), "，经验*", PartnerNum2(exp));
    if (state.mapType == kDungeonMode) {
      // copyLV is the dungeon to fight next, so raising it opens one more and makes this one
      // sweepable. Going back to normal mode lets the loop carry on with the idle monster.
      partner.copyLV += 1;
      state.mapType = kNormalMode;
      result.message = Cat("挑战", monster.level - 1, "级副本成功");
    } else if (state.mapType == kBossMode) {
      partner.bossLV += 1;
      state.mapType = kNormalMode;
      result.message = Cat("挑战", monster.level, "级BOSS成功");
    } else if (monster.id >= partner.normalLV) {
      // Only a win at the front of the ladder moves it. Beating monster 20 with normalLV at 20
      // makes normalLV 21 and autoMapBattle 20, so the loop then repeats the monster just beaten.
      partner.normalLV = monster.id + 1;
      partner.autoMapBattle = partner.normalLV - 1;
      state.autoBattleState = 1;
    }
  } else {
    // A loss pays nothing and leaves progress as it was; after a lost dungeon or boss the loop
    // returns to normal fights.
    if (state.mapType != kNormalMode) {
      state.mapType = kNormalMode;
      state.autoBattleState = 1;
    }
    result.line = Cat("你被 Lv.", monster.level, monster.nick, " 击败");
  }
  return result;
}

// The change is made on this function's own copy, so the table row keeps its plain values. Empty
// when the table has no such monster.
std::optional<Monster2> GuardMonster(const PartnerTables& tables, int dungeon) {
  std::optional<Monster2> guard = tables.FindMonster(GuardOf(dungeon));
  if (guard) ChangeToCopy(*guard);
  return guard;
}

std::optional<Monster2> BossMonster(const PartnerTables& tables, int boss) {
  std::optional<Monster2> changed = tables.FindMonster(BossOf(boss));
  if (changed) ChangeToBOSS(*changed);
  return changed;
}

std::string SweepCopy(PartnerBag& bag, PlayerCopy& partner, const PartnerTables& tables, int dungeon) {
  if (Has(partner.log.clearCopy, dungeon)) return "该副本已经扫荡过了";
  const std::optional<Monster2> guard = GuardMonster(tables, dungeon);
  // Dungeons below copyLV have been won: with copyLV at 4, dungeon 3 can be swept and 4 cannot. An
  // empty string means nothing was paid or marked.
  if (!guard || dungeon >= partner.copyLV) return "";
  partner.log.clearCopy.push_back(dungeon);
  GetCopyGem(bag, partner, *guard);
  const float coins = AddLingshi(partner, static_cast<float>(guard->lingshi));
  const float exp = AddExp(bag, partner, static_cast<float>(guard->exp));
  return Cat("副本扫荡成功\n获得K币*", PartnerNum2(coins), "，经验*", PartnerNum2(exp), "\n一级宝石*",
             Floor10(guard->level));
}

// Follows the same order as SweepCopy: refuse a repeat, check that the boss exists and was won,
// mark it, then pay.
std::string SweepBOSS(PartnerBag& bag, PlayerCopy& partner, const PartnerTables& tables, int boss) {
  if (Has(partner.log.clearBOSS, boss)) return "该BOSS已经扫荡过了";
  const std::optional<Monster2> changed = BossMonster(tables, boss);
  if (!changed || boss >= partner.bossLV) return "";
  partner.log.clearBOSS.push_back(boss);
  GetBOSSProp(bag, partner, *changed);
  const float coins = AddLingshi(partner, static_cast<float>(changed->lingshi));
  const float exp = AddExp(bag, partner, static_cast<float>(changed->exp));
  const BossReward reward = NewMethod(*changed);
  // Shows the bare id when the item table has no such item.
  const auto colored = [](const std::string& id) {
    const std::optional<Item2> item = Tables().GetItem(id);
    return item ? GetQualityColor(*item) : id;
  };
  return Cat("BOSS扫荡成功\n获得K币*", PartnerNum2(coins), "，经验*", PartnerNum2(exp), "、", colored(reward.material),
             "*", reward.count, "、", colored(reward.book), "*", reward.count);
}

}  // namespace biluo
