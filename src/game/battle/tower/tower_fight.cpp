/*
 * Plays out a whole tower fight in one call and returns its result, with log texts if asked.
 * `TowerFight` runs a `TowerDuel` on the caller's own player, monster and `reversal`; in each
 * round the player strikes first, then the monster if it still stands. `UseSkill` turns the
 * round's skill into factors, and may cut the monster's defence before the same blow is reckoned.
 * The page's odds use the same two chance formulas, so a change to them alters both.
 */
#include "game/battle/tower/tower_fight.h"

#include <array>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"

namespace biluo {
namespace {

constexpr int kMaxRounds = 30;
constexpr float kPlayerFactor = 12, kMonsterFactor = 6;
constexpr float kMaxSkillFactor = 5, kMaxCritBonus = 3, kMonsterCrit = 1.5f;
constexpr float kDamagePerArt = 50;

constexpr std::array kArtSkills = {"炎龙无双", "化功大法", "棒打狗头", "北冥神功"};
constexpr std::array kElementSkills = {"春木之歌", "金光乍现", "土流大河", "火蛇之舞"};

// The chance is in units of `kChanceScale`, and a draw equal to it still succeeds.
bool Roll(float chance) { return chance >= static_cast<float>(RandomIndex(kChanceScale)); }

struct SkillEffect {
  float attackFactor;
  float artFactor = 1;
  float art = 1;  // a flat damage, in units of kDamagePerArt
};

SkillEffect UseSkill(const Skill& skill, const BasePlayer& player, Monster& monster) {
  const std::string& name = skill.nickName;
  const auto level = static_cast<float>(skill.level);
  const float usual = 2 + 0.005f * level;
  if (Has(kArtSkills, name)) return {usual, 1 + 0.2f * level};
  if (Has(kElementSkills, name)) return {0.5f, 1.5f + 0.15f * level};
  if (name == "上苍之怒") return {0.5f, 1.5f + 0.42f * level};
  if (name == "鬼雾水刃") return {2.5f + 0.255f * level};
  if (name == "元素之力") return {1, 1, 1 + (player.art == Art::GaiBang ? 450.f : 300.f) * level};
  if (name == "星澜一掷") {
    // Each hit lowers what the last one left: at level 2, 100 falls to 90 and then to 81. A miss
    // takes nothing, since the skill is used after the hit is rolled.
    monster.defence *= 1 - 0.05f * level;
    return {1 + 0.1f * level};
  }
  if (name == "摩诃无量") {
    monster.defence *= 1 - 0.001f * level;
    return {usual, 1 + 0.15f * level};
  }
  return {usual};
}

class TowerDuel {
 public:
  TowerDuel(BasePlayer& player, Monster& monster, float& reversal, Telling telling)
      : player_(player), monster_(monster), reversal_(reversal), logged_(telling == Telling::Logged) {}

  FightResult Run() && {
    player_.hp = player_.maxHp;
    monster_.hp = monster_.maxHp;
    for (roundNum = 1; roundNum <= kMaxRounds; ++roundNum) {
      // The `||` stops at a fatal blow by the player, so a dead monster does not strike back.
      if (AttackEnemy() == Blow::Fatal || AttackPlayer() == Blow::Fatal) return std::move(result_);
    }
    Log(Colored("red", monster_.nickName), "说:跟你打太无聊啦");
    Log(monster_.nickName);
    return std::move(result_);
  }

 private:
  enum class Blow { Survived, Fatal };

