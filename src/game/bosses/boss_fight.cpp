/*
 * Plays a whole fight in one call: Run lets PlayerActs and BossActs alternate until Finish sets
 * ended_ and calls the subclass's End. A strike of the player is drawn by SkillNumber, scaled step
 * by step, taken from boss_.hp and booked on the GangGroup that Entry returns. The sides affect
 * each other's later turns through weak_ and the two stun flags. The counters kill, k2 and k3,
 * which force rare skills after a long wait, are kept in that entry and not in the fight object.
 */
#include "game/bosses/boss_fight.h"

#include <algorithm>
#include <cmath>

#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/game_config.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

constexpr int kLastRound = 30;
constexpr int kTurnsToImmortalArt = 120, kTurnsToNineSwords = 800;
constexpr int kIosTurnsToPunishment = 45;
constexpr float kIosWeakPower = 3e13f;  // the iOS edition eases the draws of fighters below this combat power
constexpr int kIosFirstRedrawn = 64;    // on iOS a draw from here on is drawn again from 1 to 100
constexpr int kImmortalArt = 66;
constexpr int kNineSwordsChance = 10;  // in 100, of an immortal art that is the nine swords
constexpr float kNineSwordsAtLeast = 3.3e11f, kNineSwordsFloor = 333'331'103'744.0f,
                kLowNineSwordsFloor = 166'665'551'872.0f;
constexpr float kArtAtLeast = 3.3e10f, kArtFloor = 33'333'110'784.0f, kLowArtFloor = 16'666'555'392.0f;
constexpr float kPunishedShare = 0.32f;  // of the player's hit points that the boss's punishment takes

constexpr char kWeakFor2[] = "]怪物使用了仙法进入虚弱状态\n  虚弱状态下所受伤害增加200%，持续2回合";
constexpr char kWeakFor5[] = "]怪物使用了仙法进入虚弱状态\n  虚弱状态下所受伤害增加200%，持续5回合";

bool WeakOnIos(const BasePlayer& player) { return GameConfig::isIos() && player.ce < kIosWeakPower; }

}  // namespace

void BossFight::Run(BossOfFight boss) {
  Meet(std::move(boss));
  while (!ended_) {
    PlayerActs();
    if (ended_) break;
    BossActs();
  }
}

// Leaves weak_, the stun flags and ended_ as they are, so an object serves for one fight: a second
// Run would find ended_ set and play no round.
void BossFight::Meet(BossOfFight boss) {
  boss_ = std::move(boss);
  player_.hp = player_.maxHp;
  round_ = 1;
  log_.Clear();
  log_.Add(Cat("你遇到了Lv.", boss_.level, " ", boss_.nickName));
}

std::string BossFight::Round() const { return Cat("[", round_); }

std::string_view BossFight::Named(std::string_view name, std::string_view festivalName) const {
  return festival_ ? festivalName : name;
}

void BossFight::Points(int points) {
  if (!festival_) return;
  player_.mo.GWL1 = SaturatingAdd(player_.mo.GWL1, points);
  player_.mo.AGWL1 = SaturatingAdd(player_.mo.AGWL1, points);
}

// ended_ stops Run, but not the turn in progress, so a caller must do nothing more after this.
void BossFight::Finish(BossFightEnd end) {
  ended_ = true;
  End(end);
}

// Runs for every turn of the player, also one lost to a stun or a dodge, but not for one refused
// at the cycle cap. PlayerActs tests cycleCount before each turn, so the cap can end a fight
// midway.
void BossFight::CountRound() {
  GangGroup& entry = Entry();
  entry.dayCount = SaturatingAdd(entry.dayCount, 1);
  entry.allCount = SaturatingAdd(entry.allCount, 1);
  entry.cycleCount = SaturatingAdd(entry.cycleCount, 1);
  entry.contribution = SaturatingAdd(entry.contribution, table_.entryContribution);
  entry.allCon = SaturatingAdd(entry.allCon, table_.allContribution);
  player_.log.gx = SaturatingAdd(player_.log.gx, table_.playerContribution);
}

