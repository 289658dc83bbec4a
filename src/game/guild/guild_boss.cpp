/*
 * Runs the guild boss from opening to reward on the guild document. OpenGuildBoss sets the level
 * and a full share of life, FightGuildBoss plays an attack on a loaded document, and CheckAttackOn
 * followed by ApplyAttack carries that attack over to a fresh copy. BookAttackEnd serves both the
 * fight and the fresh copy: it works out the share left from the members' damage and, on a kill,
 * records it and stores a snapshot. ClaimGuildBoss pays from that snapshot, so a newly opened boss
 * does not disturb rewards for the last one.
 */
#include "game/guild/guild_boss.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/bosses/boss_fight.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_shop.h"
#include "game/world/document_checks.h"

namespace biluo {
namespace {

// From 1200 on the player's damage shrinks by the boss's band of a hundred levels.
constexpr std::array<float, 50> kBandFactors = {
    0.71f,   0.66f,   0.61f,   0.56f,   0.51f,  0.46f,   0.41f,   0.36f,   0.31f,   0.26f,   0.21f,   0.16f,   0.15f,
    0.14f,   0.13f,   0.12f,   0.11f,   0.1f,   0.09f,   0.08f,   0.07f,   0.06f,   0.05f,   0.04f,   0.02f,   0.01f,
    0.0088f, 0.0076f, 0.0064f, 0.0052f, 0.004f, 0.0028f, 0.0018f, 0.0008f, 0.0007f, 0.0006f, 0.0005f, 0.0003f, 0.0001f,
    6.1e-5f, 3.6e-5f, 1.8e-5f, 9e-6f,   1e-6f,  6.1e-7f, 3.6e-7f, 1.8e-7f, 9e-8f,   1e-8f,   6.1e-9f};

float BandFactor(int level) {
  if (level < 1200) return 1;
  // The index is held at the last entry, so levels from 6100 on share one factor. Level 1200 takes
  // 0.71, 1350 takes 0.66, and 1199 was already answered with 1.
  return kBandFactors[std::min<size_t>((level - 1200) / 100, kBandFactors.size() - 1)];
}

// The punishment's share and the drain both grow with the boss's level in steps of thirty.
float ByLevelStep(int level, std::array<float, 5> byStep) {
  // The values run from the highest step to the lowest: level 120 and above takes the first, a
  // level below 30 the last. The drain step thus goes from 1.0 up to 2.2 with the level, while the
  // punishment's share goes from 0.017 down to 0.005.
  if (level >= 120) return byStep[0];
  if (level >= 90) return byStep[1];
  if (level >= 60) return byStep[2];
  if (level >= 30) return byStep[3];
  return byStep[4];
}

// The punishment adds a share of the boss's hit points, up to 2000亿.
float GuildPunishment(float damage, const BasePlayer&, const BossOfFight& boss) {
  // The share is of full hit points, not of those left. At level 120 it is 0.005, so the cap of
  // 2e11 is reached once the boss has 4e13.
  const float share = ByLevelStep(static_cast<int>(boss.level), {0.005f, 0.008f, 0.011f, 0.014f, 0.017f});
  return damage + std::min(share * boss.maxHp, 2e11f);
}

constexpr VipRange kSkillTopsByVip[] = {{5e7, 89},  {4e7, 94},  {3e7, 99},  {2e7, 104}, {1e7, 109}, {8e6, 114},
                                        {6e6, 119}, {4e6, 124}, {2e6, 129}, {1e6, 134}, {5e5, 139}};

constexpr BossFightTable kGuildFight{.skillTop = 149,
                                     .topsByVip = kSkillTopsByVip,
                                     .luckAboveVip = 5e5,
                                     .easedOnIos = true,
                                     .turnsToPunishment = 63,
                                     .punishment = GuildPunishment,
                                     .braveryAtSixtyPercent = 2,
                                     .lifeStealUpTo = 9,
                                     .elementBonus = 2,
                                     .levelFactor = BandFactor,
                                     .wholeDamageUpToPower = 5e15f,
                                     .allContribution = 35,
                                     .playerContribution = 35,
                                     .bossHitsUpTo = 70,
                                     .thunderUpTo = 8,
                                     .thunderDamage = 1'000'000,
                                     .drains = true};

std::string Percent4(float share) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(share));
  return text;
}

