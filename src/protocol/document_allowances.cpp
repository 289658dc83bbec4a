#include "protocol/document_allowances.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/date_time.h"
#include "engine/numbers.h"
#include "engine/strings.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

// ---- Bounds that every document shares.

constexpr double kLargestInt = std::numeric_limits<int>::max();
constexpr double kLevel = kHighestDocumentLevel;
constexpr double kPower = kHighestDocumentPower;
constexpr size_t kName = 256;           // a nickname, with the colour tags that some lists wrap it in
constexpr size_t kShort = 64;           // an id, a date, a sect, a kill's entry
constexpr size_t kNotice = 4096;        // what a master or the operator types
constexpr size_t kLog = 1 << 20;        // a text that grows by a line at every kill or day fought
constexpr size_t kFightLog = 4 << 20;   // a battle's whole log
constexpr size_t kList = 5'000;         // as many entries as any list of a game holds
constexpr size_t kDeifyList = 100'000;  // the deify list, which is never trimmed

// A guild boss fight books at most this many rounds, each worth at most this much contribution.
constexpr double kMostRoundsAFight = 200;
constexpr double kMostContributionARound = 100;
// The largest gift, in gold, and the contribution that a unit of gold is worth.
constexpr float kLargestGift = 5e17f;
constexpr float kContributionPerGold = 1e-8f;
// A claim of a kill gives 5000 contribution for every whole step of its factor, which the top rank makes 16 plus a
// tenth of the boss's level; it is open to members who fought this many rounds of that boss.
constexpr int kClaimContribution = 5000;
constexpr float kTopRankFactor = 16;
constexpr int kRoundsToClaim = 50;
constexpr char kBossResetAttack[] = "2019/5/21 0:00:00";

// The game's clock is the server's in China's zone, and runs up to an hour ahead of it since it last asked.
constexpr TimeSpan kChinaOffset = TimeSpan::Hours(8);
constexpr TimeSpan kClockSlack = TimeSpan::Hours(1);
constexpr int kRoomGoneHours = 25;
// How far a boss's share may lie from what its damage makes it, for the rounding of sums in another order.
constexpr float kShareSlack = 1e-4f;

DateTime ChinaNow(int64_t now) { return DateTime::FromEpoch(now) + kChinaOffset; }

// Whether the game's clock may read a day of the week, within its slack.
bool MayBe(int64_t now, std::initializer_list<Weekday> days) {
  const DateTime china = ChinaNow(now);
  return std::ranges::any_of(
      days, [&](Weekday day) { return china.DayOfWeek() == day || (china + kClockSlack).DayOfWeek() == day; });
}

template <class Entry, class Key>
const Entry* FindBy(const std::vector<Entry>& entries, const Key& key, const auto& projection) {
  const auto found = std::ranges::find(entries, key, projection);
  return found == entries.end() ? nullptr : &*found;
}

template <class Value>
bool Same(const Value& a, const Value& b) {
  return ToJson(a) == ToJson(b);
}

// ---- The guild.

constexpr FieldRule kGangBuildFields[] = {
    NumberField("goldAttack", kMaster, 0, kLevel),  NumberField("goldDefence", kMaster, 0, kLevel),
    NumberField("goldReduce", kMaster, 0, kLevel),  NumberField("woodAttack", kMaster, 0, kLevel),
    NumberField("woodDefence", kMaster, 0, kLevel), NumberField("woodReduce", kMaster, 0, kLevel),
    NumberField("waterAttack", kMaster, 0, kLevel), NumberField("waterDefence", kMaster, 0, kLevel),
    NumberField("waterReduce", kMaster, 0, kLevel), NumberField("fireAttack", kMaster, 0, kLevel),
    NumberField("fireDefence", kMaster, 0, kLevel), NumberField("fireReduce", kMaster, 0, kLevel),
    NumberField("earthAttack", kMaster, 0, kLevel), NumberField("earthDefence", kMaster, 0, kLevel),
    NumberField("earthReduce", kMaster, 0, kLevel), NumberField("Level", kMaster, 0, kLevel),
    NumberField("Gold", kMaster, 0, kLevel),        NumberField("Shop", kMaster, 0, kLevel),
    NumberField("Attack", kMaster, 0, kLevel),      NumberField("Defence", kMaster, 0, kLevel),
    NumberField("HP", kMaster, 0, kLevel),          NumberField("Money", kMaster, 0, kLevel),
    NumberField("Hitrate", kMaster, 0, kLevel),     NumberField("Dodge", kMaster, 0, kLevel),
    NumberField("Crit", kMaster, 0, kLevel),        NumberField("EXP", kMaster, 0, kLevel),
    NumberField("Reduce", kMaster, 0, kLevel),      NumberField("CritValue", kMaster, 0, kLevel),
    NumberField("FinalValue", kMaster, 0, kLevel),  NumberField("NoDie", kMaster, 0, kLevel),
    NumberField("GreenFire", kMaster, 0, kLevel),   NumberField("BattleCry", kMaster, 0, kLevel),
};

