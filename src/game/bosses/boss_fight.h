// The fight of one player against a shared boss whose hit points every fighter wears down: up to 30 rounds of one
// action each side, the player first, computed whole before anything is shown. The guild boss and the dusk boss fight
// it, each with a table of its figures; each books the end on its own document.
//
//   class DuskFight : public BossFight {
//    public:
//     DuskFight(BasePlayer& player, WorldBoss& document, int entry) : BossFight(kDuskFight, player, false), … {}
//    private:
//     GangGroup& Entry() override { return document_.gangNumberList[entry_]; }
//     void End(BossFightEnd end) override { BookDuskEnd(document_, …); log().Add(…); }
//   };
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/bosses/fight_log.h"
#include "game/core/records/gang.h"

namespace biluo {

struct BasePlayer;

struct BossOfFight {
  std::string nickName;
  float level = 1;
  float maxHp = 0;
  float hp = 0;
};

enum class BossFightEnd { Lost = 0, Won = 1, Capped = 2 };

// A top of the player's skill draw for fighters above a vip score.
struct VipRange {
  double above;
  int top;
};

// What one boss's fight does with each draw. The player's skill is a draw from 1 to the range's top: 1 is the
// punishment, up to 34 a strike, 66 the immortal art, any other the plain sword. The boss's is a draw from 1 to 100.
struct BossFightTable {
  // The player's turn.
  int cycleCap = 0;        // rounds of a cycle from which the fighter is stopped; 0 for none
  int bossDodgesFrom = 0;  // the roll of 1 to 100 from which the boss dodges the player; 0 when it never does
  int skillTop = 100;
  std::span<const VipRange> topsByVip = {};  // the first whose score the fighter's exceeds gives the top
  double luckAboveVip = 0;                   // above it 5 and 6 are the immortal art, 22 and 23 bravery; 0 for never
  bool easedOnIos = false;                   // the iOS edition's softer draws for fighters below 3e13 power
  int turnsToPunishment = 63;                // pity, in turns since the last punishment
  // The punishment's damage from the turn's; none leaves the turn's as it is.
  float (*punishment)(float damage, const BasePlayer& player, const BossOfFight& boss) = nullptr;
  float braveryAtSixtyPercent = 1;  // 越战越勇's factor while the boss keeps 60% of its hit points or more
  int lifeStealUpTo = 4;            // the draws from 5 to this heal the player by a quarter
  float elementFactor = 1, elementBonus = 0;
  float lowFloorsBelowLevel = 0;    // fighters below it have the lower floors of the immortal art and nine swords
  bool nineSwordsTellCost = false;  // the nine swords' line says what they cost the player
  float (*levelFactor)(int level) = nullptr;  // of every blow, by the boss's level
  float wholeDamageUpToPower = 0;             // a fighter of no more combat power books damage in whole points
  // Contribution for each round: the entry's in this cycle and in all, and the player's to spend.
  int entryContribution = 0, allContribution = 0, playerContribution = 0;

  // The boss's turn.
  int bossHitsUpTo = 70;  // the roll up to which the boss strikes; above it the player dodges
  int thunderUpTo = 8;    // its draws from 2 to this are thunder
  float thunderDamage = 1'000'000;
  bool drains = false;  // its draw of 9 is the drain, which the fight's document books
};

class BossFight {
 public:
  virtual ~BossFight() = default;

 protected:
  BossFight(const BossFightTable& table, BasePlayer& player, bool festival)
      : table_(table), player_(player), festival_(festival) {}

  // Meets the boss and fights until End.
  void Run(BossOfFight boss);
  // The fighter's entry in the document.
  virtual GangGroup& Entry() = 0;
  // Books the end and adds the closing lines.
  virtual void End(BossFightEnd end) = 0;
  // The line of the boss's drain, for a table that drains.
  virtual std::string Drain() { return {}; }

  // The player at full health against `boss` in round 1, on a log that only says so.
  void Meet(BossOfFight boss);
  FightLog& log() { return log_; }
  BossOfFight& boss() { return boss_; }
  std::string Round() const;

 private:
  void CountRound();
  void PlayerActs();
  int SkillNumber();
  void ImmortalArt(float& damage, std::string& text, std::string& extra);
  void BossActs();
  void Strike();
  void Finish(BossFightEnd end);
  std::string_view Named(std::string_view name, std::string_view festivalName) const;
  void Points(int points);

  const BossFightTable& table_;
  BasePlayer& player_;
  bool festival_;  // the new year's: the strikes are fireworks, and score guild power
  BossOfFight boss_;
  FightLog log_;
  int round_ = 1;
  int weak_ = 0;  // rounds of the boss's weakness, in which it takes three times the damage
  bool playerStunned_ = false, bossStunned_ = false, ended_ = false;
};

}  // namespace biluo