// Reads the level out of a kill entry as BookAttackEnd writes it: "3_120" gives 120. An entry
// without '_' gives 0, which callers must be ready for.
int KilledLevel(const std::string& killEntry) {
  const std::vector<std::string> parts = Split(killEntry, "_");
  return parts.size() < 2 ? 0 : ToInt(std::atof(parts[1].c_str()));
}

std::string SectTag(const std::string& art) {
  static const std::array<std::pair<const char*, const char*>, 6> kSects = {{{"少林", "#f1f100ff"},
                                                                             {"星宿", "#00a000ff"},
                                                                             {"天山", "#00c0ffff"},
                                                                             {"明教", "#c40000ff"},
                                                                             {"慕容", "#c76114ff"},
                                                                             {"丐帮", "orange"}}};
  for (const auto& [sect, colour] : kSects) {
    if (art == sect) return Cat("[<color=", colour, ">", sect, "</color>]");
  }
  return "";
}

// A new year's fight is against "夕", with fireworks for strikes.
class GuildFight : public BossFight {
 public:
  // Player and gang are held by reference and changed in place during the fight, so both must
  // outlive this object. The entry is an index into gangNumberList and must be valid there.
  GuildFight(Player& player, Gang& gang, int entry, DateTime now, bool festival)
      : BossFight(kGuildFight, player, festival),
        player_(player),
        gang_(gang),
        entry_(entry),
        now_(now),
        festival_(festival) {}

  // The boss is built from the document's present share, so an attack goes on where earlier ones
  // left off. The copy in the result shows the boss before the first blow. Log and result are
  // moved out at the end, so one object serves one fight.
  GuildFightResult Run() {
    const GuildBoss boss = GuildBossOf(gang_.copyLV, gang_.mIndex, festival_);
    result_.boss = boss;
    BossFight::Run(OnFight(boss));
    result_.log = std::move(log());
    return std::move(result_);
  }

 private:
  static BossOfFight OnFight(const GuildBoss& boss) {
    return {.nickName = boss.nickName, .level = static_cast<float>(boss.level), .maxHp = boss.maxHp, .hp = boss.hp};
  }
  GangGroup& Entry() override { return gang_.gangNumberList[entry_]; }

  // The drain heals the boss within this fight only, until the guild's drain passes its cap; then it backfires.
  std::string Drain() override {
    const int level = gang_.copyLV;
    const float step = ByLevelStep(level, {2.2f, 1.9f, 1.6f, 1.3f, 1.0f});
    // The guild's total decides when the drain backfires, while result_.drained keeps this fight's
    // part alone, which ApplyAttack adds to a fresh document.
    gang_.oldhp += step;
    result_.drained += step;
    // At level 120 the cap is floor((40 * 0.0061 + 1) * 50) = 62 and each drain adds 2.2. From 0,
    // the 28th drain reaches 61.6 and still heals; the 29th reaches 63.8 and backfires.
    const float cap = level <= 80 ? 50.0f : std::floor(((level - 80) * 0.0061f + 1) * 50);
    if (gang_.oldhp < cap) {
      const float heal = boss().maxHp * 0.000061f * step;
      boss().hp += heal;
      ++player_.xxhit;
      return Cat(Round(), "]怪物生命增加<color=blue>", ConvertNum2(heal), "</color>点");
    }
    boss().hp -= 6.66e10f;
    return Cat(Round(), "]怪物吸血过多遭到反噬HP降低666亿点");
  }

  void End(BossFightEnd end) override {
    // The attempt is used up whatever the outcome, won or lost.
    --player_.log.battleGang;
    // Booking changes the document, including its share and, after a punishment, perhaps its
    // level. The boss passed to Meet below is therefore built anew from the document rather than
    // taken from the fight.
    const AttackEnd booked = BookAttackEnd(gang_, player_.id, now_, end == BossFightEnd::Won);
    const float punishment = booked.punishment;
    result_.punished = booked.punished;
    std::string outcome;
    if (booked.killed) {
      Meet(OnFight(GuildBossOf(gang_.copyLV, gang_.mIndex, festival_)));
      outcome = "你赢了这场战斗";
      ++player_.lastOv;
    }
    result_.killed = booked.killed;
    const float dayHit = Entry().dayHit;
    std::string closing = Cat(outcome, "\n\n本次累计输出: ", ConvertNum2(dayHit), "占boss总血量的",
                              Percent4(dayHit / boss().maxHp * 100), "%");
    if (punishment > 0) {
      closing = Cat(closing, "\n\n<color=purple><size=31>恭喜你触发神罚机制，BOSS血量-", ConvertNum2(punishment),
                    "\nBOSS在开启后的第6天没有击败则会触发神罚之力，使BOSS暴毙，等级为历史记录中击败过的最高等级</size>"
                    "</color>");
    }
    log().Add(std::move(closing));
  }