// A member's entry, and a dusk fighter's: his own, but for what a boss's opening clears for everyone.
constexpr FieldRule kFighterFields[] = {
    TextField("server", kOwner, kShort),
    TextField("nickname", kOwner, kName),
    TextField("id", kNobody, kShort),
    NumberField("level", kOwner, 0, kLevel),
    NumberField("contribution", kOwner, 0, kLargestInt).Rises(),
    NumberField("allCon", kOwner, 0, kLargestInt).Rises(),
    TextField("art", kOwner, kShort),
    NumberField("idt", kMaster, 1, 9),
    NumberField("kill", kOwner, 0, kLevel).When(kFights),
    NumberField("k2", kOwner, 0, kLevel).When(kFights),
    NumberField("k3", kOwner, 0, kLevel).When(kFights),
    TextField("joinTime", kOwner, kShort),
    NumberField("nc", kOwner, 0, 31).When(kGives),
    NumberField("allCount", kOwner, 0, kLevel).Rises(kMostRoundsAFight),
    NumberField("cycleCount", kOwner, 0, kLevel).Rises(kMostRoundsAFight).Clears(kOpens),
    NumberField("dayCount", kOwner, 0, kLevel).Clears(kOpens),
    NumberField("allHit", kOwner, 0, kPower).Rises(),
    NumberField("cycleHit", kOwner, 0, kPower).Rises().Clears(kOpens),
    NumberField("dayHit", kOwner, 0, kPower).Clears(kOpens),
    TextField("aAttack", kOwner, kShort).Clears(kOpens, kBossResetAttack),
};

// A member joins by himself, and the master alone sends one away.
constexpr ListRule kMembers{.key = "id", .adds = kOwner, .removes = kMaster, .fields = kFighterFields};

constexpr FieldRule kGangFields[] = {
    TextField("gangNickname", kMaster, kName),
    TextsField("Master", kAnyone, kName, kList),         // each game rebuilds it as it reads
    NumberField("gangGoldCurrent", kAnyone, 0, kPower),  // as the links say
    NumberField("gangGoldMax", kAnyone, 0, kPower),
    TextField("gangIcon", kMaster, kName),
    TextField("gangNotice", kMaster, kNotice),
    NestedField("gangBuild", kMaster, kGangBuildFields),
    TextField("ncd", kNobody, kShort),
    NumberField("gangJoinLimit", kMaster, 0, kLevel),
    TextField("gangId", kMaster, kShort),
    NumberField("gangMaxNumber", kAnyone, 0, kLevel),
    EntriesField("gangNumberList", kMembers, kList),
    TextField("gangCreatTime", kMaster, kShort),
    FlagField("demotion", kMaster),
    NumberField("copyLV", kAnyone, kLowestGuildBossLevel, kHighestGuildBossLevel).When(kOpens | kFells),
    NumberField("mIndex", kAnyone, -kPower, 1).When(kOpens | kFights | kFells),
    NumberField("oldhp", kAnyone, 0, kLevel).When(kFights).Clears(kFells),
    TextField("next", kAnyone, kShort).When(kOpens),
    TextsField("numberOfWIN", kAnyone, kShort, kList).When(kFells).Appends(),
    TextField("old", kAnyone, kMaxSharedDocumentBytes).When(kFells),
    TextField("url", kNobody, kNotice),
    TextsField("loger", kAnyone, kName, kList).When(kFells).Appends(),
    TextField("lw", kAnyone, kLog).When(kFells).Appends(),
    TextsField("openBoss", kAnyone, kShort, kList).When(kOpens).Appends(),
};

const GangGroup* Member(const Gang& gang, const std::string& id) {
  return FindBy(gang.gangNumberList, id, &GangGroup::id);
}

int KilledLevel(const std::string& kill) {
  const std::vector<std::string> parts = Split(kill, "_");
  return parts.size() < 2 ? 0 : ParseInt(parts[1]).value_or(0);
}

float SumOfCycleHits(const std::vector<GangGroup>& fighters) {
  float dealt = 0;
  for (const GangGroup& each : fighters) dealt += each.cycleHit;
  return dealt;
}

// Whether the boss's share is what its damage makes it, or what the writer's own fight, which felled the boss that
// he saw, leaves it at.
bool ShareFollowsDamage(float share, float before, float hitPoints, float dealt, float ownDamage, float felled) {
  if (!(hitPoints > 0)) return share <= before;
  const float expected = (hitPoints - dealt) / hitPoints;
  if (share >= expected - kShareSlack && share <= std::max(expected, before) + kShareSlack) return true;
  return share == felled && ownDamage >= hitPoints * before * (1 - kShareSlack);
}

}  // namespace

bool LeadsGuild(const Gang& gang, std::span<const std::string> noticeMasters, const std::string& id) {
  const auto member = [&gang](const std::string& who) { return Member(gang, who) != nullptr; };
  if (std::ranges::any_of(noticeMasters, member)) {
    return member(id) && std::ranges::find(noticeMasters, id) != noticeMasters.end();
  }
  const auto rich = std::ranges::find_if(
      gang.gangNumberList, [](const GangGroup& entry) { return entry.allCon >= kFallbackMasterContribution; });
  return rich != gang.gangNumberList.end() && rich->id == id;
}

