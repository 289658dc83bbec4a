// The daily sign-in, which is also the game's only daily reset.
#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/calendar.h"
#include "game/core/current_player.h"
#include "game/core/grant.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/online/daily_reset.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

constexpr float kSignInLevel = 35;
constexpr int kPlacesNeeded = 5;
constexpr int kLastYearWithoutClock = 2017, kClockErrorCode = 7;
constexpr int kCycleDays = 30;

struct VipStone {
  const char* name;
  int count;
};
// For VIP 1 to 13.
constexpr VipStone kVipStones[] = {{"五级原石", 2},  {"五级原石", 6},  {"五级原石", 8},  {"六级原石", 4},
                                   {"六级原石", 6},  {"六级原石", 8},  {"六级原石", 20}, {"六级原石", 30},
                                   {"六级原石", 42}, {"六级原石", 54}, {"六级原石", 72}, {"六级原石", 90},
                                   {"六级原石", 110}};
// GrantVipShare runs from VIP 1 up, so in practice this serves the levels above the table's 13.
constexpr VipStone kStoneOfOtherLevels{"五级原石", 1};
constexpr const char* kVipMaterials[] = {"青龙宝珠", "朱雀宝珠", "白虎宝珠", "玄武宝珠", "龙鳞", "龙血石"};

constexpr const char* kOpeningBanner[] = {"<color=blue>❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤",
                                          "❤❤❤❤❤❤❤开始发放每日签到奖励❤❤❤❤❤❤❤",
                                          "❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤</color>",
                                          "---",
                                          "----",
                                          "-----"};

void LowerSignPanel() { Canvas()["SignPanel"].Hide(); }

void Refuse(const std::string& why) {
  LowerSignPanel();
  ShowRollTip(why);
}

// The day of creation counts as a sign-in, so the first real one is the last day of a cycle.
int CycleDay(int signIns) {
  // 1 leaves remainder 0 and gives day 30, 2 gives day 1, 30 gives day 29 and 31 gives day 30
  // again. Sign has already refused counts below 1.
  const int day = (signIns - 1) % kCycleDays;
  return day == 0 ? kCycleDays : day;
}

// The division drops the remainder: VIP 1 and 2 give 2, VIP 3 gives 3 and VIP 13 gives 6, each
// before the holiday's bonus is added.
int Multiplier(int vip, std::string_view holiday) { return HolidayBonus(holiday) + (vip >= 1 ? vip / 3 + 2 : 1); }

void GrantCycleDay(int day, int multiplier) {
  Grant(NewItem("青椒肉丝"), multiplier, 81);
  // Days 1 to 3 give 6001394. Day 4 gives 6001395 like days 5 to 7, because -1 / 3 truncates to 0;
  // from there the id rises every three days, up to 6001403 on day 30.
  Grant(NewItemById(Cat(day < 4 ? 6001394 : 6001395 + (day - 5) / 3)), multiplier, 82);
  Grant(NewItemById("6001336"), SaturatingMultiply(multiplier, 1 + day / 4), 83);
  // Pages come on days 4, 9, 14, 19, 24 and 29: 15 on day 4 and 90 on day 29, before the
  // multiplier.
  if (day % 5 != 4) return;
  const int pages = SaturatingMultiply(multiplier, 3 * day + 3);
  ShowRollTip(Cat("得到签到奖励*", Grant(NewItem("天罚残页"), pages, 84), pages));
}

void GrantVipShare(const Player& player, int multiplier) {
  // Each grant takes the next number: the stone 85, the six materials 86 to 91. A grant inserted
  // between them shifts the numbers of those after it.
  int reason = 85;
  const auto grant = [&](std::string_view name, int each) {
    const int count = SaturatingMultiply(each, multiplier);
    const std::string shown = Grant(NewItem(name), count, reason++);
    // The setting silences only the tips; the items are granted either way.
    if (player.xo.log) ShowRollTip(Cat("得到VIP奖励", shown, "*", count));
  };
  const VipStone& stone = HasIndex(kVipStones, player.vip - 1) ? kVipStones[player.vip - 1] : kStoneOfOtherLevels;
  grant(stone.name, stone.count);
  for (const char* material : kVipMaterials) grant(material, player.vip);
  ShowRollTip(player.xo.log ? "日志可在洞府中的设置中关闭" : "VIP奖励领取完毕，详细日志可在洞府中的设置开启");
}

// Each full cycle pays once.
void GrantStreak(LogSetting& log, int signIns) {
  const int cycles = signIns / kCycleDays;
  // 65 sign-ins make two full cycles, so the count is 50 and the key "2-50+". Any sign-in from 60
  // to 89 would pay it, and the key kept in signvip stops the second time. Only the latest full
  // cycle is looked at.
  const int count = cycles == 1 ? 30 : cycles == 2 ? 50 : 100;
  const std::string key = Cat(cycles, "-", count, "+");
  if (cycles < 1 || Contains(log.signvip, key)) return;
  log.signvip += key;
  ShowRollTip(Cat("累计签到", signIns, "天奖励", Grant(NewItemById("6001362"), count, 80), "*", count));
}

}  // namespace

REGISTER_COMPONENT(GetNetTime);

bool GetNetTime::SignedInToday() {
  // Sign2 hands ResetDay the day in this same pattern; the two must stay alike for the search to
  // find it.
  return Has(CurrentPlayer().log.signlist, LoginRole::instance->nowtime.Format(kDayPattern));
}

void GetNetTime::Sign() {
  const Player& player = CurrentPlayer();
  if (player.level < kSignInLevel) {
    return Refuse(
        "签到会重置所有日常，为确保最大收益，建议等级升高，副本、boss和秘境打完再签到\n当前需要35级才可以签到");
  }
  if (player.GetSignt() < 1) return Refuse("签到异常");
  if (Bag().FreePlaces() < kPlacesNeeded) return Refuse("背包空间不足\n至少需要5个格子才能领取");
  Sign2(1);
}

// Any value of `sure` other than 1 still checks the clock and looks up the holiday, but grants
// nothing.
void GetNetTime::Sign2(int sure) {
  const DateTime now = LoginRole::instance->nowtime;
  const bool clockIsSet = now.Year() > kLastYearWithoutClock;
  if (!clockIsSet) {
    QuestionLog(kClockErrorCode, "时间异常\n" + now.Format(timeformat));
    LowerSignPanel();
  }
  std::string holiday, bracket;
  Activitys::NewMethod2(now, holiday, bracket);
  if (!clockIsSet || sure != 1) return;
  // Sign does not test this, so the guard against a second sign-in on one day stands here, ahead
  // of every grant.
  if (SignedInToday()) return Refuse("你已经签到过了");

  Player& player = CurrentPlayer();
  // Count and multiplier are read once, before ResetDay works on the player, and serve all the
  // grants below.
  const int signIns = player.GetSignt();
  const int multiplier = Multiplier(player.vip, holiday);
  for (const char* line : kOpeningBanner) ShowRollTip(line);
  ActiveMessageHost()->noshowtip = false;
  ResetDay(player, now.Format(kDayPattern));

  GrantCycleDay(CycleDay(signIns), multiplier);
  if (player.vip >= 1) GrantVipShare(player, multiplier);
  // The two fields differ only in letter case and are tested separately, so one sign-in can start
  // both sequences.
  if (player.cardlv) Start(WaitCardA(multiplier));
  if (player.cardLV) Start(WaitCardB(multiplier));
  GrantStreak(player.log, signIns);
  ResetCount(player);
  Start(GetRankReward());
}

}  // namespace biluo
