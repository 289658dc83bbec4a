/*
 * Runs a weekly contest between three factions, from sign-up to payout, on a document that the
 * caller passes in. Sign-ups fill the faction lists; Battle copies these, fights them out by power
 * alone and records ranked lists, histories and a log, from which the texts, claims and stakes are
 * then worked out. ComputeBattle has to come before CloseWeek, which empties the lists it fights
 * with. The Check functions change nothing, and the actions do not repeat their tests, so an
 * action belongs after its check on the same copy. A stake stays in the player's record from
 * PlaceStake until SettleClaim clears it.
 */
#include "game/teams/free_for_all.h"

#include <algorithm>
#include <numeric>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/member_tier.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/progression/nobility_bonus.h"
#include "game/world/document_checks.h"

namespace biluo {
namespace {

constexpr std::array<std::string_view, 3> kDuplicateColours = {"<color=red>", "<color=#ee0099>", "<color=green>"};
// A win gives 2 points and a loser leaves at once, so a fighter who starts at 0 has 18 after nine
// wins and fights on; the tenth win makes 20 and retires him.
constexpr int kRetiringScore = 18;  // a winner above it retires
// Ten wins from a score of 0. Losing after nine wins gives 18 + 1 = 19, so no loser reaches it.
constexpr int kMvpScore = 20;
constexpr size_t kMvpsShown = 3;
constexpr size_t kRankedShown = 100;
// Serves both as the threshold and as the offset added above it, which keeps every squeezed power
// above the unsqueezed ones.
constexpr float kSqueezedPower = 5e20f;
constexpr int kWorshipDragons = 20;
constexpr float kWorshipCoins = 500;
constexpr char kDragon[] = "龙纹黑金";
// The tags that a battle writes into its log.
constexpr std::array<std::string_view, 4> kBattleTags = {"<color=green>", "<color=purple>", "<color=red>", "</color>"};

// Factions are numbered from 1 and the table from 0, so the number must be 1 to 3.
std::string Name(int faction) { return std::string(kFactions[faction - 1]); }

std::optional<Refusal> Said(std::string text) { return Refusal{.text = std::move(text), .rolls = true}; }

bool Lists(const std::vector<SanGuoPerson>& members, const std::string& roleId) {
  return std::ranges::any_of(members, [&roleId](const SanGuoPerson& member) { return member.id == roleId; });
}

// Sorts a copy, so the document keeps its sign-up order. Stable sorting leaves equal members in
// that order, and a sortType that is none of the four leaves the whole list in it; the same
// document therefore always gives the same battle.
std::vector<SanGuoPerson> Ordered(const SanGuo& faction) {
  std::vector<SanGuoPerson> members = faction.numberlist;
  const std::string& sort = faction.sortType;
  if (sort == "ce_up") std::ranges::stable_sort(members, std::less{}, &SanGuoPerson::ce);
  if (sort == "ce_down") std::ranges::stable_sort(members, std::greater{}, &SanGuoPerson::ce);
  if (sort == "level_up") std::ranges::stable_sort(members, std::less{}, &SanGuoPerson::level);
  if (sort == "level_down") std::ranges::stable_sort(members, std::greater{}, &SanGuoPerson::level);
  return members;
}

// An empty faction sums to 0, so AssignFaction prefers it to factions with positive power.
float PowerSum(const SanGuo& faction) {
  float sum = 0;
  for (const SanGuoPerson& member : faction.numberlist) sum += member.ce;
  return sum;
}

// The nickname of the strongest member, the earliest among equals.
std::string Leader(const SanGuo& faction) {
  const SanGuoPerson* leader = nullptr;
  for (const SanGuoPerson& member : faction.numberlist) {
    if (!leader || member.ce > leader->ce) leader = &member;
  }
  return leader ? Literal(leader->nick) : "";
}

// Takes the first three in list order, which in a recorded list is the fighting order. With no
// such member the heading still appears, with nothing after it.
std::string Mvps(const std::vector<SanGuoPerson>& members, const std::string& name) {
  std::vector<std::string> nicks;
  for (const SanGuoPerson& member : members) {
    if (member.score == kMvpScore && nicks.size() < kMvpsShown) nicks.push_back(Literal(member.nick));
  }
  return Cat("\n", name, "MVP：", Join(nicks, "、"));
}

std::string Last(const std::vector<std::string>& names) { return names.empty() ? "" : names.back(); }

// One battle, fought in fighting order from each faction's current member.
class Battle {
 public:
  // Scores are counted on these copies; the entries in the document's faction lists keep the
  // scores they came with.
  explicit Battle(const ZhaTianBang& document) {
    for (int faction = 1; faction <= 3; ++faction) lists_[faction - 1] = Ordered(Faction(document, faction));
  }