std::span<const FieldRule> Allowance<Gang>::Fields() { return kGangFields; }

uint32_t Allowance<Gang>::Moments(const Gang& before, const Gang& after, const DocumentWriterContext& writer) {
  uint32_t moments = 0;
  const DateTime now = ChinaNow(writer.now);
  const auto rests = DateTime::Parse(before.next);
  const bool rested = !rests || rests->Date() <= (now + kClockSlack).Date();
  const bool oneMoreOpening = after.openBoss.size() == before.openBoss.size() + 1 &&
                              std::equal(before.openBoss.begin(), before.openBoss.end(), after.openBoss.begin());
  if (before.mIndex <= 0 && after.mIndex == 1 && rested && oneMoreOpening) moments |= kOpens;
  if (before.mIndex > 0 && after.mIndex <= 0) moments |= kFells;
  const GangGroup* was = Member(before, writer.own);
  const GangGroup* mine = Member(after, writer.own);
  if (was && mine && mine->allCount > was->allCount) moments |= kFights;
  if (mine && (!was || was->nc != mine->nc) && (mine->nc == now.Day() || mine->nc == (now + kClockSlack).Day())) {
    moments |= kGives;
  }
  return moments;
}

Link Allowance<Gang>::Links(const Gang& before, const Gang& after, const DocumentWriterContext& writer,
                            uint32_t moments) {
  const double gift = after.gangGoldCurrent - before.gangGoldCurrent;
  // The kill's reward is five times the boss's hit points at the level that the kill leaves it at.
  const double reward = (moments & kFells) ? 5.0 * GuildBossHitPoints(after.copyLV) : 0;
  if (gift < 0 && !writer.master) return kRefusedMastersOnly;
  // The treasury's own rounding, which a large one adds to what it took.
  const double rounding = std::abs(before.gangGoldCurrent) * 8 * std::numeric_limits<double>::epsilon();
  if (gift > 0 &&
      gift > (reward + ((moments & kGives) ? static_cast<double>(kLargestGift) : 0)) * (1 + 1e-9) + rounding) {
    return (moments & (kGives | kFells)) ? kRefusedOutOfBounds : kRefusedNotNow;
  }

  // A member's contribution grows by his rounds, his gift and his claim of the last kill, and no more.
  const GangGroup* was = Member(before, writer.own);
  const GangGroup* now = Member(after, writer.own);
  // A member who joins starts from nothing, and his standing is the master's to give.
  const GangGroup joined{};
  if (now && !was) {
    if (now->idt > joined.idt && !writer.master) return kRefusedMastersOnly;
    was = &joined;
  }
  if (was && now) {
    const double rounds = std::max(0, now->allCount - was->allCount);
    double allowed = rounds * kMostContributionARound;
    if ((moments & kGives) && gift > 0) allowed += ToInt(static_cast<float>(gift) * kContributionPerGold);
    const double rise = std::max(static_cast<double>(now->contribution) - was->contribution,
                                 static_cast<double>(now->allCon) - was->allCon);
    if (rise > allowed && !before.numberOfWIN.empty()) {
      std::optional<Gang> snapshot;
      if (!before.old.empty()) {
        if (const auto text = EncryptionCode::TryDecompressString(before.old, kMaxSharedDocumentBytes)) {
          snapshot = TryFromJson<Gang>(*text);
        }
      }
      const Gang& source = snapshot ? *snapshot : before;
      const GangGroup* fought = source.numberOfWIN.empty() ? nullptr : Member(source, writer.own);
      if (fought && fought->cycleCount >= kRoundsToClaim) {
        const float factor = kTopRankFactor + 0.1f * static_cast<float>(KilledLevel(source.numberOfWIN.back()));
        allowed += static_cast<double>(kClaimContribution) * std::floor(factor);
      }
    }
    if (rise > allowed) return kRefusedOutOfBounds;
  }

  if (moments & kOpens) {
    // The opener names himself and the level, which the boss takes, and it rests for five days.
    const std::string& opened = after.openBoss.back();
    if (opened != Cat(writer.own, "_", after.copyLV)) return kRefusedOthersEntry;
    const auto next = DateTime::Parse(after.next);
    const DateTime today = ChinaNow(writer.now).Date();
    if (!next || *next < today + TimeSpan::Days(kGuildBossOpenDays) ||
        *next > (ChinaNow(writer.now) + kClockSlack).Date() + TimeSpan::Days(kGuildBossOpenDays)) {
      return kRefusedOutOfBounds;
    }
  } else if (after.mIndex != before.mIndex) {
    const auto deadline = DateTime::Parse(before.next);
    const bool punished = deadline && *deadline <= ChinaNow(writer.now) + kClockSlack && after.mIndex <= 0;
    if (!punished) {
      const float ownDamage = was && now ? now->cycleHit - was->cycleHit : 0;
      if (!ShareFollowsDamage(after.mIndex, before.mIndex, GuildBossHitPoints(before.copyLV),
                              SumOfCycleHits(after.gangNumberList), ownDamage, 0)) {
        return kRefusedOutOfBounds;
      }
    }
  }
  if (after.copyLV != before.copyLV && !(moments & kOpens)) {
    // The punishment sets the boss back to the level of the guild's last kill.
    if (before.numberOfWIN.empty() || KilledLevel(before.numberOfWIN.back()) != after.copyLV) {
      return kRefusedOutOfBounds;
    }
  }
  if (moments & kFells) {
    // The kill is counted once, by the guild's own count and level, in the writer's name.
    if (after.numberOfWIN.size() != before.numberOfWIN.size() + 1 ||
        after.numberOfWIN.back() != Cat(before.numberOfWIN.size(), "_", after.copyLV)) {
      return kRefusedOutOfBounds;
    }
    if (after.loger.size() > before.loger.size() + 1 ||
        (after.loger.size() > before.loger.size() && !after.loger.back().ends_with("=" + writer.own))) {
      return kRefusedOthersEntry;
    }
  }
  // The snapshot that the kill's rewards are ranked by is the guild as the killing write leaves it.
  if (after.old != before.old) {
    const auto text = EncryptionCode::TryDecompressString(after.old, kMaxSharedDocumentBytes);
    const auto snapshot = text ? TryFromJson<Gang>(*text) : std::nullopt;
    if (!snapshot || !Same(snapshot->gangNumberList, after.gangNumberList)) return kRefusedOthersEntry;
  }
  return std::nullopt;
}

