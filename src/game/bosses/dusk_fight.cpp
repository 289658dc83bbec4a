#include "game/bosses/dusk_fight.h"

#include <cmath>

#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/table.h"

namespace biluo {
namespace {

constexpr int kLastRound = 30;
constexpr int kCycleCap = 71;  // a fighter's rounds in a cycle, counted again inside the fight
constexpr float kHitPointsUnit = 1e12f * 1e8f;
constexpr int kHitPointsPerClosedCycle = 25;
constexpr float kFirstLevel = 1000;

// Pity: so many landed hits since the last strike of that kind make the next hit that strike.
constexpr int kHitsToPunishment = 54, kHitsToImmortalArt = 120, kHitsToNineSwords = 800;

constexpr char kWeakFor2[] = "]怪物使用了仙法进入虚弱状态\n  虚弱状态下所受伤害增加200%，持续2回合";
constexpr char kWeakFor5[] = "]怪物使用了仙法进入虚弱状态\n  虚弱状态下所受伤害增加200%，持续5回合";

class DuskFight {
 public:
  DuskFight(Player& player, WorldBoss& document, int entry, DuskBoss boss, DateTime now)
      : player_(player), document_(document), entry_(entry), now_(now) {
    result_.boss = std::move(boss);
  }

  DuskResult Run() {
    Prepare();
    while (!ended_) {
      if (PlayerActs() || ended_) break;
      BossActs();
    }
    return std::move(result_);
  }

 private:
  GangGroup& fighter() { return document_.gangNumberList[entry_]; }
  DuskBoss& boss() { return result_.boss; }
  FightLog& log() { return result_.log; }
  std::string Round() const { return Cat("[", round_); }

  void Prepare() {
    player_.hp = player_.maxHp;
    log().Add(Cat("你遇到了Lv.", boss().level, " ", boss().nickName));
  }

  void CountRound() {
    GangGroup& entry = fighter();
    ++entry.dayCount;
    ++entry.allCount;
    ++entry.cycleCount;
    ++entry.contribution;
    ++entry.allCon;
  }

  // True when the fight has ended.
  bool PlayerActs() {
    if (fighter().cycleCount >= kCycleCap) {
      log().Add("攻打次数已经上限，请明日再来");
      End(DuskEnd::Capped);
      return true;
    }
    const int chance = RandomInt(1, 100);
    if (playerStunned_) {
      playerStunned_ = false;
      log().AddAttack(Cat(Round(), "]角色被麻痹中，行动不能"), Side::Enemy, boss().hp);
      CountRound();
      return false;
    }
    if (chance >= 99) {
      log().AddAttack(Cat(Round(), "]你的攻击被怪物闪避了"), Side::Enemy, boss().hp);
      CountRound();
      return false;
    }
    float damage = player_.attack * static_cast<float>(RandomInt(90, 109)) * 0.01f;
    int skill = RandomInt(1, 100);
    GangGroup& entry = fighter();
    if (entry.kill >= kHitsToPunishment) skill = 1;
    if (entry.k3 >= kHitsToNineSwords || entry.k2 >= kHitsToImmortalArt) skill = 66;
    std::string text, second;
    if (skill == 1) {
      text = "]你使出<color=red><size=50><b>天罚</b></size></color>对怪物造成";
      weak_ += 2;
      ++player_.tfhit;
      const float cap = player_.ce > 1e12f ? 5e13f : player_.ce > 1e11f ? 2e13f : player_.ce > 1e10f ? 1e13f : 3e12f;
      damage = std::min(damage + boss().maxHp * 0.0001f, cap);
      if (damage > 1.6e11f && player_.level < 255) damage = 1.6e11f;
      entry.kill = 0;
    } else if (skill == 2) {
      text = "]你使出<color=green>虚弱</color>对怪物造成";
      weak_ += 3;
      damage *= 0.6f;
    } else if (skill <= 4) {
      text = "]你使出<color=white><size=50><b>越战越勇</b></size></color>对怪物造成";
      ++player_.yzyyhit;
      const float left = boss().hp / boss().maxHp;
      if (left < 0.6f) damage *= std::pow(233.0f, 1 - left);
    } else if (skill <= 14) {
      text = "]你使出<color=green>元素之力</color>对怪物造成";
      damage *= 1.2f;
    } else if (skill <= 19) {
      text = "]你使出<color=green>星澜一掷</color>对怪物造成";
      damage += 2 * player_.attack;
    } else if (skill <= 24) {
      text = "]你使出<color=green>麻痹</color>对怪物造成";
      bossStunned_ = true;
    } else if (skill <= 34) {
      text = "]你使出<color=green>会心一击</color>对怪物造成";
      damage *= 2;
    } else if (skill != 66) {
      text = "]你使出<color=green>基本剑术</color>对怪物造成";
    } else {
      SwordArt(damage, text, second);
    }
    std::string weakness;
    if (weak_ >= 1) {
      --weak_;
      damage *= 3;
      weakness = Cat("<color=red>[虚", weak_, "]</color>");
    }
    std::string line = Cat(Round(), text, "<color=green>", ConvertNum2(damage), "</color>点伤害", weakness);
    if (!second.empty()) line += Cat("\n", Round(), second);
    boss().hp -= damage;
    entry.dayHit += damage;
    entry.allHit += damage;
    entry.cycleHit += damage;
    ++entry.kill;
    ++entry.k2;
    ++entry.k3;
    log().AddAttack(std::move(line), Side::Enemy, boss().hp);
    CountRound();
    if (boss().hp <= 0) {
      End(DuskEnd::Won);
      return true;
    }
    return false;
  }

