// Items that turn into money or other items: yuanbao bags, score cards, raw stones, month cards and boxes.
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/item_effects.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/progression/player_vip.h"

namespace biluo {
namespace {

using Kind = ItemEffect::Kind;

// Each bag has the reason code after that of the one before.
constexpr int kYuanbaoBags[] = {50, 100, 200, 500, 502, 1000, 5000, 9999, 10'000, 10'001, 500'000, 1'000'000};
// The codes run from 108 for the 50 bag to 119 for the 1'000'000 bag. A bag inserted in the middle
// of the list would shift the codes of those after it.
constexpr int kFirstBagReason = 108;

// The face value is 64 bits wide so that the product fits: 3000 bags of 1'000'000 come to
// 3'000'000'000, too much for 32 bits.
ItemEffect UseYB(int64_t faceValue, int reason) {
  return {.kind = Kind::Batch, .apply = [=](ItemUse& use) {
            use.successText = Cat("元宝+", faceValue * use.used);
            CurrentPlayer().AddYB(static_cast<float>(faceValue * use.used), reason);
          }};
}

ItemEffect UseScore(double points) {
  return {.kind = Kind::Batch, .apply = [=](ItemUse& use) {
            use.successText = "使用成功，VIP积分增加";
            CurrentPlayer().vipscore += points * use.used;
            UpdateVIP(CurrentPlayer());
          }};
}

struct RawStone {
  const char* name;
  int level;
  bool divine = false;
};

constexpr RawStone kRawStones[] = {
    {"一级原石", 1},         {"二级原石", 2},         {"三级原石", 3},         {"四级原石", 4}, {"五级原石", 5},
    {"六级原石", 6},         {"七级原石", 7},         {"八级原石", 8},         {"九级原石", 9}, {"七级の原石", 7, true},
    {"八级の原石", 8, true}, {"九级の原石", 9, true}, {"混沌级原石", 10, true}};

// Draws the gem inside. Only a divine stone holds kinds 18 to 22; a plain one gives kinds 8 to 12 instead.
ItemPtr GetStone(const RawStone& stone) {
  // A plain stone's roll of 18 becomes 8 and 22 becomes 12, so two rolls lead to each of the kinds
  // 8 to 12.
  int kind = RandomInt(1, kGemKinds);
  if (!stone.divine && kind >= 18 && kind <= 22) kind -= 10;
  return NewItemById(GemId(kind, stone.level));
}

ItemEffect UseStone(const RawStone& stone) {
  const auto draw = [stone](ItemUse& use) {
    use.prize = GetStone(stone);
    if (!use.prize) QuestionLog(27, "不存在的物品");
    // The null test comes first, since the room check reads the prize's name.
    return use.prize && CanReceive({{use.prize->nickName, use.asked}});
  };
  const auto open = [stone](ItemUse& use) {
    const std::string gem = GetQualityColor(*use.prize);
    if (use.used == 1) ShowTip(Cat("打开", stone.level, "级", stone.divine ? "の" : "", "原石获得", gem));
    use.successText = Cat("使用成功，获得", gem, "*", use.used);
    Bag().AddItem(use.prize, true, use.used);
  };
  return {Kind::Batch, draw, open};
}

// The member pointers let both cards share one code path while each keeps its own dates and flag.
struct MonthCard {
  const char* name;
  std::string LogSetting::*start, LogSetting::*end;
  bool BasePlayer::*running;
  int bags;
};

// The two flags differ only in case: cardlv belongs to the first card, cardLV to the second.
constexpr MonthCard kMonthCards[] = {
    {"黄金月卡", &LogSetting::vipstartdate30, &LogSetting::vipenddate30, &BasePlayer::cardlv, 10},
    {"钻石月卡", &LogSetting::vipstartdate60, &LogSetting::vipenddate60, &BasePlayer::cardLV, 20}};
// Has to match a name that AddTreasureEffects builds from kYuanbaoBags, or the reward could not be
// opened as a bag. Ten of them hold 100'000 yuanbao, twenty 200'000.
constexpr std::string_view kMonthCardBag = "10000元宝";
constexpr int kMonthCardDays = 31;

// The span of the stored dates, wherever today lies.
int DaysCarriedOver(const MonthCard& card, const LogSetting& log) {
  // The day after the start is the base: 1 January to 1 February carries over 30 days. If either
  // date cannot be parsed, nothing is carried over.
  const auto start = DateTime::Parse(log.*card.start), end = DateTime::Parse(log.*card.end);
  return start && end ? (*end - (*start + TimeSpan::Days(1))).WholeDays() : 0;
}

// The new end is worked out before either date is written, because it depends on the old ones. A
// first card used on 1 January ends on 1 February; a second on the same day carries 30 days over
// and ends 61 days after 1 January.
void StartMonthCard(const MonthCard& card, ItemUse& use) {
  Player& player = CurrentPlayer();
  const DateTime today = LoginRole::instance->nowtime.Date();
  // A later date could not be written and read back.
  const DateTime end =
      std::min(today + TimeSpan::Days(DaysCarriedOver(card, player.log) + kMonthCardDays), DateTime(9999, 12, 31));
  player.log.*card.end = end.Format(kDayPattern);
  player.log.*card.start = today.Format(kDayPattern);
  player.*card.running = true;
  use.successText = Cat(card.name, "开通成功");
  // The dates and the flag are already set here, so a failed grant costs the player the bags and
  // their tip but not the card.
  if (Bag().Grant(kMonthCardBag, card.bags))
    ShowRollTip(Cat("得到", card.name, "奖励【", kMonthCardBag, "】*", card.bags));
}

ItemEffect PillBundle(int pills) {
  static constexpr std::string_view kPill = "阴阳玄龙丹";
  return {.allowed =
              [=](ItemUse&) {
                return CanReceive({{kPill, pills}});
              },
          .apply =
              [=](ItemUse& use) {
                Bag().Grant(kPill, pills);
                use.successText = Cat("使用成功，得到", pills, "颗", kPill);
              }};
}

constexpr std::string_view kDragonBalls[] = {"一星龙珠", "二星龙珠", "三星龙珠", "四星龙珠",
                                             "五星龙珠", "六星龙珠", "七星龙珠"};

// Ties go to the earlier ball: counts of 3, 1, 1 and more after that pick the two-star ball, and a
// player with none gets the one-star. The ball is stored in use.prize, so the one checked for room
// is the one given.
bool ChooseScarcestBall(ItemUse& use) {
  const auto ball = std::ranges::min(kDragonBalls, {}, [](std::string_view name) { return Bag().Count(name); });
  use.prize = NewItem(ball);
  return CanReceive({{ball, 1}});
}

void OpenBallBox(ItemUse& use) {
  if (Bag().AddItem(use.prize, true, 1)) ShowRollTip("打开龙珠盲盒，获得 " + GetQualityColor(*use.prize) + "*1");
}

}  // namespace

void AddTreasureEffects(ItemEffects& effects) {
  int reason = kFirstBagReason;
  for (const int faceValue : kYuanbaoBags) effects.Add(Cat(faceValue, "元宝"), UseYB(faceValue, reason++));
  for (const RawStone& stone : kRawStones) effects.Add(stone.name, UseStone(stone));
  for (const MonthCard& card : kMonthCards) {
    // Room for the bags is asked for before StartMonthCard touches the stored dates.
    effects.Add(card.name, {.allowed =
                                [card](ItemUse&) {
                                  return CanReceive({{kMonthCardBag, card.bags}});
                                },
                            .apply = [card](ItemUse& use) { StartMonthCard(card, use); }});
  }
  // These two names differ only in the case of "VIP", yet one card is worth 100 points and the
  // other 1.
  effects.Add("VIP积分卡", UseScore(100));
  effects.Add("vip积分卡", UseScore(1));
  effects.Add("10颗阴阳玄龙丹", PillBundle(10));
  effects.Add("50颗阴阳玄龙丹", PillBundle(50));
  effects.Add("龙珠盲盒", {Kind::PerUnit, ChooseScarcestBall, OpenBallBox});
}

}  // namespace biluo