// Later steps override earlier ones. With both waits over, the immortal art wins over the
// punishment, which stays due because the art does not reset kill.
int BossFight::SkillNumber() {
  int top = table_.skillTop;
  const auto above = [this](const VipRange& each) { return player_.vipscore > each.above; };
  // The first match wins, so the ranges have to be listed from the highest score down.
  if (const auto range = std::ranges::find_if(table_.topsByVip, above); range != table_.topsByVip.end()) {
    top = range->top;
  }
  int skill = RandomInt(1, top);
  const GangGroup& entry = Entry();
  if (table_.easedOnIos && GameConfig::isIos()) {
    if (entry.kill >= kIosTurnsToPunishment) skill = 1;
    if (skill >= kIosFirstRedrawn) skill = RandomInt(1, 100);
  }
  if (table_.luckAboveVip > 0 && player_.vipscore > table_.luckAboveVip) {
    if (skill == 5 || skill == 6) skill = kImmortalArt;
    if (skill == 22 || skill == 23) skill = 3;
  }
  // The strike that resets kill still adds itself afterwards and leaves 1, so a limit of 63 forces
  // the punishment on the 63rd strike after the last one. Stunned and dodged turns do not count.
  if (entry.kill >= table_.turnsToPunishment) skill = 1;
  if (entry.k3 >= kTurnsToNineSwords || entry.k2 >= kTurnsToImmortalArt) skill = kImmortalArt;
  return skill;
}

void BossFight::PlayerActs() {
  if (table_.cycleCap > 0 && Entry().cycleCount >= table_.cycleCap) {
    log_.Add("攻打次数已经上限，请明日再来");
    return Finish(BossFightEnd::Capped);
  }
  const int dodge = table_.bossDodgesFrom > 0 ? RandomInt(1, 100) : 0;
  if (playerStunned_) {
    playerStunned_ = false;
    log_.AddAttack(Cat(Round(), "]角色被麻痹中，行动不能"), Side::Enemy, boss_.hp);
    return CountRound();
  }
  if (table_.bossDodgesFrom > 0 && dodge >= table_.bossDodgesFrom) {
    log_.AddAttack(Cat(Round(), "]你的攻击被怪物闪避了"), Side::Enemy, boss_.hp);
    return CountRound();
  }
  const auto line = [this](std::string_view style, std::string_view name) {
    return Cat(Round(), "]你使出<color=", style, ">", name, "</color>对怪物造成");
  };
  const auto bold = [this](std::string_view colour, std::string_view name) {
    return Cat(Round(), "]你使出<color=", colour, "><size=50><b>", name, "</b></size></color>对怪物造成");
  };
  float damage = player_.attack * static_cast<float>(RandomInt(90, 109)) * 0.01f;
  const int skill = SkillNumber();
  GangGroup& entry = Entry();
  std::string text, extra;
  if (skill <= 1) {
    text = bold("red", Named("天罚", "小摔炮"));
    Points(10);
    weak_ += 2;
    ++player_.tfhit;
    if (table_.punishment) damage = table_.punishment(damage, player_, boss_);
    entry.kill = 0;
  } else if (skill == 2) {
    text = line("green", Named("虚弱", "擦炮"));
    Points(10);
    weak_ += 3;
    damage *= 0.6f;
  } else if (skill <= 4) {
    text = bold("white", Named("越战越勇", "窜天猴"));
    Points(50);
    ++player_.yzyyhit;
    // The weaker the boss, the harder the blow: at half its hit points the factor is 233 to the
    // power 0.5, about 15, and at a tenth it is about 135.
    const float left = boss_.hp / boss_.maxHp;
    damage *= left < 0.6f ? std::pow(233.0f, 1 - left) : table_.braveryAtSixtyPercent;
  } else if (skill <= table_.lifeStealUpTo) {
    text = bold("green", Named("生命吸取", "二踢脚"));
    Points(10);
    const float heal = 0.25f * player_.maxHp;
    extra = Cat(Round(), "]恢复生命", ConvertNum2(heal), "点");
    player_.hp += heal;
  } else if (skill <= 14) {
    text = line("green", Named("元素之力", "大摔炮"));
    Points(10);
    damage = damage * table_.elementFactor + table_.elementBonus;
  } else if (skill <= 19) {
    text = line("green", "星澜一掷");
    damage += 2 * player_.attack;
  } else if (skill <= 24) {
    if (table_.easedOnIos && skill >= 23 && WeakOnIos(player_)) {
      text = line("green", Named("星澜一掷", "冲天炮"));
      Points(20);
      damage += 2 * player_.attack;
    } else {
      text = line("green", Named("麻痹", "麻雷子"));
      Points(10);
      bossStunned_ = true;
    }
  } else if (skill <= 34) {
    text = line("green", Named("会心一击", "大呲花"));
    Points(20);
    damage *= 2;
  } else if (skill == kImmortalArt) {
    ImmortalArt(damage, text, extra);
  } else {
    text = line("green", "基本剑术");
  }
  std::string weakTag;
  // Weakness added by this very strike counts at once. From weak_ 0, draw 2 adds 3, the tag shows
  // 2, and the blow does 0.6 times 3, or 1.8 times the turn's damage.
  if (weak_ >= 1) {
    --weak_;
    damage *= 3;
    weakTag = Cat("<color=red>[虚", weak_, "]</color>");
  }
  if (table_.levelFactor) damage *= table_.levelFactor(static_cast<int>(boss_.level));
  std::string said = Cat(text, "<color=green>", ConvertNum2(damage), "</color>点伤害", weakTag);
  if (!extra.empty()) said = Cat(said, "\n", extra);
  boss_.hp -= damage;
  // A float's whole part cannot overflow.
  const float booked = player_.ce > table_.wholeDamageUpToPower ? damage : std::trunc(damage);
  // The sums take the full blow, even the part beyond the boss's last hit points. Only the booked
  // figure is cut: 1234.7 may book 1234, while the boss loses 1234.7.
  entry.dayHit += booked;
  entry.allHit += booked;
  entry.cycleHit += booked;
  entry.kill = SaturatingAdd(entry.kill, 1);
  entry.k2 = SaturatingAdd(entry.k2, 1);
  entry.k3 = SaturatingAdd(entry.k3, 1);
  log_.AddAttack(std::move(said), Side::Enemy, boss_.hp);
  CountRound();
  if (boss_.hp <= 0) Finish(BossFightEnd::Won);
}