  void SwordArt(float& damage, std::string& text, std::string& second) {
    GangGroup& entry = fighter();
    weak_ += 2;
    float cost = player_.maxHp * 0.2f;
    const int draw = RandomInt(1, 100);
    if (draw <= 10 || entry.k3 >= kHitsToNineSwords) {
      cost *= 3;
      text = Cat("]你消耗了", ConvertNum2(cost), "点生命\n使用了<color=white><size=80><b>独孤九剑</b></size></color>");
      ++player_.dgjjhit;
      entry.k3 = 0;
      damage *= 100;
      if (damage < 3.3e11f) damage = player_.level < 210 ? 166'665'551'872.0f : 333'331'103'744.0f;
    } else {
      const float share = RandomFloat(0.08f, 0.55f);
      text = "]你使出<color=red><size=50><b>仙法·基本剑术</b></size></color>对怪物造成";
      second = Cat("]你消耗了", ConvertNum2(cost), "点生命使用了仙法");
      entry.k2 = 0;
      damage *= share * 100;
      if (damage < 3.3e10f) damage = player_.level < 210 ? 16'666'555'392.0f : 33'333'110'784.0f;
    }
    player_.hp = std::max(player_.hp - cost, 1.0f);
    weak_ += 2;
  }

  void BossActs() {
    const int chance = RandomInt(1, 100);
    if (bossStunned_) {
      bossStunned_ = false;
      log().AddAttack(Cat(Round(), "]怪物被麻痹中，行动不能"), Side::Player, player_.hp);
    } else if (chance <= 80) {
      const float share = RandomFloat(0.005f, 0.012f);
      const int skill = RandomInt(1, 100);
      std::string text, second;
      float damage = share * player_.maxHp;
      if (skill == 1) {
        text = "]怪物使出<color=white><size=50><b>仙法·天罚</b></size></color>对你造成";
        second = kWeakFor5;
        weak_ += 5;
        damage = player_.maxHp * 0.32f;
        if (player_.hp <= damage) damage = player_.hp - 1;
      } else if (skill <= 9) {
        text = "]怪物使出<color=blue>仙法·落雷</color>对你造成";
        second = kWeakFor2;
        weak_ += 2;
        damage = 2'330'000;
      } else if (skill <= 14) {
        text = "]怪物使出<color=blue>麻痹</color>对你造成";
        playerStunned_ = true;
      } else if (skill <= 23) {
        text = "]怪物使出<color=blue>高级净化</color>对你造成";
        second = "]怪物使用了高级净化，消除了所有的负面状态";
        weak_ = 0;
        damage = 1;
      } else if (skill == 66) {
        // Weak for five rounds, though the line says two.
        text = "]怪物使出<color=white><size=50><b>仙法·基本剑术</b></size></color>对你造成";
        second = kWeakFor2;
        weak_ += 5;
        damage = RandomFloat(0.05f, 0.45f) * player_.maxHp;
      } else {
        text = "]怪物使出<color=blue>基本剑术</color>对你造成";
      }
      std::string line = Cat(Round(), text, "<color=blue>", ConvertNum2(damage), "</color>点伤害");
      if (!second.empty()) line += Cat("\n", Round(), second);
      player_.hp -= damage;
      log().AddAttack(std::move(line), Side::Player, player_.hp);
      if (player_.hp <= 0) {
        log().Add(Cat("你被<color=red>", boss().nickName, "</color>击败"));
        ++player_.diehit;
        End(DuskEnd::Lost);
        return;
      }
    } else {
      log().AddAttack(Cat(Round(), "]你闪避了怪物的攻击"), Side::Player, player_.hp);
    }
    if (++round_ > kLastRound) {
      log().Add(Cat("<color=red>", boss().nickName, "</color>说:跟你打太无聊啦"));
      End(DuskEnd::Lost);
    }
  }