// ---- The dusk boss.

namespace {

// The operator sets the boss, and a fighter's entry is his own.
constexpr ListRule kDuskFighters{
    .key = "id", .adds = kOwner, .removes = kNobody, .removedWhen = kStartsAnew, .fields = kFighterFields};

constexpr FieldRule kDuskFields[] = {
    TextsField("master", kNobody, kName, kList),
    TextField("gangNotice", kNobody, kNotice),
    NumberField("gangJoinLimit", kNobody, 0, kLevel),
    TextField("gangId", kNobody, kShort),
    EntriesField("gangNumberList", kDuskFighters, kList),
    TextField("gangCreatTime", kNobody, kShort),
    NumberField("copyLV", kAnyone, 0, kLevel).Rises(1).When(kOpens),
    NumberField("mIndex", kAnyone, -kPower, 1).When(kFights | kFells | kCloses),
    TextField("next", kNobody, kShort),
    TextsField("numberOfWIN", kAnyone, kShort, kList).When(kFells | kCloses).Appends(),
    NumberField("resetcd", kNobody, 0, kLevel),
    NumberField("limitAttack", kNobody, 0, kLevel),
    NumberField("maxhp", kNobody, 0, kLevel),
    FlagField("sw", kNobody),
    FlagField("sw2", kNobody),
    FlagField("output", kAnyone),  // as the links say
    FlagField("open", kNobody),
    NumberField("reset", kAnyone, 0, 2).When(kOpens | kFells | kCloses),
    TextField("lw", kAnyone, kLog).When(kFells).Appends(),
    TextsField("timer", kAnyone, kShort, kList).When(kFells).Appends(),
};

bool Untouched(const WorldBoss& boss) {
  return boss.mIndex == 1 &&
         std::ranges::none_of(boss.gangNumberList, [](const GangGroup& f) { return f.cycleCount > 0; });
}

bool Closes(const WorldBoss& before, const WorldBoss& after) {
  return after.numberOfWIN.size() == before.numberOfWIN.size() + 1 &&
         after.numberOfWIN.back() == Cat(before.numberOfWIN.size(), "_", before.copyLV) && after.mIndex == 1 &&
         !after.output;
}

}  // namespace

std::span<const FieldRule> Allowance<WorldBoss>::Fields() { return kDuskFields; }

uint32_t Allowance<WorldBoss>::Moments(const WorldBoss& before, const WorldBoss& after,
                                       const DocumentWriterContext& writer) {
  uint32_t moments = 0;
  // The opening day clears every fighter's counts of the cycle, once the claim day closed it.
  if (before.reset == 1 && after.reset == 0 && MayBe(writer.now, {Weekday::Tuesday, Weekday::Saturday})) {
    moments |= kOpens;
  }
  if (before.reset == 0 && after.reset == 2 && Closes(before, after)) moments |= kFells;
  if (after.reset == 1 && MayBe(writer.now, {Weekday::Wednesday, Weekday::Sunday}) &&
      (before.numberOfWIN.size() == after.numberOfWIN.size() || Closes(before, after))) {
    moments |= kCloses;
  }
  const GangGroup* was = FindBy(before.gangNumberList, writer.own, &GangGroup::id);
  const GangGroup* now = FindBy(after.gangNumberList, writer.own, &GangGroup::id);
  // A fight stamps its time on the fighter's entry.
  if (now && now->cycleCount > 0 && (!was || was->aAttack != now->aAttack)) moments |= kFights;
  // The first fight on a boss untouched since its cycle began, which the opening may just have cleared, starts anew.
  if ((Untouched(before) || (moments & kOpens)) && (moments & kFights)) moments |= kStartsAnew;
  return moments;
}