  Blow AttackEnemy() {
    if (!Roll(TowerHitChance(player_.hitRate, monster_.dodge, player_.speHitrate))) {
      LogAttack(Side::Enemy, "你的攻击被怪物闪避了");
      return Blow::Survived;
    }
    // Skills take turns by round: with four of them, round 5 is back at the first, and a miss
    // passes over that round's skill. The list must not be empty, as its size is the divisor.
    const Skill& skill = player_.skill[(roundNum - 1) % player_.skill.size()];
    const SkillEffect effect = UseSkill(skill, player_, monster_);
    // The cap bites at high levels: 鬼雾水刃 comes to 2.5 + 2.55 = 5.05 at level 10 and is held at 5.
    const float attack = player_.attack * std::min(effect.attackFactor, kMaxSkillFactor);
    const float art = effect.art * std::min(effect.artFactor, kMaxSkillFactor);
    const float extra = ExtraDamage(skill, player_, reversal_) + art * kDamagePerArt;
    float damage = (extra + BaseDamage(attack, monster_.defence)) * Spread();

    float multiplier = 1;
    if (skill.nickName == "越战越勇") {
      // At level 10 against a monster with 40% left this adds 10 * 0.233 * 0.6 = 1.398. Bonuses
      // are summed, not multiplied, so a critical blow then adds up to 3 more.
      multiplier += static_cast<float>(skill.level) * 0.233f * (1 - monster_.hp / monster_.maxHp);
    }
    const bool critical = Roll(TowerCritChance(player_.crit, monster_.critRisistance, player_.speCrit));
    if (critical) multiplier += std::min(player_.critTime, kMaxCritBonus);
    damage *= multiplier * player_.finalHit;
    // Added after the multipliers but before `kPlayerFactor`, so the share is twelvefold: 14.4% of
    // the present life here, 12% of the full life below.
    if (skill.nickName == "天罚") damage += 0.012f * monster_.hp;
    if (skill.nickName == "真·天罚") damage += 0.01f * monster_.maxHp;
    damage *= kPlayerFactor;

    monster_.hp -= damage;
    LogAttack(Side::Enemy, "你使出<color=green>", skill.nickName, "</color>对怪物造成<color=green>",
              Damage(damage, critical));
    result_.won = monster_.hp <= 0;
    if (!result_.won) return Blow::Survived;
    Log(player_.nickName, "对着", monster_.nickName, "使出了一招", skill.nickName);
    return Blow::Fatal;
  }

  Blow AttackPlayer() {
    if (!Roll(TowerHitChance(monster_.hitRate, player_.dodge, player_.speDodge))) {
      reversal_ = 0;
      LogAttack(Side::Player, "你闪避了怪物的攻击");
      return Blow::Survived;
    }
    float damage = BaseDamage(monster_.attack, player_.defence);
    const bool critical = Roll(TowerCritChance(monster_.crit, player_.critRisistance, 0));
    if (critical) damage *= kMonsterCrit;
    damage = damage * Spread() * (1 - player_.reduceHit) * kMonsterFactor;

    player_.hp -= damage;
    // Life below 1 counts as fallen, so 0.5 does not keep the player up, whereas the monster falls
    // at 0.
    const bool felled = player_.hp < 1;
    const auto revival = felled ? RollRevival(player_, damage) : std::nullopt;
    if (revival) player_.hp = std::min(revival->hp, player_.maxHp);
    LogAttack(Side::Player, "怪物使用<color=blue>", monster_.skill, "</color>对你造成<color=blue>",
              Damage(damage, critical), revival ? revival->Announcement(DamageText(damage)) : "");
    if (felled && !revival) {
      Log("你被", Colored("red", monster_.nickName), "击败");
      return Blow::Fatal;
    }
    // `ExtraDamage` is given this at the player's next hit. A fatal blow returns above and leaves
    // the older figure.
    reversal_ = damage;
    return Blow::Survived;
  }

  // A sweep spends no time on texts.
  std::string Damage(float damage, bool critical) const {
    return logged_ ? Cat(DamageText(damage), "</color>点伤害", critical ? kCritTag : "") : "";
  }
  void Log(const auto&... pieces) {
    if (logged_) result_.log.Add(Cat(pieces...));
  }
  void LogAttack(Side target, const auto&... pieces) {
    if (!logged_) return;
    result_.log.AddAttack(Cat("[", roundNum, "]", pieces...), target,
                          target == Side::Player ? player_.hp : monster_.hp);
  }

  BasePlayer& player_;
  Monster& monster_;
  float& reversal_;
  const bool logged_;
  FightResult result_;
  int roundNum = 1;
};

}  // namespace

float TowerHitChance(float hit, float dodge, float additional) {
  // A `hit` of 3840 against a `dodge` of 1000 gives half the scale, before `additional` and the
  // cap.
  return CappedChance(hit / (hit + dodge * 3.84f) * kChanceScale + additional);
}

float TowerCritChance(float crit, float critResistance, float additional) {
  // The ratio can pass 1, so the cap matters here even without `additional`: 2300 against 1000
  // gives a tenth of the scale, 46000 twice the scale.
  return CappedChance(crit / (critResistance * 23) * kChanceScale + additional);
}

FightResult TowerFight(BasePlayer& player, Monster& monster, float& reversal, Telling telling) {
  return TowerDuel(player, monster, reversal, telling).Run();
}

}  // namespace biluo