  Player& player_;
  Gang& gang_;
  int entry_;
  DateTime now_;
  bool festival_;
  GuildFightResult result_;
};

}  // namespace

// Closes an attack on whichever document it is given: the deadline is tested first, then the share
// is worked out, then a kill is recorded. The member's damage must already be in his cycleHit,
// since the share is derived from it.
AttackEnd BookAttackEnd(Gang& gang, const std::string& playerId, DateTime now, bool bossFell) {
  AttackEnd booked{.killed = bossFell};
  // Taken before the level can change below, so that damage and punishment are measured against
  // the boss that was fought. The guild's gold further down uses the level as it stands after that
  // change.
  const float maxHp = GuildBossMaxHp(gang.copyLV);
  // A boss already dead is not punished, hence the test on the share. A deadline that cannot be
  // read never triggers the punishment.
  if (const auto deadline = DateTime::Parse(gang.next); deadline && *deadline <= now && gang.mIndex > 0) {
    // A guild that never killed its boss keeps the level it opened.
    if (!gang.numberOfWIN.empty()) {
      const int level = KilledLevel(gang.numberOfWIN.back());
      // A level outside the range, such as the 0 that KilledLevel gives for a malformed entry,
      // leaves the present level in place.
      if (Between(level, kLowestBossLevel, kHighestDocumentLevel)) gang.copyLV = level;
    }
    // The punishment equals the boss's full hit points, so the share worked out below is 0 or less
    // whatever the members have done.
    booked.punishment = maxHp;
    booked.killed = true;
    booked.punished = true;
  }
  float damage = 0;
  // The share is rebuilt from the sum over the whole list rather than lowered by this attack, so
  // damage that others have written to the document counts too. With 1e12 hit points and 2.5e11 of
  // damage it comes to 0.75; overkill makes it negative.
  for (const GangGroup& each : gang.gangNumberList) damage += each.cycleHit;
  gang.mIndex = (maxHp - damage - booked.punishment) / maxHp;
  // The shared pool decides as well: a boss whose members' damage has used it up is dead, and a dead boss's share
  // stays at 0 or below, so that no later attack books it again.
  booked.killed = booked.killed || gang.mIndex <= 0;
  if (!booked.killed) return booked;
  // A boss can fall in the fight while the members' sum still leaves a share above 0; a kill then
  // forces it to 0. Negative shares are kept.
  gang.mIndex = std::min(gang.mIndex, 0.0f);
  gang.lw += Cat(playerId, "-", now.Month(), "m", now.Day(), "-");
  gang.gangGoldCurrent += 5.0 * GuildBossMaxHp(gang.copyLV);
  // The number is the count of earlier kills, so the first entry might read "0_120" and the next
  // "1_120". That keeps two kills at one level apart, which ClaimGuildBoss relies on to tell a
  // claimed kill from a new one.
  const std::string kill = Cat(gang.numberOfWIN.size(), "_", gang.copyLV);
  gang.numberOfWIN.push_back(kill);
  gang.oldhp = 0;
  gang.old.clear();
  gang.loger.push_back(Cat(now.Format(kMinutePattern), "-", kill, "=", playerId));
  // The snapshot is taken last, so that it holds the new kill entry and the members' rounds and
  // damage for this boss. The old one is emptied beforehand, or each snapshot would carry the one
  // before it.
  gang.old = Setgangdata(gang);
  return booked;
}