Link Allowance<WorldBoss>::Links(const WorldBoss& before, const WorldBoss& after, const DocumentWriterContext& writer,
                                 uint32_t moments) {
  if (after.output != before.output) {
    const bool opens = after.output && (moments & kOpens);
    // Out of its opening days the boss is not out; a kill or a close takes it in.
    const bool takesIn =
        !after.output && ((moments & (kFells | kCloses)) || !MayBe(writer.now, {Weekday::Tuesday, Weekday::Saturday}));
    if (!opens && !takesIn) return kRefusedNotNow;
  }
  if ((moments & kOpens) && after.copyLV != before.copyLV + 1) return kRefusedOutOfBounds;
  if (after.mIndex != before.mIndex && !(moments & (kFells | kCloses))) {
    const GangGroup* was = FindBy(before.gangNumberList, writer.own, &GangGroup::id);
    const GangGroup* now = FindBy(after.gangNumberList, writer.own, &GangGroup::id);
    const float ownDamage = now ? now->cycleHit - (was && !(moments & kStartsAnew) ? was->cycleHit : 0) : 0;
    if (!ShareFollowsDamage(after.mIndex, before.mIndex, DuskHitPoints(before), SumOfCycleHits(after.gangNumberList),
                            ownDamage, 1)) {
      return kRefusedOutOfBounds;
    }
  }
  if (moments & kFells) {
    const GangGroup* now = FindBy(after.gangNumberList, writer.own, &GangGroup::id);
    const float hitPoints = DuskHitPoints(before);
    if (!now || !(SumOfCycleHits(after.gangNumberList) >= hitPoints * (1 - kShareSlack) ||
                  now->cycleHit >= hitPoints * before.mIndex * (1 - kShareSlack))) {
      return kRefusedOutOfBounds;
    }
    if (!after.lw.ends_with(Cat(writer.own, "-", ChinaNow(writer.now).Month(), "m", ChinaNow(writer.now).Day(), "-")) &&
        !after.lw.ends_with(Cat(writer.own, "-", (ChinaNow(writer.now) + kClockSlack).Month(), "m",
                                (ChinaNow(writer.now) + kClockSlack).Day(), "-"))) {
      return kRefusedOthersEntry;
    }
  }
  return std::nullopt;
}

// ---- The city boss.

namespace {

// Below kHighestDocumentSum, which a double cannot hold exactly, and far above any sum that fights reach.
constexpr double kSum = 1e18;
// A fight is thirty blows, each within an int.
constexpr double kMostAFight = 30.0 * kLargestInt;

constexpr FieldRule kCityFighterFields[] = {
    NumberField("server", kOwner, 0, kLevel),
    TextField("nick", kOwner, kName),
    NumberField("id", kNobody, 0, kLargestInt),
    NumberField("lv", kOwner, 0, kLevel),
    TextField("art", kOwner, kShort),
    TextField("aAttack", kOwner, kLog).Appends(),
    NumberField("hit", kOwner, 0, kSum).Rises(kMostAFight),
    NumberField("cNum", kOwner, 0, kSum).Rises(kMostAFight),
    NumberField("cANum", kOwner, 0, kSum).Rises(kMostAFight),
};
constexpr ListRule kCityFighters{.key = "id", .adds = kOwner, .fields = kCityFighterFields};

constexpr FieldRule kCityFields[] = {
    EntriesField("numberlist", kCityFighters, kList),
    NumberField("lv", kNobody, 0, kLevel),
    NumberField("cHp", kAnyone, -kPower, 2).When(kFights),
    TextsField("winNum", kNobody, kName, kList),
    NumberField("maxHp", kNobody, 0, kLevel),
    FlagField("error", kNobody),
    NumbersField("timer", kAnyone, 0, kLevel, kList).When(kFells).Appends(),
};

float SumOfHits(const CityWolrdBoss& boss) {
  float sum = 0;
  for (const CityGroup& fighter : boss.numberlist) sum += static_cast<float>(fighter.hit);
  return sum;
}

}  // namespace

std::span<const FieldRule> Allowance<CityWolrdBoss>::Fields() { return kCityFields; }

uint32_t Allowance<CityWolrdBoss>::Moments(const CityWolrdBoss& before, const CityWolrdBoss& after,
                                           const DocumentWriterContext& writer) {
  const int own = ParseInt(writer.own).value_or(-1);
  const auto id = [](const CityGroup& entry) { return entry.id; };
  const CityGroup* was = FindBy(before.numberlist, own, id);
  const CityGroup* now = FindBy(after.numberlist, own, id);
  uint32_t moments = 0;
  if (now && now->hit > (was ? was->hit : 0)) moments |= kFights;
  if ((moments & kFights) && after.cHp == 2 && after.timer.size() == before.timer.size() + 1) moments |= kFells;
  return moments;
}