  // Needs at least one member in some faction. With all three out there would be no winner, and
  // Record would look up faction 0; ComputeBattle guards against that.
  void Fight(ZhaTianBang& document) {
    // A faction without members is out before the first fight.
    for (int faction = 1; faction <= 3; ++faction) {
      if (Out(faction)) Leave(faction);
    }
    // One empty faction leaves a plain two-sided fight, and none empty starts the three-way one.
    // With two empty nobody fights, and the remaining faction wins below.
    if (out_.size() == 1) {
      FinalStage();
    } else if (out_.empty()) {
      ThreeWayStage();
    }
    // The numbers 1, 2 and 3 add up to 6, so taking away the two that are out leaves the winner:
    // with 1 and 3 out, 6 - 1 - 3 = 2. After FinalStage this gives the winner already set there.
    if (out_.size() == 2) winner_ = 6 - out_[0] - out_[1];
    Record(document);
  }

 private:
  bool Out(int faction) const { return positions_[faction - 1] >= lists_[faction - 1].size(); }
  // Valid only while the faction is not out, as the position is then still inside the list.
  SanGuoPerson& Current(int faction) { return lists_[faction - 1][positions_[faction - 1]]; }
  void Advance(int faction) { ++positions_[faction - 1]; }
  // Must run once per faction: the size of out_ ends the stages, and its order decides third and
  // second place in Record.
  void Leave(int faction) {
    out_.push_back(faction);
    log_ += Cat("<color=green>", Name(faction), "已经无力再战，退出了赛场</color>\n");
  }

  // The winner's and loser's faction numbers; true when the first fighter won.
  bool Duel(int first, int second, bool logRetiring) {
    SanGuoPerson& a = Current(first);
    SanGuoPerson& b = Current(second);
    // Only strictly greater power wins for the first fighter, so equal power goes to the second.
    const bool firstWins = a.ce > b.ce;
    SanGuoPerson& winner = firstWins ? a : b;
    SanGuoPerson& loser = firstWins ? b : a;
    winner.score += 2;
    loser.score += 1;
    ++fights_;
    log_ += Cat("第", fights_, "回合：", Literal(winner.nick), "战胜了", Literal(loser.nick), "\n");
    // The loser always makes way for his faction's next member, and a retiring winner does so too.
    // One duel can therefore use up the last members of both factions, which the stages have to
    // allow for.
    if (winner.score > kRetiringScore) {
      // The final stage passes false: its winners retire by the same rule, only without a line in
      // the log.
      if (logRetiring) {
        log_ += winner.score == kMvpScore ? Cat("<color=purple>【", Literal(winner.gang), "】</color><color=red>",
                                                Literal(winner.nick), "连胜10场，已经无力再战</color>\n")
                                          : Cat(Literal(winner.nick), "已经连胜10场\n");
      }
      Advance(firstWins ? first : second);
    }
    Advance(firstWins ? second : first);
    return firstWins;
  }

  // The winner stays and the loser's faction sits out while the idle one steps in, taking the role
  // that the loser had. If 1 beats 2, then 1 meets 3; if 3 wins that, 2 attacks 3. A retired
  // winner's faction stays in with its next member.
  void ThreeWayStage() {
    int attacker = 1, defender = 2;
    while (true) {
      const bool attackerWins = Duel(attacker, defender, true);
      const int idle = 6 - attacker - defender;
      if (attackerWins) {
        defender = idle;
      } else {
        attacker = idle;
      }
      // The stage ends in the pass in which a faction runs out, so none is entered in out_ twice.
      // When two run out together the lower number is entered first and so takes third place.
      for (int faction = 1; faction <= 3; ++faction) {
        if (Out(faction)) Leave(faction);
      }
      if (out_.size() == 1) return FinalStage();
      if (out_.size() > 1) return;  // two at once: the one left wins
    }
  }

