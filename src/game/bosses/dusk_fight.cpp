/*
 * Supplies the shared boss fight with the dusk boss's figures and books the result into the
 * document. FightDusk prepares the fighter's entry, builds the boss from the document and runs one
 * DuskFight, whose End counts the attack, books the share and writes the closing line. BookDuskEnd
 * works from the document alone, so the same booking can be made on another copy of it.
 */
#include "game/bosses/dusk_fight.h"

#include <algorithm>
#include <limits>

#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/bosses/boss_fight.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/core/table.h"

namespace biluo {
namespace {

constexpr int kCycleCap = 71;  // a fighter's rounds in a cycle, counted again inside the fight
constexpr float kFirstLevel = 1000;

// The punishment adds a ten-thousandth of the boss's hit points, within a cap that grows with combat power, and
// within 1600亿 below level 255.
float DuskPunishment(float damage, const BasePlayer& player, const BossOfFight& boss) {
  // The steps are exclusive: a power of exactly 1e11 still has the cap 1e13. With power 2e11 and
  // 2e15 hit points, damage of 1e10 becomes 2.1e11, under the cap of 2e13, but is cut to 1.6e11
  // below level 255.
  const float cap = player.ce > 1e12f ? 5e13f : player.ce > 1e11f ? 2e13f : player.ce > 1e10f ? 1e13f : 3e12f;
  damage = std::min(damage + boss.maxHp * 0.0001f, cap);
  return damage > 1.6e11f && player.level < 255 ? 1.6e11f : damage;
}

constexpr BossFightTable kDuskFight{.cycleCap = kCycleCap,
                                    .bossDodgesFrom = 99,
                                    .skillTop = 100,
                                    .turnsToPunishment = 54,
                                    .punishment = DuskPunishment,
                                    .elementFactor = 1.2f,
                                    .lowFloorsBelowLevel = 210,
                                    .nineSwordsTellCost = true,
                                    .wholeDamageUpToPower = -std::numeric_limits<float>::infinity(),
                                    .entryContribution = 1,
                                    .allContribution = 1,
                                    .bossHitsUpTo = 80,
                                    .thunderUpTo = 9,
                                    .thunderDamage = 2'330'000};

// Serves one fight: it holds references to the player and the document, which must outlive it, and
// Run moves the result out.
class DuskFight : public BossFight {
 public:
  DuskFight(BasePlayer& player, WorldBoss& document, int entry, DuskBoss boss, DateTime now)
      : BossFight(kDuskFight, player, false), player_(player), document_(document), entry_(entry), now_(now) {
    result_.boss = std::move(boss);
  }

  DuskResult Run() {
    BossFight::Run({.nickName = result_.boss.nickName,
                    .level = result_.boss.level,
                    .maxHp = result_.boss.maxHp,
                    .hp = result_.boss.hp});
    // The hit points left are copied back from the base's boss, since the base was given values
    // and not `result_.boss` itself.
    result_.boss.hp = boss().hp;
    result_.log = std::move(log());
    return std::move(result_);
  }

 private:
  GangGroup& Entry() override { return document_.gangNumberList[entry_]; }

  void End(BossFightEnd end) override {
    result_.end = end;
    // An attack is spent on a win and a loss alike.
    --player_.log.battleHH;
    BookDuskEnd(document_, player_.id, now_, end == BossFightEnd::Won);
    std::string outcome;
    if (end == BossFightEnd::Won) {
      ++player_.lastOv;
      outcome = "你赢了这场战斗";
    }
    // FightDusk set the day's damage to zero, so this is the damage of this attack alone: 5e11 of
    // 1e15 hit points is 0.05 percent.
    const float dayHit = Entry().dayHit;
    log().Add(Cat(outcome, "\n\n本次累计输出: ", ConvertNum2(dayHit), "占boss总血量的",
                  Fixed(dayHit / boss().maxHp * 100, 4), "%"));
  }

  BasePlayer& player_;
  WorldBoss& document_;
  int entry_;
  DateTime now_;
  DuskResult result_;
};

}  // namespace

float DuskMaxHp(const WorldBoss& boss) { return DuskHitPoints(boss); }

void BookDuskEnd(WorldBoss& document, const std::string& playerId, DateTime now, bool won) {
  const float maxHp = DuskMaxHp(document);
  float dealt = 0;
  for (const GangGroup& entry : document.gangNumberList) dealt += entry.cycleHit;
  // Computed anew from the sum of all entries and not lowered step by step, so damage that others
  // booked counts too: 2.5e14 dealt of 1e15 leaves 0.75.
  document.mIndex = (maxHp - dealt) / maxHp;
  if (!won) return;
  // A kill by player "7" on 10 August appends "7-8m10d-".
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
  // Three closed cycles give level 1003; `generation` selects only the name and the introduction.
  built.level = kFirstLevel + static_cast<float>(closed);
  const std::vector<TableRow> rows = Table("BOSSTEXT", {.rowSeparator = '+'}).Rows();
  if (!rows.empty()) {
    const int count = static_cast<int>(rows.size());
    // The second modulo keeps the index in range for a negative generation: -1 with 5 rows gives
    // row 4. With no rows the default name stays.
    const TableRow& row = rows[((generation % count) + count) % count];
    built.nickName = row.Text(0);
    built.introduce = row.size() > 1 ? row.Text(1) : "";
  }
  return built;
}

DuskResult FightDusk(BasePlayer& player, WorldBoss& document, int entry, DateTime now) {
  // `at` throws on an index outside the list, before anything is changed. The cycle's damage is
  // not cleared below, because the boss's share is computed from it.
  GangGroup& fighter = document.gangNumberList.at(entry);
  fighter.aAttack = now.Format(kMinutePattern);
  fighter.dayHit = 0;
  fighter.dayCount = 0;
  return DuskFight(player, document, entry, DuskBossOf(document, document.copyLV), now).Run();
}

std::string FighterTitle(const BasePlayer& player) {
  return Cat("Lv.", ToInt(player.level), " ", player.nickName, "[", player.artstr, "]");
}

}  // namespace biluo