// Changes the caller's damage in place; weakness, level factor and booking are left to PlayerActs.
// weak_ grows by 2 here and by 2 at the end, so from 0 this blow and the next three are tripled,
// unless the boss cleanses itself.
void BossFight::ImmortalArt(float& damage, std::string& text, std::string& extra) {
  GangGroup& entry = Entry();
  weak_ += 2;
  float cost = 0.2f * player_.maxHp;
  const bool low = player_.level < table_.lowFloorsBelowLevel;
  // k2 is reset only by the plain art below, so nine swords drawn while k2 is at 120 or more leave
  // the immortal art due again on the next strike.
  if (RandomInt(1, 100) <= kNineSwordsChance || entry.k3 >= kTurnsToNineSwords) {
    cost *= 3;
    const std::string_view name = Named("独孤九剑", "轰天雷");
    text = table_.nineSwordsTellCost
               ? Cat(Round(), "]你消耗了", ConvertNum2(cost), "点生命\n使用了<color=white><size=80><b>", name,
                     "</b></size></color>")
               : Cat(Round(), "]你使出<color=red><size=50><b>", name, "</b></size></color>对怪物造成");
    Points(100);
    damage *= 100;
    if (damage < kNineSwordsAtLeast) damage = low ? kLowNineSwordsFloor : kNineSwordsFloor;
    ++player_.dgjjhit;
    entry.k3 = 0;
  } else {
    text = Cat(Round(), "]你使出<color=red><size=50><b>", Named("仙法·基本剑术", "大地红"),
               "</b></size></color>对怪物造成");
    Points(60);
    extra = Cat(Round(), "]你消耗了", ConvertNum2(cost), "点生命使用了仙法");
    damage *= 100 * RandomFloat(0.08f, 0.55f);
    if (damage < kArtAtLeast) damage = low ? kLowArtFloor : kArtFloor;
    entry.k2 = 0;
  }
  // The cost cannot kill: nine swords take three fifths of maxHp, but a player with 30% left keeps
  // 1 hit point.
  player_.hp = std::max(player_.hp - cost, 1.0f);
  weak_ += 2;
}