  // Expects exactly one faction in out_. The other two are named in rising order: with 2 out, a is
  // 1 and b is 6 - 1 - 2 = 3. The same two factions then meet until one has no members left.
  void FinalStage() {
    const int a = out_[0] == 1 ? 2 : 1;
    const int b = 6 - a - out_[0];
    while (true) {
      Duel(a, b, false);
      // Side a is tested first, so when a single duel empties both sides, b is the winner. The
      // faction is entered in out_ without Leave, so no line about its leaving is logged.
      if (Out(a)) {
        winner_ = b;
        out_.push_back(a);
        return;
      }
      if (Out(b)) {
        winner_ = a;
        out_.push_back(b);
        return;
      }
    }
  }

  // Expects two factions in out_ and winner_ set. Each history grows by one name per battle, while
  // the ranked lists and the log replace those of the battle before.
  void Record(ZhaTianBang& document) {
    const int third = out_[0], second = out_[1];
    document.ThirdStr.push_back(Name(third));
    // The lists are stored whole, in fighting order and with the scores of this battle, including
    // members who never got to fight.
    document.third = lists_[third - 1];
    log_ += Cat("比赛结束，", Name(winner_), "成为了本次帮派大乱斗的霸主");
    document.FirstStr.push_back(Name(winner_));
    document.first = lists_[winner_ - 1];
    document.SecondStr.push_back(Name(second));
    document.second = lists_[second - 1];
    document.pk = log_;
    // The number is part of RewardKey, so raising it opens a new claim even when the same faction
    // wins again.
    ++document.num;
    document.round = fights_ + 1;
  }