// To be passed before ApplyAttack. Between the fight and the write, others may have killed the
// boss or opened another; a differing level or deadline shows that the damage belongs to a boss
// that is gone.
std::optional<Refusal> CheckAttackOn(const Gang& fresh, const Gang& fought, const std::string& playerId) {
  if (fresh.mIndex <= 0 || fresh.copyLV != fought.copyLV || fresh.next != fought.next) {
    return Refusal{.text = kBossBeatenAlready};
  }
  // ApplyAttack uses the member's entry without testing for null, so a player no longer listed has
  // to be stopped here.
  if (!FindMember(fresh, playerId)) return Refusal{.text = kNotListedForBoss};
  return std::nullopt;
}

void ApplyAttack(Gang& fresh, const GangGroup& before, const GangGroup& after, const GuildFightResult& fight,
                 DateTime now) {
  // The order of these three steps matters. The fight goes into the entry first because the
  // booking sums the members' damage, and the drain is added before the booking because a kill
  // sets it back to 0; added later, it would burden the next boss.
  AddFight(*FindMember(fresh, after.id), before, after);
  fresh.oldhp += fight.drained;
  BookAttackEnd(fresh, after.id, now, fight.killed);
}

float GuildBossMaxHp(int level) { return GuildBossHitPoints(level); }

GuildBoss GuildBossOf(int level, float share, bool festival) {
  static constexpr std::array<const char*, 4> kNames = {"修仙帮长老-棠棠", "修仙帮长老-月照石头冷", "修仙帮长老-玄舟",
                                                        "修仙帮帮主-雾隐青松客"};
  // The double remainder keeps the index between 0 and 3 even for a negative level: 121 gives 1,
  // and -3 gives 1 as well.
  GuildBoss boss{.nickName = festival ? "夕" : kNames[((level % 4) + 4) % 4], .level = level};
  boss.maxHp = GuildBossMaxHp(level);
  // A dead boss's share is 0 or below, so its hit points come out as 0 or negative here.
  boss.hp = boss.maxHp * share;
  return boss;
}

std::string BossIntroduction(const Gang& gang, const std::string& bossSkills, bool drain) {
  std::string text = Cat(bossSkills, "\n<color=blue><size=33>BOSS等级：", gang.copyLV, "\nBOSS剩余血量：",
                         Percent4(gang.mIndex * 100), "%</size></color>");
  if (drain) text = Cat(text, "<color=orange>已吸血：", ToLong(gang.oldhp), "%</color>");
  return text;
}

std::string ShopBonusTip(int bossLevel) {
  // The division by ten is a whole one, so the rate steps up at each tenth level. Level 125 gives
  // (12 * 0.0001 + 0.003) * 125 = 0.525: 52.5% off the price and 299.25% more goods. Only the
  // price has a floor of 10%: level 10 gives 0.031, shown as 10% and 17.67%.
  const float u = (static_cast<float>(bossLevel / 10) * 0.0001f + 0.003f) * static_cast<float>(bossLevel);
  return Cat("当前攻打Boss的等级为<color=red>Lv.", bossLevel, "</color>\n帮派商店贡献消耗<color=red>减少",
             std::max(u, 0.1f) * 100, "%</color>\n帮派商店购买数量<color=red>额外增加", u * 5.7f * 100,
             "%</color>\nBoss等级越高加成越高\n并且每<color=red>10</color>级都会有额外的加成");
}

std::variant<Refusal, int> ChosenBossLevel(const std::string& typed) {
  char* end = nullptr;
  const std::string trimmed = Trim(typed);
  const long level = std::strtol(trimmed.c_str(), &end, 10);
  // The whole text must be a number, so "12a" is refused although strtol would read 12 from it. A
  // number too large for long comes back as the largest long and fails the range test, so the cast
  // below always fits.
  const bool number = !trimmed.empty() && end && *end == '\0';
  if (!number || level < kLowestBossLevel || level > kHighestBossLevel) {
    return Refusal{.text = "boss的等级应在1-5999级"};
  }
  return static_cast<int>(level);
}

std::string OpeningQuestion(int level) {
  return Cat("是否确认开启", level,
             "级的Boss，开启后直到Boss被击退都不能再次选择，击退后可获得对应等级的帮会资金以及商店购买次数重置，"
             "每五天可以开启一次Boss\n<color=red>Boss每10级奖励会增加</color>\n请根据自己帮派的能力选择");
}