Link Allowance<CityWolrdBoss>::Links(const CityWolrdBoss& before, const CityWolrdBoss& after,
                                     const DocumentWriterContext& writer, uint32_t moments) {
  if (after.cHp == before.cHp) return std::nullopt;
  const int own = ParseInt(writer.own).value_or(-1);
  const auto id = [](const CityGroup& entry) { return entry.id; };
  const CityGroup* was = FindBy(before.numberlist, own, id);
  const CityGroup* now = FindBy(after.numberlist, own, id);
  const float hitPoints = static_cast<float>(after.maxHp) * kCityHitPointsUnit;
  const int64_t ownSum = now ? now->hit - (was ? was->hit : 0) : 0;
  const float ownDamage = static_cast<float>(ownSum) * kCityDamageToHitPoints;
  if (after.cHp == 2) {
    // A kill is the writer's own fight, which dealt all that the boss had left when he met it; a fight whose blows
    // each filled an int dealt more than its sum says.
    const bool dealtAll =
        static_cast<float>(ownSum) * kCityDamageUnit >= hitPoints * std::min(before.cHp, 2.0f) * (1 - kShareSlack);
    if (!(moments & kFells) || !(dealtAll || static_cast<double>(ownSum) >= kMostAFight * (1 - kShareSlack))) {
      return kRefusedOutOfBounds;
    }
    return std::nullopt;
  }
  if (!ShareFollowsDamage(after.cHp, before.cHp == 2 ? 1 : before.cHp, hitPoints,
                          SumOfHits(after) * kCityDamageToHitPoints, ownDamage, 2)) {
    return kRefusedOutOfBounds;
  }
  return std::nullopt;
}

// ---- The deify list.

namespace {

constexpr FieldRule kDeifyFields[] = {
    NumberField("server", kOwner, 0, kLevel),   TextField("nick", kOwner, kName),
    NumberField("id", kNobody, 0, kLargestInt), NumberField("lv", kOwner, 0, kLevel),
    NumberField("ce", kOwner, 0, kPower),       FlagField("ios", kOwner),
};
constexpr ListRule kDeified{.key = "id", .adds = kOwner, .fields = kDeifyFields};
constexpr FieldRule kDeifyBaseFields[] = {
    EntriesField("numberlist", kDeified, kDeifyList),
};

}  // namespace

std::span<const FieldRule> Allowance<DeifyBase>::Fields() { return kDeifyBaseFields; }
uint32_t Allowance<DeifyBase>::Moments(const DeifyBase&, const DeifyBase&, const DocumentWriterContext&) { return 0; }
Link Allowance<DeifyBase>::Links(const DeifyBase&, const DeifyBase&, const DocumentWriterContext&, uint32_t) {
  return std::nullopt;
}

// ---- The team boss: every captain's room, in which any member fights once.

namespace {

constexpr FieldRule kCaptainFields[] = {
    TextField("id", kNobody, kShort),
    TextField("masterNick", kOwner, kName),
    NumberField("ce", kOwner, 0, kPower),
    NumberField("area", kOwner, 0, kLevel),
};
constexpr FieldRule kHitFields[] = {
    TextField("id", kNobody, kShort),
    TextField("di", kOwner, kShort),
    NumberField("hit", kOwner, 0, kPower).Rises(),
    TextField("nick", kOwner, kName),
};
constexpr ListRule kHits{.key = "id", .adds = kOwner, .fields = kHitFields};
constexpr FieldRule kRoomFields[] = {
    TextField("nickname", kOwner, kName),
    NumberField("mIndex", kAnyone, -kPower, 1).Falls().When(kFights),
    NumberField("id", kOwner, 0, kTeamBossDifficultyCount - 1),
    TextField("title", kOwner, kName),
    NumberField("maxPeople", kOwner, 0, kLevel),
    NumberField("minPeople", kOwner, 0, kLevel),
    TextField("kill", kAnyone, kName).When(kFights),
    EntriesField("lsp", kHits, kList),
    NestedField("captain", kOwner, kCaptainFields),
    FlagField("error", kNobody),
    TextField("cTime", kOwner, kShort),
};
// A captain places and replaces his own room; a room that is gone may be dropped by any writer, which the links see.
constexpr ListRule kRooms{
    .key = "captain.id", .adds = kOwner, .removes = kAnyone, .renews = "cTime", .fields = kRoomFields};
constexpr FieldRule kTeamBossFields[] = {
    EntriesField("boss", kRooms, kList),
};

bool RoomGone(const BOSSItem& room, int64_t now) {
  const auto created = DateTime::Parse(room.cTime);
  if (!created) return false;
  return (ChinaNow(now) + kClockSlack - *created).seconds >= int64_t{kRoomGoneHours} * 3600;
}

const PlayerHit* HitOf(const BOSSItem& room, const std::string& id) { return FindBy(room.lsp, id, &PlayerHit::id); }

}  // namespace