  std::array<std::vector<SanGuoPerson>, 3> lists_;
  // Index of each faction's current fighter. Members before it have lost or retired; an index
  // equal to the list's size means that the faction is out.
  std::array<size_t, 3> positions_{};
  std::vector<int> out_;  // in the order they went out
  int winner_ = 0;
  int fights_ = 0;
  std::string log_;
};

}  // namespace

SanGuo& Faction(ZhaTianBang& document, int number) {
  return number == 1 ? document.zha : number == 2 ? document.yun : document.tang;
}
// The cast is harmless because the other overload only picks a reference, and the result is const
// again here.
const SanGuo& Faction(const ZhaTianBang& document, int number) {
  return Faction(const_cast<ZhaTianBang&>(document), number);
}

bool IsMatchDay(DateTime now) { return now.DayOfWeek() == Weekday::Saturday; }

std::optional<int> FactionOf(const ZhaTianBang& document, const std::string& roleId) {
  for (int faction = 1; faction <= 3; ++faction) {
    if (Lists(Faction(document, faction).numberlist, roleId)) return faction;
  }
  return std::nullopt;
}

// Looks at the lists as they stand, without the newcomer's own power.
int AssignFaction(const ZhaTianBang& document) {
  size_t members = 0;
  for (int faction = 1; faction <= 3; ++faction) members += Faction(document, faction).numberlist.size();
  if (members > 2) {
    const std::array sums = {PowerSum(document.zha), PowerSum(document.yun), PowerSum(document.tang)};
    const float least = std::ranges::min(sums);
    for (int faction = 1; faction <= 3; ++faction) {
      // The least sum is a copy of one of the three, so comparing floats for equality finds it.
      // Among equal sums the lowest number wins: 5, 3 and 3 give faction 2.
      if (sums[faction - 1] == least) return faction;
    }
  }
  return RandomInt(1, 3);
}

// The division for a test build comes first, so the threshold applies to the reduced power.
float StoredPower(float power, bool testBuild) {
  if (testBuild) power /= 100;
  // Large powers keep their order but lie much closer together: 1e21 becomes 1e18 + 5e20 =
  // 5.01e20.
  return power > kSqueezedPower ? power / 1000 + kSqueezedPower : power;
}

// The weekday and the maintenance flag are tested before the lists, so on a match day even a
// member already signed up gets the Saturday tip.
std::optional<Refusal> CheckSignUp(const ZhaTianBang& document, DateTime now, const std::string& roleId) {
  if (IsMatchDay(now)) return Said(kSaturdayTip);
  if (document.error) return Said("系统正在维护中，请关注群内公告或者游戏公告12");
  if (const auto faction = FactionOf(document, roleId)) {
    return Said(Cat("无需重复报名\n你当前所在帮派为：", kDuplicateColours[*faction - 1], Name(*faction),
                    "</color>\n领取奖励后可重新加入"));
  }
  return std::nullopt;
}

// Does not look for an earlier entry itself; without CheckSignUp on the same copy a role could be
// listed twice.
void SignUp(ZhaTianBang& document) {
  const Player& player = CurrentPlayer();
  document.alreadyReset = false;
  const int faction = AssignFaction(document);
  // The score has to start at 0, because retiring and the MVP mark both count ten wins as 20
  // points.
  Faction(document, faction)
      .numberlist.push_back({.id = Cat(LoginRole::instance->pdd.roleId),
                             .level = ToInt(player.level),
                             .area = LoginRole::instance->pdd.areaId,
                             .ce = StoredPower(player.ce2, GameConfig::isTestBuild()),
                             .nick = player.nickName,
                             .score = 0,
                             .gang = Name(faction)});
}

bool HasEntrants(const ZhaTianBang& document) {
  return !document.zha.numberlist.empty() || !document.yun.numberlist.empty() || !document.tang.numberlist.empty();
}

// Without entrants the document stays as it is, the last results included. A second run on the
// same copy would add another battle to the histories, unless CloseWeek has emptied the factions
// in between.
void ComputeBattle(ZhaTianBang& document) {
  if (!HasEntrants(document)) return;
  Battle(document).Fight(document);
}

// The ranked lists are copies of their own, so clearing the factions does not touch the results.
// The next SignUp takes the mark back.
void CloseWeek(ZhaTianBang& document) {
  document.alreadyReset = true;
  for (int faction = 1; faction <= 3; ++faction) Faction(document, faction).numberlist.clear();
}

// Reads the history at the battle number where that is a valid index, otherwise takes its last
// entry; an empty history gives an empty name.
std::string LatestWinner(const ZhaTianBang& document) {
  if (document.num >= 0 && document.num < static_cast<int>(document.FirstStr.size())) {
    return document.FirstStr[document.num];
  }
  return Last(document.FirstStr);
}

// Names one battle by number and winner: num 4 and 唐门 give "第5届唐门". Claims are matched against
// this text, so changing its form would make claimed rewards look unclaimed.
std::string RewardKey(const ZhaTianBang& document) { return Cat("第", document.num + 1, "届", LatestWinner(document)); }

std::optional<int> RankOf(const ZhaTianBang& document, const std::string& roleId) {
  if (Lists(document.first, roleId)) return 1;
  if (Lists(document.second, roleId)) return 2;
  if (Lists(document.third, roleId)) return 3;
  return std::nullopt;
}

// Searches in the same order as RankOf, so both speak of the same entry. The pointer leads into
// the document and lasts only as long as that list is unchanged.
const SanGuoPerson* RankedEntry(const ZhaTianBang& document, const std::string& roleId) {
  for (const auto* list : {&document.first, &document.second, &document.third}) {
    const auto found = std::ranges::find(*list, roleId, &SanGuoPerson::id);
    if (found != list->end()) return &*found;
  }
  return nullptr;
}

std::string EntrantsText(const ZhaTianBang& document) {
  size_t entrants = 0;
  for (int faction = 1; faction <= 3; ++faction) entrants += Faction(document, faction).numberlist.size();
  const auto line = [](const SanGuo& faction, std::string_view head) {
    return Cat(head, "<color=red>", Leader(faction), "</color>带领", faction.numberlist.size(), "人 共",
               ConvertNum2(PowerSum(faction)), "战力");
  };
  return Cat("已报名人数：", entrants, "人\n", line(document.zha, "炸天帮帮主"), "\n", line(document.yun, "云岚宗宗主"),
             "\n", line(document.tang, "唐门门主"));
}

std::string ResultText(const ZhaTianBang& document) {
  const auto last = [](const std::vector<std::string>& names) { return Literal(Last(names)); };
  return Cat("\n\n本次战斗共持续", document.round, "回合，最终由", last(document.FirstStr), "成为了帮派霸主",
             Mvps(document.first, last(document.FirstStr)), Mvps(document.second, last(document.SecondStr)),
             Mvps(document.third, last(document.ThirdStr)));
}

std::string ListText(const ZhaTianBang& document, bool matchDay, const std::string& roleId) {
  std::vector<SanGuoPerson> listed;
  if (matchDay) {
    for (const auto* list : {&document.first, &document.second, &document.third}) {
      listed.insert(listed.end(), list->begin(), list->end());
    }
    // Equal scores keep the order in which the lists were joined: the winning faction first, then
    // the second and the third.
    std::ranges::stable_sort(listed, std::greater{}, &SanGuoPerson::score);
    // Cut only after sorting, so the best hundred remain. The sign-up list is not cut.
    if (listed.size() > kRankedShown) listed.resize(kRankedShown);
  } else {
    for (int faction = 1; faction <= 3; ++faction) {
      const auto& members = Faction(document, faction).numberlist;
      listed.insert(listed.end(), members.begin(), members.end());
    }
    std::ranges::stable_sort(listed, std::greater{}, &SanGuoPerson::ce);
  }
  const auto body = [](const SanGuoPerson& member, size_t place) {
    return Cat("第", place, "名 <color=red>", member.area, "区</color>Lv.", member.level, "<color=purple> ",
               Literal(member.nick), "</color>:", member.score, "分<color=red>", ConvertNum3_ALL(member.ce), "</color>",
               Literal(member.gang));
  };
  std::string lines, own;
  for (size_t place = 1; place <= listed.size(); ++place) {
    const SanGuoPerson& member = listed[place - 1];
    if (member.id == roleId) {
      own = Cat("\n<color=red>", body(member, place), "</color>");
      lines += own;
    } else {
      lines += Cat("\n", body(member, place));
    }
  }
  const std::string header = matchDay ? "<color=blue><size=45>本次帮派大乱斗比赛结果</size></color>"
                                      : "<color=blue><size=45>本次帮派大乱斗参赛名单</size></color>";
  // The player's line is found while the shown entries are written, so someone placed 101st on a
  // match day gets this text as well.
  if (own.empty()) own = "\n<color=red>你本次没有参赛或者排名在百名之外</color>";
  return Cat(header, own, "\n---", lines);
}

std::string BattleLogText(const ZhaTianBang& document, const std::string& nickName) {
  // Any game may write the log: only the tags that a battle writes take effect, and the rest, the names of other
  // players among it, is shown as it stands. The player's own name is marked where it stands as text.
  const std::string own = Literal(nickName);
  const auto literal = [&own](std::string_view piece) {
    const std::string text = Literal(piece);
    // An empty name has nothing to mark, so the text is returned before Replace is asked to search
    // for it.
    return own.empty() ? text : Replace(text, own, Cat("<color=orange>我的回合</color>", own));
  };
  const std::string_view log = document.pk;
  std::string shown;
  size_t start = 0;
  for (size_t open = log.find('<'); open != log.npos; open = log.find('<', open + 1)) {
    const auto tag =
        std::ranges::find_if(kBattleTags, [&](std::string_view each) { return log.substr(open).starts_with(each); });
    // Any other "<" stays in the pending piece, since start does not move, and is later written as
    // text with it.
    if (tag == kBattleTags.end()) continue;
    shown += literal(log.substr(start, open - start));
    shown += *tag;
    start = open + tag->size();
    // The loop searches from open + 1, so this makes it go on right behind the tag and find one
    // that follows directly. In "A<color=red>B</color>" the first tag begins at 1 and is 11 long:
    // start becomes 12, open 11, and the next search starts at the B.
    open = start - 1;
  }
  return shown + literal(log.substr(start));
}

std::optional<Refusal> CheckWorship(const ZhaTianBang& document, const BasePlayer& player, DateTime now) {
  if (IsMatchDay(now)) return Said(kSaturdayTip);
  if (player.xo.mobai) return Said("每周只能膜拜一次\n根据签到天数计算，签到天数为7的倍数时重置");
  if (document.FirstStr.empty()) return Said("没有可领取的奖励\n当前没有霸主产生");
  return std::nullopt;
}

// The history is tested before the key is built, so a key is compared only once there has been a
// battle.
std::optional<Refusal> CheckClaim(const ZhaTianBang& document, const BasePlayer& player, DateTime now,
                                  const std::string& roleId) {
  if (IsMatchDay(now)) return Said(kSaturdayTip);
  if (document.FirstStr.empty()) return Said("没有可领取的奖励\n比赛还没开始");
  if (Has(player.xo.sgReward, RewardKey(document))) return Said("已经领取过奖励");
  if (!RankOf(document, roleId)) return Said("你没有参与上次的比赛");
  return std::nullopt;
}

std::optional<Refusal> CheckStake(const ZhaTianBang& document, const BasePlayer& player, DateTime now,
                                  const std::string& roleId, int amount) {
  // A non-zero amount is what marks a stake as placed, so there is one at a time until SettleClaim
  // sets it back to 0.
  if (player.xo.sanguoYa != 0) return Said("已经押注完毕，无法变更");
  if (IsMatchDay(now)) return Said("每周六为比赛时间，无法报名、膜拜、竞猜和领取奖励");
  // The winner of the latest battle is known: a participant settles that battle before guessing the next.
  if (!document.FirstStr.empty() && RankOf(document, roleId) && !Has(player.xo.sgReward, RewardKey(document))) {
    return Said("请先领取上次比赛的奖励，再进行押注");
  }
  if (player.lingshi < amount) return Said("灵石不足，无法押注");
  return std::nullopt;
}

// Sets the flag that CheckWorship tests, but does not test it here. The tip has its 500 coins
// written out, so it must change together with kWorshipCoins.
std::string Worship(const ZhaTianBang& document, Player& player) {
  player.xo.mobai = true;
  Bag().Apply({.get = {{kDragon, kWorshipDragons}}});
  player.AddMB(kWorshipCoins);
  return Cat("膜拜 ", LatestWinner(document), " 成功获得", ColoredName(kDragon), "*", kWorshipDragons, " 魔币+500");
}

// Does not add RewardKey to sgReward; CheckClaim relies on it being there after a claim. Any rank
// other than 1 or 3 is settled as second.
std::string SettleClaim(const ZhaTianBang& document, Player& player, int rank, int score) {
  // Whole steps of 50 levels above 200, each worth 300, because the integer division comes first.
  // Level 320 gives 120 / 50 = 2 and so 600; first place makes that 720 and third place 480. Level
  // 249 still gives 0.
  const int base = ToInt(player.level - 200) / 50 * 300;
  const std::string opening = "本次帮派大乱斗，你所在的帮派排名第 <size=50><color=red>";
  int count = base, dragons = score;
  std::string heading;
  if (rank == 1) {
    count = ToInt(static_cast<float>(base) * 1.2f);
    dragons = score + 10;
    heading = Cat(opening, 1, "</color></size> 积分额外获得10，奖励如下");
  } else if (rank == 3) {
    count = ToInt(static_cast<float>(base) * 0.8f);
    heading = Cat(opening, 3, "</color></size> 奖励如下");
  } else {
    heading = Cat(opening, 2, "</color></size> 奖励如下\n");
  }
  std::string summary = Cat(heading, "\n", ColoredName("牛排"), "*", count, ColoredName("青椒肉丝"), "*", count,
                            ColoredName(kDragon), "*", dragons);
  Bag().Apply({.get = {{"牛排", count}, {"青椒肉丝", count}, {kDragon, dragons}}});

  XianJieAtt& event = player.xo;
  if (event.sanguoYa != 0) {
    // Twice the stake, whatever the amount: a stake that no button offers is still settled, rather than leave the
    // claim unsaved and unsaid and the stake and the sign-up standing for ever.
    const int payout = SaturatingMultiply(event.sanguoYa, 2);
    // The stake keeps the label of its slot, so the guess is right when that label contains the
    // winner's name.
    if (Contains(event.sgYA, Last(document.FirstStr))) {
      // Starts at 1 so that the bonuses come on top of the doubled stake. With a stake of 1000 and
      // a factor of 1.5, the payout is 2000, the total 3000 and the bonus shown 1000.
      float factor = 1;
      GetLingshi(player.xo, factor);
      AddMemberSpiritStoneBonus(player, factor);
      const int total = ToInt(factor * static_cast<float>(payout));
      player.AddLingShi(total);
      summary += Cat("\n恭喜你猜中了本次帮派大乱斗的霸主\n获得双倍竞猜奖励：", payout, "灵石\n会员和爵位额外加成获得：",
                     total - payout, "灵石");
    } else {
      // Nothing is taken here, as PlaceStake has already charged the stake.
      summary += Cat("\n很遗憾你没有猜中本次的帮派大乱斗霸主\n<color=red>损失", event.sanguoYa, "灵石</color>");
    }
  }
  // Cleared last, because the texts and the payout above still read the stake. From here on
  // CheckStake no longer finds one.
  event.sanguo = false;
  event.sanguoGang.clear();
  event.sgYA.clear();
  event.sanguoYa = 0;
  return summary;
}

// Replaces whatever stake is recorded, so CheckStake has to come first. The label must contain the
// faction's name, or SettleClaim cannot recognise a right guess.
void PlaceStake(BasePlayer& player, int amount, const std::string& slotLabel) {
  Bag().Apply({.pay = {{Currency::SpiritStones, static_cast<double>(amount)}}});
  player.xo.sanguoYa = amount;
  player.xo.sgYA = slotLabel;
}

}  // namespace biluo
