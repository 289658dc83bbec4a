/*
 * Builds the monsters of the realms' floors and pays out the sweeps, reaching each realm's floors
 * through the member pointers in its table row. An ordinary sweep pays for the floors from today's
 * up to the best, then moves today's floor to one past the best, where InFightState answers that
 * the realm must be fought. The super sweep works on the best floors instead: it raises them by
 * the player's power, gives 青椒肉丝 for the rise and leaves today's floors alone. The ball order has
 * to be drawn before PayDragonBall reads its digits.
 */
#include "game/battle/dream/dream_realms.h"

#include <algorithm>
#include <utility>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/core/table.h"
#include "game/items/applied_amount.h"
#include "game/items/knapsack.h"

namespace biluo {

// The three numbers scale the attack, defence and hit points read from the floor table. From floor
// 100000 the formula in DreamMonster replaces those stats, so there only the bands still make one
// realm's monsters stronger than another's.
const std::array<DreamRealm, 5> kDreamRealms = {{
    {"DreamEquip", "装备幻境", "Equipment", &LogSetting::curzbHJ, &LogSetting::maxzbHJ, 1.5f, 0.61f, 0.1f,
     "通关后每次签到都可以扫荡，扫荡可获得：\n大量神装材料、1%获得1-5星龙珠"},
    {"DreamExp", "经验幻境", "Exp", &LogSetting::curexpHJ, &LogSetting::maxexpHJ, 0.61f, 1.5f, 0.1f,
     "通关后每次签到都可以扫荡，扫荡可获得：\n大量经验、1%获得1-5星龙珠"},
    {"DreamGold", "金币幻境", "Gold", &LogSetting::curgoldHJ, &LogSetting::maxgoldHJ, 0.61f, 0.1f, 1.5f,
     "通关后每次签到都可以扫荡，扫荡可获得：\n大量金币、1%获得1-5星龙珠"},
    {"DreamYB", "元宝幻境", "Magic", &LogSetting::curybHJ, &LogSetting::maxybHJ, 0.8f, 0.8f, 0.8f,
     "通关后每次签到都可以扫荡，扫荡可获得：\n大量元宝、1%获得1-5星龙珠"},
    {"DreamVip", "vip幻境", "VIP", &LogSetting::curvipHJ, &LogSetting::maxvipHJ, 1, 1, 1,
     "通关后每次签到都可以扫荡，扫荡可获得：\n大量vip积分、1%获得1-5星龙珠"},
}};

namespace {

constexpr int kIdentityCycle = 100;
// The last eased floor; floors count from 0, so there are four of them, 0 to 3.
constexpr int kNewcomerFloors = 3;
constexpr int kFormulaFrom = 100'000, kMiddleBandFrom = 30'000;
// Limits what one sweep pays, not how far it moves: today's floor goes to one past the best even
// when the gap was larger.
constexpr int kSweptFloorsAtMost = 500'000;
// Amounts before the player's multipliers: AddExp and AddGold receive them as they are, while the
// reports multiply by speExp and speGold.
constexpr float kExperiencePerFloor = 1.2e12f, kGoldPerFloor = 5.6e11f;
// Cannot clash with a drawn order, which is a permutation of the digits 1 to 5 and so lies between
// 12345 and 54321.
constexpr int kBallsOrderUndrawn = 10'000;
constexpr int kBlindBoxAbove = 100;
constexpr int kSweepReason = 1;
constexpr std::string_view kPepperPork = "青椒肉丝";

// The realm's extra factors of its floor bands: attack, defence, hit points.
struct Band {
  float attack = 1, defence = 1, hp = 1;
};
struct RealmBands {
  Band low, middle, high;  // up to 29999, up to 99999, from 100000 (after the formula)
};
RealmBands BandsOf(std::string_view id) {
  if (id == "DreamEquip") return {{1.61f, 1, 1}, {0.23f, 1.1f, 12}, {1.1f, 1, 1}};
  if (id == "DreamExp") return {{1, 0.9f, 1}, {0.23f, 1.3f, 12}, {1, 1.1f, 1}};
  if (id == "DreamGold") return {{1, 1, 0.45f}, {1.1f, 1, 1}, {1, 1, 1.1f}};
  if (id == "DreamYB") return {{1, 1, 0.52f}, {1.1f, 1, 1}, {1.05f, 1.05f, 1.05f}};
  return {{1, 0.35f, 0.61f}, {1.1f, 1.1f, 1.1f}, {1.21f, 1.21f, 1.21f}};
}

std::string Coloured(std::string_view name) { return ColoredName(name); }

// What the bag will really hold more of: a very large amount on an existing stack adds less.
int64_t Gained(std::string_view item, int64_t count) { return Bag().FindItem(item) ? AppliedAmount(count) : count; }

// A sum can overflow only when both numbers have the same sign, so the sign of one tells which
// limit to return: INT64_MAX plus 1 stays INT64_MAX.
int64_t SaturatingSum(int64_t left, int64_t right) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(left, right, &sum)) return sum;
  return right > 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace

// The result points into kDreamRealms itself, so it stays valid, and subtracting the table's start
// from it gives the realm's index, as SuperSweepDreamRealms does.
const DreamRealm* FindDreamRealm(std::string_view id) {
  return FindIf(kDreamRealms, [&](const DreamRealm& realm) { return realm.id == id; });
}

bool InFightState(const DreamRealm& realm, const BasePlayer& player) {
  const int best = player.log.*realm.best, current = player.log.*realm.current;
  // A best floor equal to today's floor leaves nothing to sweep, so it is fought.
  return best < 1 || best <= current;
}

// Both ends belong to their step: 300000 gives 1.2 and 300001 gives 1.35. A floor outside the
// steps gives 1.
float DreamFloorFactor(int floor) {
  struct Step {
    int from, to;
    float factor;
  };
  constexpr std::array kSteps = {Step{200'001, 300'000, 1.2f}, Step{300'001, 400'000, 1.35f},
                                 Step{400'001, 500'000, 1.5f}, Step{500'001, 600'000, 1.8f},
                                 Step{600'001, 700'000, 2.3f}, Step{700'001, 800'000, 3.0f},
                                 Step{800'001, 900'000, 3.9f}, Step{900'001, 1'000'000, 5.0f}};
  const auto* step = FindIf(kSteps, [&](const Step& row) { return floor >= row.from && floor <= row.to; });
  return step ? step->factor : 1;
}

// Name and level come from one table row and the fighting stats from another. The order of the
// steps matters: the formula overwrites three stats, the band then scales whichever values stand,
// and maxHp is copied last.
Monster DreamMonster(const DreamRealm& realm, int floor) {
  const Table table(Cat("Config/S0/", realm.id));
  const int rows = table.size();
  floor = std::max(floor, 0);
  const int d = floor + 1;
  // Identities repeat every hundred floors over rows 1 to 100: floor 0 reads row 2, floor 98 row
  // 100 and floor 99 row 1.
  const TableRow identity = table.Row(d % kIdentityCycle + 1);
  const bool inTable = d < rows;
  // Past the table's end the last row serves every floor, and the growth of 3% of that row per
  // floor makes up the difference. With 1000 rows, floor 1099 has d = 1100 and a growth of 1 +
  // 0.03 * 100 = 4.
  const TableRow stats = table.Row(inTable ? d : rows - 1);
  const float growth = inTable ? 1 : 1 + 0.03f * static_cast<float>(d - rows);

  Monster monster;
  monster.id = Trim(identity.Text(0));
  monster.nickName = Trim(identity.Text(1));
  monster.level = static_cast<float>(identity.Int(2));
  monster.attack = growth * realm.attackFactor * stats.Float(3);
  monster.defence = growth * realm.defenceFactor * stats.Float(4);
  monster.hp = growth * realm.hpFactor * stats.Float(5);
  // The formula further down leaves this and the next three stats alone, so they depend on the
  // table and its growth on high floors too.
  monster.hitRate = growth * 3 * stats.Float(6);
  monster.dodge = growth * 1.2f * stats.Float(7);
  monster.crit = growth * 7 * stats.Float(8);
  monster.critRisistance = growth * 6 * stats.Float(9);
  if (floor <= kNewcomerFloors) {
    monster.attack *= 0.1f;
    monster.defence *= 0.002f;
    monster.hp *= 0.04f;
    monster.hitRate *= 0.002f;
    monster.dodge *= 0.05f;
    monster.nickName += "<color=#00ff00>★萌新★</color>";
  }
  const RealmBands bands = BandsOf(realm.id);
  Band band = bands.low;
  if (floor >= kFormulaFrom) {
    // Replaces the table's attack, defence and hit points outright, growth and realm factors
    // included. At floor 200000 the attack is 1.715e12 * 100000 + 3.951e17, about 5.67e17, with a
    // floor factor of 1 and the high band still to come.
    const auto above = static_cast<float>(floor - kFormulaFrom);
    const float factor = DreamFloorFactor(floor);
    monster.attack = (1.7150324e12f * above + 3.951075e17f) * factor;
    monster.defence = (6.256951e13f * above + 6.952168e17f) * factor;
    monster.hp = (1.7277761e18f * above + 5.312168e21f) * factor;
    band = bands.high;
  } else if (floor >= kMiddleBandFrom) {
    band = bands.middle;
  }
  monster.attack *= band.attack;
  monster.defence *= band.defence;
  monster.hp *= band.hp;
  // Has to follow the last change of hp, or the monster would not start at full health.
  monster.maxHp = monster.hp;
  monster.type = std::string(realm.id);
  monster.exp = realm.id == "DreamExp" ? 1.2e12f : 1.2e11f;
  monster.gold = realm.id == "DreamGold" ? 5.6e11f : 5.6e10f;
  return monster;
}

void DrawDragonBallOrder(BasePlayer& player) {
  if (player.log.hjSize5 != kBallsOrderUndrawn) return;
  std::array<int, 5> order = {1, 2, 3, 4, 5};
  // Swapping keeps each ball in the array exactly once, whatever the random places are.
  for (int place = 0; place < 5; ++place) std::swap(order[place], order[RandomInt(0, 4)]);
  int digits = 0;
  // Packs the order into one number, first place leftmost: 3, 1, 5, 2, 4 becomes 31524.
  for (const int ball : order) digits = digits * 10 + ball;
  player.log.hjSize5 = digits;
}

// Up to floor 100 the swept floors add up in lzIndex, and a ball is due when they pass a multiple
// of 100. Beyond floor 100 each paid sweep earns a blind box, whatever its length, and lzIndex
// stays as it is.
std::string PayDragonBall(BasePlayer& player, int floors, int reached) {
  std::string ball = "龙珠盲盒";
  if (reached <= kBlindBoxAbove) {
    // Floors still missing to the next hundred, taken before lzIndex moves. From 250 the room is
    // 50: a sweep of 30 pays nothing but leaves 280, while one of 60 leaves 310 and pays.
    const int room = 100 - player.log.lzIndex % 100;
    player.log.lzIndex = SaturatingAdd(player.log.lzIndex, floors);
    if (floors < room) return "";
    // Uses the advanced counter: 310 / 100 % 5 is place 3, which in the order 31524 is the
    // two-star ball.
    const int place = player.log.lzIndex / 100 % 5;
    const std::string digits = Cat(player.log.hjSize5);
    const int stars = place < static_cast<int>(digits.size()) ? digits[place] - '0' : 0;
    constexpr std::array<std::string_view, 7> kBalls = {"一星龙珠", "二星龙珠", "三星龙珠", "四星龙珠",
                                                        "五星龙珠", "六星龙珠", "七星龙珠"};
    // Guards the index into kBalls; a digit 0 or a place beyond the digits ends here.
    if (stars < 1 || stars > 7) return "";
    ball = kBalls[stars - 1];
  }
  // A ball that cannot be made or that the bag refuses also returns empty, so the sweep's report
  // leaves it out; lzIndex keeps its advance.
  if (!NewItem(ball) || !Bag().Give({NewItem(ball), 1})) return "";
  return ball;
}

int64_t DreamHoldingCap(const BasePlayer& player) {
  if (player.mo.Armb <= 5000) return 30'000;
  return player.mo.Armb <= 10'000 ? 50'000 : 80'000;
}

// Refusals come in a fixed order: a finished realm costs nothing, while later ones have already
// spent the day's count. Floors and bag change only after the bag has agreed to the trade. There
// is no SaveGame here, so saving is up to the caller.
DreamSweep SweepDreamRealm(const DreamRealm& realm) {
  Player& player = CurrentPlayer();
  // A reference into the player's log, so assigning to it moves today's floor; the best floor is
  // only a copy and stays unchanged.
  int& current = player.log.*realm.current;
  const int best = player.log.*realm.best;
  if (current >= kLastDreamFloor) {
    ShowTip(Cat("恭喜你！", realm.name, "已经通关"));
    return DreamSweep::kFinished;
  }
  if (player.mo.HJcount <= 0) {
    ShowTip("一天只能扫荡一次");
    return DreamSweep::kNoneLeft;
  }
  --player.mo.HJcount;  // spent even when there is nothing to sweep
  const int floors = std::min(best - current, kSweptFloorsAtMost);
  if (floors < 1) {
    ShowRollTipThenTip("已经是最高层数无法扫荡");
    return DreamSweep::kStopped;
  }

  const auto perFloor = static_cast<int64_t>(floors);
  Trade trade{.reason = kSweepReason};
  std::string report;
  // The reports are written before the trade is applied, because Gained asks whether a stack
  // exists already, and afterwards the new items would count as one. DreamExp and DreamGold leave
  // the trade empty and are paid directly further down.
  if (realm.id == "DreamEquip") {
    trade.get = {{"玄星石", 5 * perFloor}, {"极冰石胆", perFloor}};
    report = Cat("扫荡装备幻境1-", floors, "层获得：\n", Coloured("玄星石"), "*", Gained("玄星石", 5 * perFloor), "、",
                 Coloured("极冰石胆"), "*", Gained("极冰石胆", perFloor));
  } else if (realm.id == "DreamYB") {
    trade.get = {{"10000元宝", 7 * perFloor}, {"蛋炒饭", 3 * perFloor}};
    report = Cat("扫荡元宝幻境1-", floors, "层获得：\n", Coloured("10000元宝"), "*", Gained("10000元宝", 7 * perFloor),
                 "、", Coloured("蛋炒饭"), "*", Gained("蛋炒饭", 3 * perFloor), "、");
  } else if (realm.id == "DreamVip") {
    trade.get = {{"vip积分卡", 30 * perFloor}};
    report = Cat("扫荡vip幻境1-", floors, "层获得：\n", Coloured("vip积分卡"), "*", Gained("vip积分卡", 30 * perFloor),
                 "、");
  }
  if (const auto refusal = Bag().Check(trade)) {
    ShowTip(refusal->text);
    return DreamSweep::kStopped;
  }
  // With today's floor at 10 and a best of 60, fifty floors are paid and today's floor becomes 61,
  // which leaves nothing to sweep until one of the two changes.
  current = best + 1;
  Bag().Apply(trade);
  const auto floorsPaid = static_cast<float>(floors);
  if (realm.id == "DreamExp") {
    player.AddExp(kExperiencePerFloor * floorsPaid, kSweepReason);
    report = Cat("扫荡经验幻境1-", floors, "层获得：\n经验：",
                 ConvertNum2(kExperiencePerFloor * floorsPaid * player.speExp), "\n");
  } else if (realm.id == "DreamGold") {
    player.AddGold(kGoldPerFloor * floorsPaid, kSweepReason);
    report = Cat("扫荡金币幻境1-", floors, "层获得：\n金币：", ConvertNum2(kGoldPerFloor * floorsPaid * player.speGold),
                 "\n");
  }
  // Passes today's floor after its move, so a best of 99 still counts towards the hundreds, while
  // a best of 100 arrives as 101 and earns a blind box.
  if (const std::string ball = PayDragonBall(player, floors, current); !ball.empty()) {
    report += "、" + Coloured(ball) + "*1";
  }
  ShowRollTipThenTip(report);
  return DreamSweep::kSwept;
}

// The holding cap is tested once, before the first realm, and holding exactly the cap still
// passes. Each unfinished realm then takes one of the shared HJcount: with 3 left, three such
// realms use them up and the rest end as kNoneLeft. True therefore means that the round was run,
// not that each realm paid.
bool SweepAllDreamRealms(const std::function<void(const DreamRealm&, DreamSweep)>& afterEach) {
  Player& player = CurrentPlayer();
  if (const ItemPtr pork = Bag().FindItem(kPepperPork);
      pork && pork->count > static_cast<float>(DreamHoldingCap(player))) {
    ShowTip(Cat(GetQualityColor(*pork), "数量超过", DreamHoldingCap(player), "，不能继续扫荡"));
    return false;
  }
  for (const DreamRealm& realm : kDreamRealms) {
    const DreamSweep outcome = SweepDreamRealm(realm);
    if (afterEach) afterEach(realm, outcome);
  }
  SaveGame();
  ShowRollTipThenTip("扫荡完毕\n点击历练可查看扫荡日志");
  return true;
}

void SuperSweepDreamRealms() {
  Player& player = CurrentPlayer();
  constexpr int kAllClearedAbove = 100'000, kHighestTarget = 100'000;
  if (player.log.maxvipHJ > kAllClearedAbove) return void(ShowTip("幻境已经全部通关，无法扫荡"));
  if (player.mo.cly) return void(ShowTip("每天可扫荡一次"));
  player.mo.cly = true;  // spent also when too little power refuses it
  if (player.ce < 1e16f) return void(ShowTip("战力达到10000兆可使用此功能，后续会把条件降低，敬请期待"));

  // `below` is an exclusive bound on the player's ce. The next three are base floors, and `rate`
  // is the floors added for each 2e15 of ce above 1e16.
  struct Bracket {
    float below;
    int64_t equipment, common, vip, rate;
  };
  constexpr std::array kBrackets = {Bracket{1e17f, 6000, 4200, 3500, 700}, Bracket{3e17f, 21750, 18950, 12283, 500},
                                    Bracket{1e20f, 36750, 33950, 21599, 150}};
  Bracket bracket{0, 6000, 3200, 2500, 350};
  // The first matching row wins, so the rows must stay in ascending order. From 1e20 on none
  // matches and the preset bracket stands.
  if (const auto* row = FindIf(kBrackets, [&](const Bracket& each) { return player.ce < each.below; })) bracket = *row;
  // At a ce of 5e16 this is 20 * 700 = 14000, so the targets are about 20000 for equipment, 18200
  // for the common realms and 3500 + 8540 = 12040 for vip.
  const int64_t step = ToLong((player.ce - 1e16f) / 2e15f * static_cast<float>(bracket.rate));

  const auto targetOf = [&](const DreamRealm& realm) {
    if (realm.id == "DreamEquip") return SaturatingSum(bracket.equipment, step);
    if (realm.id == "DreamVip") return SaturatingSum(bracket.vip, ToLong(static_cast<float>(step) * 0.61f));
    return SaturatingSum(bracket.common, step);
  };
  std::array<int64_t, 5> given{};
  for (const char* id : {"DreamEquip", "DreamYB", "DreamGold", "DreamExp", "DreamVip"}) {
    const DreamRealm& realm = *FindDreamRealm(id);
    int& best = player.log.*realm.best;
    const int64_t target = targetOf(realm);
    // Two pieces for each floor gained: from 18000 to 20000 gives 4000. A target at or below the
    // best gives 0, and the realm is skipped unchanged.
    const int64_t pork = target > best ? SaturatingSum(target - best, target - best) : 0;
    if (pork < 1) continue;
    // Keeps the gifts in table order, though this loop runs in another; a realm without a gift
    // keeps its 0 for the report.
    const auto index = static_cast<size_t>(&realm - kDreamRealms.data());
    if (target > kHighestTarget) {
      best = std::max(best, kHighestTarget);  // never lowered
      ShowRollTip("幻境超过30000层将不能获得扫荡奖励");
    } else {
      best = static_cast<int>(target);
      // The best floor stays raised even if the bag refuses the gift; the report then shows 0
      // pieces.
      if (Bag().Give({NewItem(kPepperPork), pork})) given[index] = pork;
    }
  }
  SaveGame();
  const auto line = [&](std::string_view id, std::string_view label) {
    const DreamRealm& realm = *FindDreamRealm(id);
    return Cat(label, "达到", player.log.*realm.best, "层，获得青椒肉丝*", given[&realm - kDreamRealms.data()]);
  };
  std::string report =
      Cat("扫荡完毕\n", line("DreamEquip", "装备幻境"), "\n", line("DreamExp", "经验幻境"), "\n",
          line("DreamGold", "金币幻境"), "\n", line("DreamYB", "元宝幻境"), "\n", line("DreamVip", "vip幻境"));
  if (player.ce > 3e17f && player.ce < 1e18f) {
    report +=
        "\n<color=red><size=20>超级扫荡在30京战力后会有一个未知bug怎么扫都扫不动，实际上在30京时候已经扫到100京的层数了，所以"
        "直到100京左右才会正常</size></color>";
  }
  ShowRollTipThenTip(report);
}

}  // namespace biluo