std::span<const FieldRule> Allowance<TeamBoss>::Fields() { return kTeamBossFields; }

uint32_t Allowance<TeamBoss>::Moments(const TeamBoss& before, const TeamBoss& after,
                                      const DocumentWriterContext& writer) {
  // A fight adds the writer's one hit to a room.
  const auto captain = [](const BOSSItem& room) { return room.captain.id; };
  for (const BOSSItem& room : after.boss) {
    const BOSSItem* was = FindBy(before.boss, room.captain.id, captain);
    if (was && !HitOf(*was, writer.own) && HitOf(room, writer.own)) return kFights;
  }
  return 0;
}

Link Allowance<TeamBoss>::Links(const TeamBoss& before, const TeamBoss& after, const DocumentWriterContext& writer,
                                uint32_t) {
  const auto captain = [](const BOSSItem& room) { return room.captain.id; };
  for (const BOSSItem& was : before.boss) {
    if (!FindBy(after.boss, was.captain.id, captain) && was.captain.id != writer.own && !RoomGone(was, writer.now)) {
      return kRefusedOthersEntry;
    }
  }
  for (const BOSSItem& now : after.boss) {
    const BOSSItem* found = FindBy(before.boss, now.captain.id, captain);
    // A room that its captain places anew starts whole and empty.
    const bool fresh = !found || (now.captain.id == writer.own && found->cTime != now.cTime);
    const BOSSItem was = fresh ? BOSSItem{.id = now.id, .kill = ""} : *found;
    if (now.mIndex == was.mIndex && now.kill == was.kill) continue;
    const PlayerHit* hit = HitOf(now, writer.own);
    if (HitOf(was, writer.own) || !hit) return kRefusedOthersEntry;
    // The room takes off every hit that it counted before, as well as the new one.
    const float hitPoints = kTeamBossHitPoints[std::clamp(was.id, 0, kTeamBossDifficultyCount - 1)];
    float earlier = 0;
    for (const PlayerHit& each : was.lsp) earlier += each.hit;
    const float expected = (hitPoints * was.mIndex - hit->hit - earlier) / hitPoints;
    if (now.mIndex < expected - kShareSlack) return kRefusedOutOfBounds;
    if (now.kill != was.kill && (!was.kill.empty() || !now.kill.starts_with(writer.own + "+"))) {
      return kRefusedOthersEntry;
    }
  }
  return std::nullopt;
}

// ---- The lobby.

namespace {

constexpr FieldRule kPersonFields[] = {
    TextField("teamID", kOwner, kShort),     NumberField("lv", kOwner, 0, kLevel),
    TextField("id", kNobody, kShort),        TextField("nick", kOwner, kName),
    NumberField("level", kOwner, 0, kLevel), NumberField("ce", kOwner, 0, kPower),
    NumberField("area", kOwner, 0, kLevel),
};
// Everyone joins or leaves a team by himself.
constexpr ListRule kPersons{.key = "id", .adds = kOwner, .removes = kOwner, .fields = kPersonFields};
constexpr FieldRule kTeamFields[] = {
    TextField("id", kNobody, kShort),        EntriesField("numberList", kPersons, kList),
    NumberField("level", kOwner, 0, kLevel), NumberField("teamCE", kOwner, 0, kPower),
    TextField("leader", kNobody, kShort),    TextField("leaderNick", kOwner, kName),
};
// A leader alone creates his team and disbands it.
constexpr ListRule kTeams{.key = "id", .owner = "leader", .adds = kOwner, .removes = kOwner, .fields = kTeamFields};
constexpr FieldRule kLobbyFields[] = {
    NumberField("copyIndex", kAnyone, -1, kLevel).Rises(1).When(kCreates),
    FlagField("error", kNobody),
    FlagField("Eexit", kNobody),
    FlagField("Etransfer", kNobody),
    EntriesField("teamList", kTeams, kList),
};

}  // namespace

std::span<const FieldRule> Allowance<TeamALL>::Fields() { return kLobbyFields; }

uint32_t Allowance<TeamALL>::Moments(const TeamALL& before, const TeamALL& after, const DocumentWriterContext&) {
  const bool created = std::ranges::any_of(
      after.teamList, [&before](const TeamCopy& team) { return !FindBy(before.teamList, team.id, &TeamCopy::id); });
  return created ? uint32_t{kCreates} : 0;
}

Link Allowance<TeamALL>::Links(const TeamALL& before, const TeamALL& after, const DocumentWriterContext& writer,
                               uint32_t moments) {
  // Each team takes the next id of the list, with its leader alone in it.
  if ((moments & kCreates) && after.copyIndex != before.copyIndex + 1) return kRefusedOutOfBounds;
  for (const TeamCopy& team : after.teamList) {
    if (FindBy(before.teamList, team.id, &TeamCopy::id)) continue;
    if (team.numberList.size() != 1 || team.numberList.front().id != writer.own) return kRefusedOthersEntry;
  }
  return std::nullopt;
}

