/*
 * Plays out a whole fight by dice and hands back who won, together with the log to replay. Duel
 * goes round by round: the player strikes first with the skill whose turn it is, and a monster
 * left standing strikes back. In the player's blow UseSkill bends the attack and may weaken the
 * monster, while ExtraDamage adds what comes from the player's points or from the last damage
 * taken, which Duel carries into the next round. Hits and crits share one scale and one cap;
 * RollRevival keeps a scale of its own.
 */
#include "game/battle/fight.h"

#include <array>
#include <cmath>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/number_format.h"

namespace biluo {
namespace {

constexpr int kRevivalScale = 10'000;
constexpr float kPointWeight = 4.86f;  // of the body point that a skill leans on

constexpr std::array kHalvingSkills = {"土流大河", "金光乍现", "火蛇之舞", "春木之歌", "上苍之怒"};
constexpr std::array kHeavySkills = {"炎龙无双", "鬼雾水刃", "棒打狗头"};

bool Roll(float chance) { return chance > static_cast<float>(RandomIndex(kChanceScale)); }
bool ISHit(float hit, float dodge, float additional) { return Roll(HitChance(hit, dodge, additional)); }
bool ISCrit(float crit, float resistance, float additional) { return Roll(CritChance(crit, resistance, additional)); }

// The attack value under the skill. What a skill takes from the monster stays lost for the rest of the fight.
float UseSkill(const Skill& skill, float attack, Monster& monster) {
  const std::string& name = skill.nickName;
  const auto level = static_cast<float>(skill.level);
  if (Has(kHalvingSkills, name)) return attack * 0.5f;
  if (name == "元素之力") return attack;
  if (name == "星澜一掷") {
    // The cuts compound: at level 4 each use leaves 0.8 of the defence, so two leave 0.64, and the
    // attack is 1.4 times as strong. The early return passes over the common growth at the end.
    monster.defence *= 1 - 0.05f * level;
    return attack * (1 + 0.1f * level);
  }

  if (Has(kHeavySkills, name)) {
    attack *= 1.5f + 0.25f * level;
  } else if (name == "摩诃无量") {
    monster.defence *= 1 - 0.01f * level;
  } else if (name == "化功大法") {
    const float share = 1 - 0.0045f * level;
    monster.attack *= share;
    monster.hp *= share;
  } else if (name == "北冥神功") {
    // Against a monster attack of 1000 at level 2, the monster keeps 750 and the player gains 250
    // * 1.3 = 325, for this one blow only, since `attack` is a copy.
    const float drained = monster.attack * 0.25f;
    monster.attack -= drained;
    attack += drained * (1 + 0.15f * level);
  }
  return attack * (1 + 0.05f * level);
}

class Duel {
 public:
  Duel(BasePlayer& player, Monster& monster) : player_(player), monster_(monster) {}

  // Callable on a temporary only, because it moves `result_` out and leaves nothing for a second
  // run.
  FightResult Run(int maxRounds) && {
    player_.hp = player_.maxHp;
    monster_.hp = monster_.maxHp;
    result_.log.Add("即将挑战 " + monster_.nickName);
    for (roundNum_ = 1; roundNum_ <= maxRounds; ++roundNum_) {
      if (AttackEnemy() == Blow::Fatal || AttackPlayer() == Blow::Fatal) return std::move(result_);
    }
    // Out of rounds with both standing: `won` is still false, so this counts as a loss.
    result_.log.Add(Colored("red", monster_.nickName) + "说:跟你打太无聊啦");
    result_.log.Add(monster_.nickName);
    return std::move(result_);
  }

 private:
  enum class Blow { Survived, Fatal };