  void End(DuskEnd end) {
    ended_ = true;
    result_.end = end;
    --player_.log.battleHH;
    BookDuskEnd(document_, player_.id, now_, end == DuskEnd::Won);
    std::string outcome;
    if (end == DuskEnd::Won) {
      ++player_.lastOv;
      outcome = "你赢了这场战斗";
    }
    const float dayHit = fighter().dayHit;
    log().Add(Cat(outcome, "\n\n本次累计输出: ", ConvertNum2(dayHit), "占boss总血量的",
                  Fixed(dayHit / boss().maxHp * 100, 4), "%"));
  }

  Player& player_;
  WorldBoss& document_;
  int entry_;
  DateTime now_;
  DuskResult result_;
  int round_ = 1;
  int weak_ = 0;
  bool playerStunned_ = false, bossStunned_ = false, ended_ = false;
};

}  // namespace

float DuskMaxHp(const WorldBoss& boss) {
  const int closed = static_cast<int>(boss.numberOfWIN.size());
  return static_cast<float>(boss.maxhp + kHitPointsPerClosedCycle * closed) * kHitPointsUnit;
}

void BookDuskEnd(WorldBoss& document, const std::string& playerId, DateTime now, bool won) {
  const float maxHp = DuskMaxHp(document);
  float dealt = 0;
  for (const GangGroup& entry : document.gangNumberList) dealt += entry.cycleHit;
  document.mIndex = (maxHp - dealt) / maxHp;
  if (!won) return;
  document.lw += Cat(playerId, "-", now.Month(), "m", now.Day(), "-");
  document.reset = 2;
  document.timer.push_back(now.Format(kKillDayPattern));
  CloseCycle(document);
}

DuskBoss DuskBossOf(const WorldBoss& boss, int generation) {
  DuskBoss built;
  const int closed = static_cast<int>(boss.numberOfWIN.size());
  built.maxHp = DuskMaxHp(boss);
  built.hp = built.maxHp * boss.mIndex;
  built.level = kFirstLevel + static_cast<float>(closed);
  const std::vector<TableRow> rows = Table("BOSSTEXT", {.rowSeparator = '+'}).Rows();
  if (!rows.empty()) {
    const int count = static_cast<int>(rows.size());
    const TableRow& row = rows[((generation % count) + count) % count];
    built.nickName = row.Text(0);
    built.introduce = row.size() > 1 ? row.Text(1) : "";
  }
  return built;
}

DuskResult FightDusk(Player& player, WorldBoss& document, int entry, DateTime now) {
  GangGroup& fighter = document.gangNumberList.at(entry);
  fighter.aAttack = now.Format(kMinutePattern);
  fighter.dayHit = 0;
  fighter.dayCount = 0;
  return DuskFight(player, document, entry, DuskBossOf(document, document.copyLV), now).Run();
}

std::string FighterTitle(const Player& player) {
  return Cat("Lv.", ToInt(player.level), " ", player.nickName, "[", player.artstr, "]");
}

}  // namespace biluo