// ---- The free-for-all.

namespace {

constexpr FieldRule kEntrantFields[] = {
    TextField("id", kNobody, kShort),       NumberField("level", kOwner, 0, kLevel),
    NumberField("area", kOwner, 0, kLevel), NumberField("ce", kOwner, 0, kPower),
    TextField("nick", kOwner, kName),       NumberField("score", kNobody, 0, kLevel),
    TextField("gang", kOwner, kShort),
};
// A sign-up adds the writer; the week's battle empties every faction.
constexpr ListRule kEntrants{.key = "id", .adds = kOwner, .removedWhen = kBattles, .fields = kEntrantFields};
// The battle's result, which the battle writes whole.
constexpr ListRule kPlaced{.key = "id", .adds = kNobody, .removedWhen = kBattles, .fields = kEntrantFields};
constexpr FieldRule kFactionFields[] = {
    EntriesField("numberlist", kEntrants, kList),
    TextField("sortType", kNobody, kShort),
};
constexpr FieldRule kMeleeFields[] = {
    EntriesField("first", kPlaced, kList).When(kBattles),
    EntriesField("second", kPlaced, kList).When(kBattles),
    EntriesField("third", kPlaced, kList).When(kBattles),
    NestedField("zha", kAnyone, kFactionFields),
    NestedField("yun", kAnyone, kFactionFields),
    NestedField("tang", kAnyone, kFactionFields),
    FlagField("error", kNobody),
    NumberField("num", kAnyone, -1, kLevel).Rises(1).When(kBattles),
    TextsField("FirstStr", kAnyone, kName, kList).When(kBattles).Appends(),
    TextsField("SecondStr", kAnyone, kName, kList).When(kBattles).Appends(),
    TextsField("ThirdStr", kAnyone, kName, kList).When(kBattles).Appends(),
    FlagField("alreadyReset", kAnyone).When(kBattles | kSignsUp),
    NumberField("round", kAnyone, 0, kLevel).When(kBattles),
    TextField("pk", kAnyone, kFightLog).When(kBattles),
};

bool SignedUp(const ZhaTianBang& document, const std::string& id) {
  return std::ranges::any_of(std::array{&document.zha, &document.yun, &document.tang}, [&id](const SanGuo* faction) {
    return FindBy(faction->numberlist, id, &SanGuoPerson::id) != nullptr;
  });
}

}  // namespace

std::span<const FieldRule> Allowance<ZhaTianBang>::Fields() { return kMeleeFields; }

uint32_t Allowance<ZhaTianBang>::Moments(const ZhaTianBang& before, const ZhaTianBang& after,
                                         const DocumentWriterContext& writer) {
  uint32_t moments = 0;
  // On match day the first reader computes the battle and empties the factions.
  if (!before.alreadyReset && after.alreadyReset && MayBe(writer.now, {Weekday::Saturday})) moments |= kBattles;
  // A sign-up, on any other day, opens the next week.
  const bool matchDay = ChinaNow(writer.now).DayOfWeek() == Weekday::Saturday &&
                        (ChinaNow(writer.now) + kClockSlack).DayOfWeek() == Weekday::Saturday;
  if (!SignedUp(before, writer.own) && SignedUp(after, writer.own) && !matchDay) moments |= kSignsUp;
  return moments;
}

Link Allowance<ZhaTianBang>::Links(const ZhaTianBang& before, const ZhaTianBang& after, const DocumentWriterContext&,
                                   uint32_t moments) {
  if (after.alreadyReset != before.alreadyReset) {
    if (after.alreadyReset ? !(moments & kBattles) : !(moments & kSignsUp)) return kRefusedNotNow;
  }
  return std::nullopt;
}

// ---- The broadcast.

namespace {

constexpr FieldRule kBroadcastFields[] = {
    TextField("prefix", kNobody, kName),
    TextField("suffix", kNobody, kName),
    FlagField("error", kNobody),
    TextField("effectiveTime", kAnyone, kShort),  // as the links say
    TextsField("numberlist", kNobody, kName, kList),
    TextField("radioID", kAnyone, kShort),
};

}  // namespace

std::span<const FieldRule> Allowance<SuoNaType>::Fields() { return kBroadcastFields; }
uint32_t Allowance<SuoNaType>::Moments(const SuoNaType&, const SuoNaType&, const DocumentWriterContext&) { return 0; }

Link Allowance<SuoNaType>::Links(const SuoNaType& before, const SuoNaType& after, const DocumentWriterContext& writer,
                                 uint32_t) {
  if (before.radioID == after.radioID && before.effectiveTime == after.effectiveTime) return std::nullopt;
  // A listed patron's game announces its own player.
  const bool listed = std::ranges::any_of(after.numberlist, [&writer](const std::string& entry) {
    const auto parts = Split(entry, "-");
    return parts.size() >= 3 && parts[2] == writer.own;
  });
  if (!listed || after.radioID != writer.own) return kRefusedOperatorsField;
  return std::nullopt;
}

}  // namespace biluo
