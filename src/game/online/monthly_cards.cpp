// The two monthly cards. Only a sign-in pays them, so their days are counted in sign-ins.
#include <span>

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/grant.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/online/get_net_time.h"

namespace biluo {
namespace {

// One reward of a card: the item's name for NewItem, the count before any multiplier, and the
// reason number passed to Grant.
struct CardLine {
  const char* item;
  int count, reason;
};

// All that differs between the two cards. The member pointers pick the player's fields that PayDay
// reads and writes, so one routine serves both. `multiplied` scales with the sign-in's multiplier
// and `fixed` does not.
struct MonthlyCard {
  const char* name;
  float delaySeconds;
  bool BasePlayer::*running;
  std::string LogSetting::*paidThrough, LogSetting::*lastDay;
  std::span<const CardLine> multiplied, fixed;
  int kills;
  bool bossKills;
};

constexpr CardLine kGoldLines[] = {{"10000元宝", 5, 70}, {"龙鳞", 10, 71}, {"龙血石", 10, 72}, {"咖喱饭", 1, 73}};
constexpr CardLine kGoldExtras[] = {
    {"青椒肉丝", 5, 79}, {"玄星石", 10, 79}, {"极冰石胆", 2, 79}, {"龙纹黑金", 1, 79}, {"神器の碎片", 2, 79}};
constexpr CardLine kDiamondLines[] = {{"10000元宝", 12, 74}, {"青龙宝珠", 10, 75}, {"朱雀宝珠", 10, 76},
                                      {"白虎宝珠", 10, 77},  {"玄武宝珠", 10, 78}, {"青椒肉丝", 1, 79}};
constexpr CardLine kDiamondExtras[] = {
    {"青椒肉丝", 10, 79}, {"玄星石", 30, 79}, {"极冰石胆", 6, 79}, {"龙纹黑金", 2, 79}, {"神器の碎片", 6, 79}};

constexpr MonthlyCard kGoldCard{.name = "黄金月卡",
                                .delaySeconds = 1,
                                .running = &BasePlayer::cardlv,
                                .paidThrough = &LogSetting::vipstartdate30,
                                .lastDay = &LogSetting::vipenddate30,
                                .multiplied = kGoldLines,
                                .fixed = kGoldExtras,
                                .kills = 50'000,
                                .bossKills = false};
constexpr MonthlyCard kDiamondCard{.name = "钻石月卡",
                                   .delaySeconds = 2,
                                   .running = &BasePlayer::cardLV,
                                   .paidThrough = &LogSetting::vipstartdate60,
                                   .lastDay = &LogSetting::vipenddate60,
                                   .multiplied = kDiamondLines,
                                   .fixed = kDiamondExtras,
                                   .kills = 100,
                                   .bossKills = true};

// With a multiplier of 2, a line of 5 grants 10. The grant happens whatever the log setting says;
// `xo.log` only decides whether a message follows.
void GrantLines(std::span<const CardLine> lines, int multiplier, const std::string& source) {
  for (const CardLine& line : lines) {
    const int count = SaturatingMultiply(line.count, multiplier);
    const std::string shown = Grant(NewItem(line.item), count, line.reason);
    if (CurrentPlayer().xo.log) ShowRollTip(Cat("得到", source, "奖励", shown, "*", count));
  }
}

Sequence PayDay(MonthlyCard card, int multiplier) {
  co_await Seconds(card.delaySeconds);
  // Fetched after the wait, so the player who is current then is the one paid.
  Player& player = CurrentPlayer();
  const auto paidThrough = DateTime::Parse(player.log.*card.paidThrough);
  const auto lastDay = DateTime::Parse(player.log.*card.lastDay);
  // If either date can't be read, nothing is paid and neither the dates nor the running flag
  // change.
  if (!paidThrough || !lastDay) co_return;

  // The day comes from the last one paid, not from the clock: paid through the 3rd, the next call
  // pays the 4th, however much later it runs. It is stored before the expiry check, so an expired
  // card's date moves on as well.
  const DateTime day = *paidThrough + TimeSpan::Days(1);
  player.log.*card.paidThrough = day.Format(kDayPattern);
  // The last day itself is still paid. With a last day of the 30th, the call that reaches the 30th
  // pays, and the next one reaches the 31st and only switches the card off.
  if (day > *lastDay) {
    player.*card.running = false;
    ShowRollTip(Cat(card.name, "已经到期"));
    co_return;
  }
  GrantLines(card.multiplied, multiplier, card.name);
  GrantLines(card.fixed, 1, Cat("<color=#FF00DB>", card.name, "追加</color>"));
  player.AddKillCount(card.kills, card.bossKills);
  ShowRollTip(Cat("获得", card.name, "每日福利：", card.kills, card.bossKills ? "魔核" : "魂魄"));
}

}  // namespace

Sequence GetNetTime::WaitCardA(int multiplier) { return PayDay(kGoldCard, multiplier); }
Sequence GetNetTime::WaitCardB(int multiplier) { return PayDay(kDiamondCard, multiplier); }

}  // namespace biluo