  Blow AttackEnemy() {
    if (!ISHit(player_.hitRate, monster_.dodge, player_.speHitrate)) {
      LogAttack("你的攻击被怪物闪避了", Side::Enemy);
      return Blow::Survived;
    }
    // Skills take turns by round, not by use: with three of them, rounds 1 to 4 take 0, 1, 2, 0,
    // and a missed round passes its skill over. The list must hold at least one.
    const Skill& skill = player_.skill[(roundNum_ - 1) % player_.skill.size()];
    // Must come before the damage, which reads the defence that this call may just have lowered.
    const float attack = UseSkill(skill, player_.attack, monster_);
    // The extra damage bypasses the defence but shares the spread and the multipliers below:
    // attack 500 against defence 300 with 100 extra makes 300 before them.
    float damage = (ExtraDamage(skill, player_, reversal_) + BaseDamage(attack, monster_.defence)) * Spread();
    if (skill.nickName == "越战越勇" && monster_.hp / monster_.maxHp < 0.6f) damage *= 3;
    const bool critical = ISCrit(player_.crit, monster_.critRisistance, player_.speCrit);
    if (critical) damage *= player_.critTime;
    damage = WithLifeSkills(skill, damage * player_.finalHit);

    monster_.hp -= damage;
    LogAttack(Cat("你使出", Colored("green", skill.nickName), "对怪物造成", Colored("green", DamageText(damage)),
                  "点伤害", critical ? kCritTag : ""),
              Side::Enemy);
    result_.won = monster_.hp <= 0;
    if (!result_.won) return Blow::Survived;
    result_.finishingSkill = skill.nickName;
    return Blow::Fatal;
  }

  // The skills that go by the monster's life, which no multiplier touches.
  float WithLifeSkills(const Skill& skill, float damage) const {
    if (skill.nickName == "天罚") return damage + 0.12f * monster_.hp;
    if (skill.nickName == "真·天罚") return damage + 0.12f * monster_.maxHp;
    // The dice are thrown for this skill alone. At a level of 1000 the bound is 18, so a 17 slays
    // and an 18 does not.
    const bool slain = skill.nickName == "即死魔法" &&
                       static_cast<float>(RandomInt(1, 100)) < 12 + 0.006f * player_.heart1.currentLevel;
    return slain ? 10 * monster_.maxHp : damage;
  }

  Blow AttackPlayer() {
    // Cleared before the hit is rolled, so that after a dodge 斗转星移 has nothing to return in the
    // next round.
    reversal_ = 0;
    // `speDodge` is stored negative.
    if (!ISHit(monster_.hitRate, player_.dodge, player_.speDodge)) {
      LogAttack("你闪避了怪物的攻击", Side::Player);
      return Blow::Survived;
    }
    float damage = BaseDamage(monster_.attack, player_.defence);
    const bool critical = ISCrit(monster_.crit, player_.critRisistance, 0);
    if (critical) damage *= monster_.critTime;
    damage = damage * Spread() * (1 - player_.reduceHit);
    reversal_ = damage;

    std::string line = Cat("怪物使用", Colored("blue", monster_.skill), "对你造成", Colored("blue", DamageText(damage)),
                           "点伤害", critical ? kCritTag : "");
    player_.hp -= damage;
    bool fallen = player_.hp < 1;
    if (const auto revival = fallen ? RollRevival(player_, damage) : std::nullopt) {
      fallen = false;
      player_.hp = revival->hp;
      line += revival->Announcement(ConvertNum2(damage));
    }
    // Logged after the revival, since the entry takes the hp as it stands now and the view marks a
    // player below 1 as fallen.
    LogAttack(line, Side::Player);
    if (!fallen) return Blow::Survived;
    result_.log.Add(Cat("你被", Colored("red", monster_.nickName), "击败"));
    return Blow::Fatal;
  }

  void LogAttack(std::string_view line, Side target) {
    result_.log.AddAttack(Cat("[", roundNum_, "]", line), target, target == Side::Player ? player_.hp : monster_.hp);
  }

