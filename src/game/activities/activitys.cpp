/*
 * Works out from the login role's clock which activities are open and how their menu entries read.
 * GetSignTime rebuilds everything on each call: OpenPeriod fills the open states by the period of
 * the month, single entries are then overridden, WriteTitles fills the titles, and Redundant
 * closes some entries again. `jsoncode` and `menulist` share their indices, and NewMethod reads
 * both by them to set up the buttons, so it comes last.
 */
#include "game/activities/activitys.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/activities/calendar.h"
#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

// The places in the two lists that have a rule of their own.
enum Entry {
  // These count from 0 and index both lists, so inserting or moving an entry in either means
  // adjusting them here.
  kRebate = 3,
  kTopUpPack = 4,
  kHoliday = 5,
  kPermanent = 6,
  kNineCells = 9,
  kBattlefield = 11,
  kBoardPuzzle = 13,
  kDusk = 14,
  kNewcomers = 15,
};

// A month has three periods of seven days, which begin on the 1st, 11th and 21st. The days between are rest days.
constexpr int kPeriodStride = 10, kPeriodDays = 7;

Weekday Today() { return LoginRole::instance->nowtime.DayOfWeek(); }
int OpenIf(bool condition) { return condition ? Activitys::kOpen : Activitys::kClosed; }

}  // namespace

REGISTER_COMPONENT(Activitys);

void Activitys::GS(bool pass) {
  if (node().active()) GetSignTime(pass);
}

void Activitys::GetSignTime(bool pass) {
  const DateTime today = LoginRole::instance->nowtime.Date();
  std::string holiday, bracket;
  NewMethod2(today, holiday, bracket);
  OpenPeriod(today);
  // Without a player the period and its open states are already set, but the titles and the menu
  // stay as they were.
  if (!HasCurrentPlayer()) return;

  // `endtime` is midnight of the last day and `today` has no time, so the last day itself does not
  // count as past. The exchange zeroes MB, so repeated calls add nothing twice: 30 goes over once,
  // then 0.
  if (today > endtime) CurrentBasePlayer().allMB += std::exchange(CurrentBasePlayer().MB, 0);
  // These overrides must follow OpenPeriod, which assigns the whole list anew, and precede
  // Redundant, which counts the open entries.
  jsoncode[kHoliday] = OpenIf(!holiday.empty());
  jsoncode[kBoardPuzzle] = OpenIf(FiveChessPass());
  jsoncode[kDusk] = OpenIf(WorldBoss(false));
  jsoncode[kNewcomers] = jsoncode[kBattlefield] = kOpen;
  jsoncode[kTopUpPack] = kClosed;
  WriteTitles(bracket);
  Redundant();
  if (pass) NewMethod();
}

void Activitys::OpenPeriod(DateTime today) {
  // Days 1 to 10 give 1, days 11 to 20 give 2 and the rest 3; the min keeps the 31st from giving
  // 4. Rest days thus belong to the period before them.
  const int period = std::min((today.Day() - 1) / kPeriodStride, 2) + 1;
  starttime = DateTime(today.Year(), today.Month(), (period - 1) * kPeriodStride + 1);
  // The last day is included, so the second period runs from the 11th to the 17th.
  endtime = starttime + TimeSpan::Days(kPeriodDays - 1);

  const int first = OpenIf(period == 1), second = OpenIf(period == 2), third = OpenIf(period == 3);
  jsoncode = {third,   first, second, kOpen,   kOpen,   kClosed, kOpen,   second, kOpen,
              kClosed, kOpen, first,  kClosed, kClosed, kClosed, kClosed, third,  second,
              third,   first, first,  kSpare,  kSpare,  kSpare,  kSpare,  kSpare};
  // Even months open this in periods 1 and 3, odd months in period 2 only.
  jsoncode[kNineCells] = OpenIf((today.Month() % 2 == 0) == (period != 2));
  if (period == 3) {
    // `gg` counts the days of the third period from 1: the 23rd gives 3. In the other periods both
    // fields keep their old values.
    mday = starttime.Day();
    gg = today.Day() - mday + 1;
  }
}

void Activitys::WriteTitles(const std::string& holidayBracket) {
  // Closes the size and colour tags that `title` opens, so the two belong together.
  const auto bracket = [](std::string_view text) { return Cat("【", text, "】</size></color>"); };
  const auto title = [](std::string_view name, std::string_view when) {
    return Cat(name, "<color=red><size=28>", when);
  };
  const std::string period = bracket(Cat(starttime.Format("M月d日"), "-", endtime.Format("M月d日")));
  menulist = {title("月末大礼包", period),
              title("个人造化", period),
              title("降妖伏魔", period),
              title("充值返利", period),
              title("充值礼包", period),
              title("签到多倍", holidayBracket),
              title("永久福利", bracket("永久")),
              title("喜迎财神", "【元宝】" + period),
              title("连续登陆", bracket("永久")),
              title("九宫迷阵", period),
              title("累计消费", period),
              title("襄阳之战", period),
              "",
              title("珍珑棋局", bracket("每周一、三、五")),
              title("黄昏", bracket("每周二、六")),
              title("拯救萌新", bracket(Cat("1-", LoginRole::instance->MaxArea - 2, "区"))),
              title("喜迎财神", "【金币】" + period),
              title("无尽挑战", period),
              title("通天挑战", period),
              title("VIP返利", period),
              title("神装收集", period),
              "1",
              "2"};
  // Added behind the closing tags, so these notes are not drawn in the title's red and larger
  // type.
  if (Today() == Weekday::Tuesday || Today() == Weekday::Saturday) menulist[kDusk] += "  【世界BOSS正在入侵中】";
  if (Today() == Weekday::Wednesday || Today() == Weekday::Sunday) menulist[kDusk] += "  【领取奖励时间】";
}

void Activitys::Redundant() {
  // Counted once, before anything is closed, so closing one entry does not affect the second
  // limit.
  const auto open = std::ranges::count(jsoncode, kOpen);
  if (open > 10) jsoncode.at(kPermanent) = kClosed;
  jsoncode.at(kRebate) = kClosed;
  if (open > 12) jsoncode.at(kTopUpPack) = kClosed;
}

void Activitys::NewMethod2(DateTime day, std::string& label, std::string& bracket) {
  label = HolidayOf(day);
  bracket = label.empty() ? "" : Cat("【", label, "】</size></color>");
  // Written on every call, so an ordinary day overwrites the last holiday's name with an empty
  // text.
  KeyValues().SetString("HolidayRate", label);
}

bool Activitys::FiveChessPass() {
  return Has(std::array{Weekday::Monday, Weekday::Wednesday, Weekday::Friday}, Today());
}

bool Activitys::WorldBoss(bool /*prize*/) {
  // Covers the two invasion days, Tuesday and Saturday, and the reward day after each, matching
  // the notes in WriteTitles.
  return Has(std::array{Weekday::Tuesday, Weekday::Wednesday, Weekday::Saturday, Weekday::Sunday}, Today());
}

}  // namespace biluo