// The round advances even when the boss is stunned or misses, while a defeat returns first and
// leaves round_ alone. The limit is thus checked after a full round: at the end of the 30th,
// round_ becomes 31 and the player loses.
void BossFight::BossActs() {
  const int roll = RandomInt(1, 100);
  if (bossStunned_) {
    bossStunned_ = false;
    log_.AddAttack(Cat(Round(), "]怪物被麻痹中，行动不能"), Side::Player, player_.hp);
  } else if (roll > table_.bossHitsUpTo) {
    log_.AddAttack(Cat(Round(), "]你闪避了怪物的攻击"), Side::Player, player_.hp);
  } else {
    Strike();
    if (player_.hp <= 0) {
      ++player_.diehit;
      log_.Add(Cat("你被<color=red>", boss_.nickName, "</color>击败"));
      return Finish(BossFightEnd::Lost);
    }
  }
  if (++round_ > kLastRound) {
    log_.Add(Cat("<color=red>", boss_.nickName, "</color>说:跟你打太无聊啦"));
    Finish(BossFightEnd::Lost);
  }
}

// Each branch starts where the one before it ended: with thunderUpTo at 8, draws 2 to 8 are
// thunder, 9 is the drain or, in a table without one, paralysis, and 10 to 14 are paralysis.
// Weakness added here works for the player's next strikes.
void BossFight::Strike() {
  const float share = RandomFloat(0.005f, 0.012f);
  int skill = RandomInt(1, 100);
  // Draws that would stun the player or clear the boss's weakness become thunder, which weakens
  // the boss; 10, 11 and 15 to 17 keep their effect.
  if (table_.easedOnIos && WeakOnIos(player_) && ((skill >= 12 && skill <= 14) || (skill >= 18 && skill <= 23))) {
    skill = 2;
  }
  const float maxHp = player_.maxHp;
  std::string text, second;
  float hurt = share * maxHp;
  if (skill == 1) {
    text = "]怪物使出<color=white><size=50><b>仙法·天罚</b></size></color>对你造成";
    second = Cat(Round(), kWeakFor5);
    // The second bound keeps the punishment from killing: with 20% of maxHp left, it takes all but
    // one point.
    hurt = std::min(kPunishedShare * maxHp, player_.hp - 1);
    weak_ += 5;
    if (festival_) player_.mo.GWL1 = SaturatingAdd(player_.mo.GWL1, -50);
  } else if (skill <= table_.thunderUpTo) {
    text = "]怪物使出<color=blue>仙法·落雷</color>对你造成";
    second = Cat(Round(), kWeakFor2);
    hurt = table_.thunderDamage;
    weak_ += 2;
  } else if (skill == 9 && table_.drains) {
    text = "]怪物使出<color=blue><size=50><b>生命吸取</b></size></color>对你造成";
    hurt = 0.1f * maxHp;
    second = Drain();
  } else if (skill <= 14) {
    text = "]怪物使出<color=blue>麻痹</color>对你造成";
    playerStunned_ = true;
  } else if (skill <= 23) {
    text = "]怪物使出<color=blue>高级净化</color>对你造成";
    second = Cat(Round(), "]怪物使用了高级净化，消除了所有的负面状态");
    hurt = 1;
    weak_ = 0;
  } else if (skill == kImmortalArt) {
    // Weak for five rounds, though the line says two.
    text = "]怪物使出<color=white><size=50><b>仙法·基本剑术</b></size></color>对你造成";
    second = Cat(Round(), kWeakFor2);
    hurt = RandomFloat(0.05f, 0.45f) * maxHp;
    weak_ += 5;
  } else {
    text = "]怪物使出<color=blue>基本剑术</color>对你造成";
  }
  std::string line = Cat(Round(), text, "<color=blue>", ConvertNum2(hurt), "</color>点伤害");
  if (!second.empty()) line = Cat(line, "\n", second);
  player_.hp -= hurt;
  log_.AddAttack(std::move(line), Side::Player, player_.hp);
}

}  // namespace biluo
