#include "game/battle/realm/realm_fight.h"

#include <array>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/number_format.h"

namespace biluo {
namespace {

constexpr int kLastJudgementRound = 30;  // after it, the 天罚 skills give way
constexpr char kLeap[] = "仙法·咸鱼跃击";
constexpr std::array kAttackNames = {"摩诃腿", "霓光神杀", "飞燕神雷", "碎星手", "冰锋隐",
                                     "紫雷破", "疯狂龙杀", "金蚕神指", "赤阳手", "蝴蝶解"};

// Entries of the body-tempering list.
enum Tempering { kPunishment = 1, kArmourBreak = 3, kMight = 4, kGuard = 5 };

struct TigerTier {
  float dealt = 1, taken = 1;
  int dodgedRounds = 0;
};

TigerTier TigerTierOf(const MMOrpg& owned) {
  if (owned.HN3 >= 1) return {1.35f, 0.9f, 5};
  if (owned.HN2 >= 1) return {1.2f, 0.95f, 3};
  if (owned.HN1 >= 1) return {1.1f, 0.98f, 1};
  return {};
}

class RealmDuel {
 public:
  RealmDuel(BasePlayer& player, Monster& monster, RealmRules rules)
      : player_(player), monster_(monster), rules_(rules), tier_(TigerTierOf(player.mo)) {}

  FightResult Run() && {
    monster_.maxHp *= 1 - 0.005f * Level(kArmourBreak);
    monster_.attack *= 1 - 0.003f * Level(kPunishment);
    monster_.hp = monster_.maxHp;
    player_.hp = player_.maxHp;
    do {
      AttackEnemy();
      if (monster_.hp <= 0) {
        result_.won = true;
        return End(Cat(player_.nickName, "对着", monster_.nickName, "使出了一招<color=green>基本剑术</color>"));
      }
      AttackPlayer();
      if (player_.hp < 1) return End(Cat("你被", Colored("red", monster_.nickName), "击败"));
    } while (roundNum++ < player_.mo.soarCount);
    result_.log.Add(Colored("red", monster_.nickName) + "说:跟你打太无聊啦");
    return End(monster_.nickName);
  }

 private:
  struct Blow {
    float damage;
    std::string note = {};
  };

  float Level(Tempering entry) const { return static_cast<float>(player_.mo.LT[entry].lv); }

  FightResult End(std::string lastLine) {
    result_.log.Add(std::move(lastLine));
    return std::move(result_);
  }

  void AttackEnemy() {
    const std::vector<Skill>& skills = player_.mo.alreadySkill;
    std::string skill = skills.at(roundNum % 5).nickName;
    if (roundNum > kLastJudgementRound && Contains(skill, "天罚")) skill = kLeap;

    const float base = BaseDamage(player_.attack, monster_.defence);
    auto [damage, note] = UseSkill(skill, rules_.finalHit ? base * player_.finalHit : base);
    if (!Contains(skill, "天罚")) damage *= tier_.dealt + 0.005f * Level(kMight);
    monster_.hp -= damage;
    result_.log.AddAttack(Cat("[", roundNum, "]你使出<color=red><size=30>", skill, "</size></color>对怪物造成",
                              Colored("green", DamageText(damage)), "点伤害", note),
                          Side::Enemy, monster_.hp);
  }

  Blow UseSkill(const std::string& skill, float damage) {
    if (skill == "仙法·天罚") return {damage + 0.12f * monster_.hp};
    if (skill == "仙法·真天罚") return {damage + 0.12f * monster_.maxHp};
    if (skill == "仙法·治疗术") return {0.3f * damage, Heal(skill, 0.13f)};
    if (skill == "仙法·圣疗术") return {0.6f * damage, Heal(skill, 0.25f)};
    if (skill == kLeap) return {2 * damage};
    if (skill == "仙法·星澜一掷") {
      monster_.defence *= 0.85f;
      return {1.2f * damage};
    }
    if (skill == "仙法·越战越勇") {
      const float life = monster_.hp / monster_.maxHp;
      return {life <= 0.6f ? damage * (1 - life) * 5 : 1.1f * damage};
    }
    return {damage};
  }

  // What is healed beyond the maximum is kept for the length of the fight.
  std::string Heal(const std::string& skill, float share) {
    const float healed = share * player_.maxHp;
    player_.hp += healed;
    return Cat("\n<color=green>     你使用<color=purple><size=35>", skill, "</size></color>恢复生命",
               ConvertNum2(healed), "点</color>");
  }

  void AttackPlayer() {
    std::string line = Cat("[", roundNum, "]");
    if (roundNum < tier_.dodgedRounds) {
      player_.hp -= 1;
      line += "你闪避了怪物的攻击【<color=yellow>虎年BUFF100%闪避</color>】";
    } else {
      const float damage = BaseDamage(monster_.attack, player_.defence) * tier_.taken * (1 - 0.002f * Level(kGuard));
      player_.hp -= damage;
      const int draw = RandomIndex(rules_.attackNameDraw);
      const std::string name = HasIndex(kAttackNames, draw) ? Colored("black", kAttackNames[draw]) : "普通攻击";
      line += Cat("怪物使用", Colored("blue", name), "对你造成", Colored("black", DamageText(damage)), "点伤害");
    }
    result_.log.AddAttack(std::move(line), Side::Player, player_.hp);
  }

  BasePlayer& player_;
  Monster& monster_;
  const RealmRules rules_;
  const TigerTier tier_;
  FightResult result_;
  int roundNum = 0;
};

}  // namespace

FightResult RealmFight(BasePlayer& player, Monster& monster, RealmRules rules) {
  return RealmDuel(player, monster, rules).Run();
}

}  // namespace biluo