// Both refusals come before the first change, so a refused document is unaltered. The date must
// have come and the last boss must be dead; an empty or unreadable date does not hold the opening
// back.
std::optional<Refusal> OpenGuildBoss(Gang& gang, int level, const std::string& openerId, DateTime now) {
  if (const auto deadline = DateTime::Parse(gang.next); deadline && deadline->Date() > now) {
    return Refusal{.text = Cat("帮派boss每五天可开启一次，下次开启时间为\n", deadline->Date().Format(kDayPattern))};
  }
  if (gang.mIndex > 0) return Refusal{.text = "帮派boss还没有击退"};
  gang.copyLV = level;
  // Counted from midnight of the opening day, so the hour of opening makes no difference. At five
  // days, a boss opened on the 1st at 20:00 gives way on the 6th at 00:00.
  gang.next = (now.Date() + TimeSpan::Days(kBossDays)).Format(kMinutePattern);
  gang.mIndex = 1;
  gang.openBoss.push_back(Cat(openerId, "_", level));
  for (GangGroup& member : gang.gangNumberList) {
    // BookAttackEnd takes the sum of cycleHit off the new boss, so damage left from the last one
    // would weaken it from the first booking. The snapshot made at the kill still holds the old
    // figures for claims.
    member.cycleHit = member.dayHit = 0;
    member.cycleCount = member.dayCount = 0;
    member.aAttack = kResetAttack;
  }
  return std::nullopt;
}

// Compares calendar days, not a span of 24 hours: an attack at 23:50 no longer counts ten minutes
// later. A time that cannot be read counts as no attack today.
bool AttackedToday(const GangGroup& member, DateTime now) {
  const auto last = DateTime::Parse(member.aAttack);
  return last && last->Date() == now.Date();
}

bool GuildRests(const Gang& gang, DateTime now) {
  const auto rest = DateTime::Parse(gang.ncd);
  return rest && (now - *rest).WholeDays() < kBossDays;
}

GuildFightResult FightGuildBoss(Player& player, Gang& gang, int entry, DateTime now, bool festival) {
  return GuildFight(player, gang, entry, now, festival).Run();
}

// Works on its own copy, so the document keeps its order. The sort is stable: members with equal
// damage stay in list order, which makes their places repeatable.
std::vector<GangGroup> ByCycleDamage(std::vector<GangGroup> members) {
  std::stable_sort(members.begin(), members.end(),
                   [](const GangGroup& a, const GangGroup& b) { return a.cycleHit > b.cycleHit; });
  return members;
}

// Expects the members already sorted, since a place is simply the position in the list. The text
// stops after the given count, but the player's own rank is looked for in the whole list.
BossRanking RankText(const std::string& ownId, const std::vector<GangGroup>& ordered, int count, bool master) {
  const int shown = std::min<int>(count, static_cast<int>(ordered.size()));
  const auto fighters =
      std::count_if(ordered.begin(), ordered.end(), [](const GangGroup& m) { return m.cycleHit > 0; });
  BossRanking ranking{.text = Cat("本次共有 ", fighters, " 名成员参与攻打修仙帮<color=white>")};
  for (int place = 1; place <= static_cast<int>(ordered.size()); ++place) {
    const GangGroup& member = ordered[place - 1];
    if (member.id == ownId) ranking.rank = place;
    if (place > shown) continue;
    const std::string damage = member.cycleHit < 1 ? "<color=red>0</color>" : ConvertNum2(member.cycleHit);
    ranking.text = Cat(ranking.text, "\n第", place, "名 Lv.", member.level, "<color=purple> ", Literal(member.nickname),
                       "</color>:", SectTag(member.art), damage);
    if (master) {
      // The master also sees the average damage per thirty rounds, with the rounds divided whole:
      // 95 rounds count as 3 lots. Fewer than thirty count as one, which also avoids dividing by
      // zero.
      const int per30 = member.cycleCount >= 30 ? member.cycleCount / 30 : 1;
      ranking.text =
          Cat(ranking.text, "<color=red>", ConvertNum2(member.cycleHit / static_cast<float>(per30)), "</color>");
    }
  }
  return ranking;
}