  BasePlayer& player_;
  Monster& monster_;
  FightResult result_;
  int roundNum_ = 1;
  float reversal_ = 0;  // the damage of the monster's last attack
};

}  // namespace

FightResult Fight(BasePlayer& player, Monster& monster, int maxRounds) { return Duel(player, monster).Run(maxRounds); }

// NaN is tested first because std::min would hand it back here. Infinity falls to the cap; there
// is no lower bound.
float CappedChance(float chance) { return std::isnan(chance) ? 0 : std::min(chance, kMaxChance); }

std::string ChanceText(float chance) { return ToPercent(chance / kChanceScale) + (chance >= kMaxChance ? "(满)" : ""); }

float HitChance(float hit, float dodge, float additional) {
  // With hit and dodge both 1000 this is 1000 / 2610, about 38,314, and `additional` joins in the
  // same hundred-thousandths before the cap.
  return CappedChance(hit / (hit + 1.61f * dodge) * kChanceScale + additional);
}

float CritChance(float crit, float critResistance, float additional) {
  // A crit of 200 against a resistance of 100 gives 20,000. When both are 0 the NaN swallows
  // `additional` too, and the chance is 0.
  return CappedChance(crit / (critResistance * 10) * kChanceScale + additional);
}

float Spread() { return RandomFloat(0.9f, 1.1f); }
float BaseDamage(float attack, float defence) { return attack > defence ? attack - defence : 1; }

float ExtraDamage(const Skill& skill, const BasePlayer& player, float reversal) {
  const std::string& name = skill.nickName;
  const auto level = static_cast<float>(skill.level);
  if (name == "斗转星移") return reversal * level * 7;
  if (name == "断浪龙印") {
    const float points = player.staminaPoint + player.strongPoint + player.healthPoint + player.bodyPoint;
    return points * kPointWeight * (1 + 0.68f * level);
  }
  if (name == "醉仙神剑" || name == "不败佛指") return player.bodyPoint * kPointWeight * (4.5f + 0.7f * level);
  if (name == "摧心魔咒") {
    const float factor = 1.1f + 0.15f * level;
    return player.strongPoint * kPointWeight * factor + player.healthPoint * factor + player.staminaPoint * factor;
  }
  if (name == "飞雪龙闪") {
    const float factor = 1.5f + 0.45f * level;
    return player.bodyPoint * kPointWeight * factor + player.strongPoint * factor;
  }
  if (name == "圣火圣隐") {
    const float factor = 2 + 0.3f * level;
    return player.healthPoint * kPointWeight * factor + player.staminaPoint * factor;
  }
  return 0;
}

std::string Revival::Announcement(const std::string& hpText) const {
  if (kind == Kind::Undying) return "\n恭喜你，你的<color=red>不死之身</color>效果触发\n你已经原地复活！";
  return Cat("\n恭喜你，你的<color=red>复活青炎</color>效果触发\n生命恢复", hpText, "点");
}

std::optional<Revival> RollRevival(const BasePlayer& player, float damage) {
  if (player.heart9.use && player.heart9.skill1.use) {
    const int grade = ToInt(player.heart9.currentLevel / 10);
    // Level 30 makes grade 3: 300 + 600 = 900 in 10,000, or 9%, for a return with 35% of the
    // maximum hp. The cap of 1800 is reached at grade 12, and `speNoDie` goes on top of it, 1% a
    // point.
    if (std::min(grade * 100 + 600, 1800) + player.speNoDie * 100 > RandomIndex(kRevivalScale)) {
      return Revival{Revival::Kind::Undying, player.maxHp * (static_cast<float>(grade) * 0.05f + 0.2f)};
    }
  }
  if (player.heart6.use && player.heart6.skill2.use) {
    // The skill is of the sixth technique, yet grows with the seventh.
    const int grade = ToInt(player.heart7.currentLevel / 10);
    if (std::min(grade * 20 + 100, 1000) + player.speGreenFire * 100 > RandomIndex(kRevivalScale)) {
      return Revival{Revival::Kind::GreenFire, damage};
    }
  }
  return std::nullopt;
}

std::string DamageText(float number) {
  struct Unit {
    double size;
    int decimals;
    const char* name;
  };
  static constexpr std::array kUnits = {Unit{1e24, 1, "秭"}, Unit{1e20, 1, "垓"}, Unit{1e16, 2, "京"},
                                        Unit{1e12, 2, "兆"}, Unit{1e8, 2, "亿"},  Unit{1e4, 2, "万"}};
  for (const Unit& unit : kUnits) {
    // Units run from the largest down, so the first one exceeded is the right one. Exactly 10,000
    // does not exceed 万 and prints in full, as negative numbers do.
    if (number > static_cast<float>(unit.size)) return Fixed(number / unit.size, unit.decimals) + unit.name;
  }
  return Fixed(number, 0);
}

}  // namespace biluo