namespace {

float RewardFactor(int rank) {
  // Rank 0 belongs to no place in the list, which starts at 1, and earns the least. The table is
  // read upwards, so places 1 to 5 give 16, 6 to 10 give 14, and places beyond 100 give 2.
  if (rank == 0) return 1;
  static constexpr std::array<std::pair<int, float>, 11> kByRank = {
      {{5, 16}, {10, 14}, {20, 12}, {30, 10}, {40, 9}, {50, 8}, {60, 7}, {70, 6}, {80, 5}, {90, 4}, {100, 3}}};
  for (const auto& [upTo, factor] : kByRank) {
    if (rank <= upTo) return factor;
  }
  return 2;
}

}  // namespace

std::variant<Refusal, GuildClaim> ClaimGuildBoss(Player& player, Gang& current, bool master) {
  std::optional<Gang> snapshot;
  if (!current.old.empty()) snapshot = Getgangdata(current.old);
  // The snapshot from the last kill goes before the live document, whose rounds and damage are
  // cleared when the next boss is opened. Kill entry, ranking and rounds must all come from this
  // one source.
  const Gang& source = snapshot ? *snapshot : current;
  if (source.numberOfWIN.empty() || Has(player.bossWin, source.numberOfWIN.back())) {
    return Refusal{.text = "没有可领取的奖励\n奖励最多存储一次\n超过一次或者退出帮会将清空"};
  }
  const std::string kill = source.numberOfWIN.back();
  const std::vector<GangGroup> ordered = ByCycleDamage(source.gangNumberList);
  const GangGroup* claimant = FindMember(source, player.id);
  if (!claimant) return Refusal{.text = "当前领取的是上一次击杀的boss，只有参与击杀的才可以领取"};
  const int rounds = claimant->cycleCount;
  // These two are set even when the claim is refused just below; the shop's dialog shows them as
  // the rounds of the last boss and the share that may be bought. 121 rounds give 100%, 60 give
  // about 49.6%.
  player.abd = static_cast<float>(rounds) / 121;
  player.abe = rounds;
  if (rounds < 50) {
    return Refusal{.text = Cat("BOSS开启后需要参与2天50回合才能获得奖励，一天可以打一次，一次是30回合，当前领取的奖励是"
                               "上个boss的，现在打的会算在当前boss击杀\n",
                               rounds, "/50"),
                   .rolls = true,
                   .rollsFirst = true};
  }
  if (player.log.gcd3 >= 8) return Refusal{.text = "每签到30天重置6次奖励次数\n当前已经领取超过6次"};
  ++player.log.gcd3;
  const BossRanking ranking = RankText(player.id, ordered, 10, master);
  const int level = KilledLevel(kill);
  // Rank 3 on a level 125 boss gives 16 + 12.5 = 28.5. Contribution uses the whole part, 28 * 5000
  // = 140000, while experience uses the full 28.5.
  const float factor = RewardFactor(ranking.rank) + 0.1f * static_cast<float>(level);
  const int contribution = SaturatingMultiply(5000, ToInt(std::floor(factor)));
  const float base = player.level >= 239 ? 5e10f : player.maxExp / 2;
  ResetShopBuy(player);
  // The credit goes to the live document, as the snapshot is only read. A player in the snapshot
  // who is no longer listed still gets contribution in his own log.
  if (GangGroup* entry = FindMember(current, player.id)) {
    entry->contribution = SaturatingAdd(entry->contribution, contribution);
    entry->allCon = SaturatingAdd(entry->allCon, contribution);
  }
  player.log.gx = SaturatingAdd(player.log.gx, contribution);
  player.AddExp(factor * base, 0);
  // Marks this kill as claimed, so the test at the top refuses a second claim. No refusal gets
  // this far, so a refused claim can be tried again.
  player.bossWin.push_back(kill);
  // Only the message includes the speExp factor; AddExp and the returned claim get the figure
  // without it.
  const std::string experience = ConvertNum2(factor * base * player.speExp);
  GuildClaim claim{.ranking = ranking.text, .contribution = contribution, .experience = factor * base};
  claim.message = Cat("<color=red>本帮齐心协力打败了Lv.", level, "修仙帮长老\n你获得了第", ranking.rank,
                      "名</color>\n获得经验：", experience, "\n获得帮贡：", contribution);
  return claim;
}

}  // namespace biluo
