// What a new sign-in day refills and grants. The cycles count sign-in days, not days of the calendar.
#include "game/online/daily_reset.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/bosses/deify_list.h"
#include "game/core/hall_of_fame.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

struct MemberWeekGift {
  int blackGold, dragonBoxes, eachFood;
};

// For the member tiers 1 to 5.
constexpr MemberWeekGift kMemberWeekGifts[] = {
    {10, 1, 600}, {20, 2, 1200}, {30, 3, 1800}, {50, 5, 3000}, {80, 8, 5000}};

constexpr int kSignInReason = 1;

std::string GrantSignInItem(std::string_view name, int count) {
  return GiveNamed({NewItem(name), count, kSignInReason});
}

void RefillTries(std::vector<LogCopy>& stages, int maptype, float tries) {
  for (LogCopy& stage : stages) {
    if (stage.maptype != maptype) continue;
    stage.alreadyCount = 0;
    stage.limitCount = tries;
  }
}

void GrantMemberWeek(const MemberWeekGift& gift) {
  const auto grant = [](std::string_view name, int count) {
    ShowRollTip(Cat("获得会员七天签到奖励", GrantSignInItem(name, count), "*", count));
  };
  grant("龙纹黑金", gift.blackGold);
  grant("龙珠盲盒", gift.dragonBoxes);
  for (const char* food : {"牛排", "蛋炒饭", "咖喱饭", "青椒肉丝", "鱼香肉丝"}) grant(food, gift.eachFood);
}

void GrantSeventhDay(const Player& player) {
  if (InHallOfFame(player.id)) {
    ShowRollTip(Cat("<color=red>\n获得鸣人堂奖励", GrantSignInItem("青椒肉丝", 500), "*500</color>"));
  }
  if (player.vipscore > 500'000) {
    const int meals = ToInt(std::min(std::trunc(player.vipscore / 1'000'000) * 50 + 100, 5000.0));
    const std::string mealName = GrantSignInItem("青椒肉丝", meals);
    const std::string packName = GrantSignInItem("神壕礼包", meals / 10);
    ShowRollTip(Cat("<color=red>获得SVIP七天签到奖励", mealName, "*", meals, packName, "*", meals / 10, "</color>\n"));
  }
  if (HasIndex(kMemberWeekGifts, player.xo.vip - 1)) GrantMemberWeek(kMemberWeekGifts[player.xo.vip - 1]);
}

void GrantEveryDay(double vipScore) {
  const int shards = vipScore > 1'000'000 ? SaturatingAdd(10, ToLong(vipScore / 500'000 * 3)) : 10;
  ShowRollTip(Cat("<color=blue>获得签到奖励", GrantSignInItem("神器の碎片", shards), "*", shards, "</color>\n"));
}

void RefillBlackMarket(Player& player) {
  ShowRollTip("<color=red>黑市购买次数已经重置，可继续购买</color>");
  int refill = 30;
  if (player.vipscore > 400'000) {
    refill = std::min(SaturatingAdd(refill, ToLong(player.vipscore / 400'000)), 50);
    ShowRollTip(Cat("当前黑市次数最大为 ", refill, " 次"));
  }
  player.maxNum = ToInt(static_cast<float>(refill) * 1.65f);
  player.shtc = std::min(player.maxNum, SaturatingAdd(player.shtc, refill));
}

void RefillWeekday(Player& player, Weekday today) {
  LogSetting& log = player.log;
  if (today == Weekday::Tuesday || today == Weekday::Saturday) log.bossCopy3 = "1";
  if (today == Weekday::Friday) log.ol.clear();
  if (today == Weekday::Sunday) {
    log.bossCopy2 = "1";
    log.bcCount = 3;
    log.bcHelp = 8;
    RefillBlackMarket(player);
  }
}

void RefillDailyCounters(Player& player) {
  ResetCopy(player);
  ResetSecret(player);
  player.skycount = 10;
  player.oneSky = 50;
  player.magicevent = "MAGIC";
  player.alreadyenergy = 0;
  player.cdk = player.exchangeE = true;

  MMOrpg& extension = player.mo;
  extension.HJcount = 70;
  extension.GDay = extension.GWL1 = 0;
  extension.cly = false;
  extension.clear = true;

  LogSetting& log = player.log;
  log.battleGang = 2;
  log.battleHH = 4;
  log.canClick = true;
  log.curzbHJ = log.curgoldHJ = log.curybHJ = log.curvipHJ = log.curexpHJ = 0;
  log.donate = false;
  log.hhr.clear();
  log.maxbuyfood = 0;

  player.activity.maxnineCount = ToInt(static_cast<float>(player.vip) * 2.33f) + 10;
  player.activity.ninefrontfreencount = 5;
  player.activity.overloadreward = true;
}

void GiveThirdDayGift() {
  const auto grant = [](const ItemPtr& item, int count, int reason) {
    const std::string line = Cat("获得 ", GiveNamed({item, count, reason}), "*", count);
    ShowRollTip(line);
    return line;
  };
  const std::vector<std::string> lines = {"每签到三天可获取一份大礼包", grant(NewItem("神行の散"), 3, 209),
                                          grant(NewItemById("6001402"), 7, -1), grant(NewItemById("6001339"), 10, -1)};
  ShowRollTip(lines.front());
  ShowTip(Join(lines, "\n"));
}

void GiveSeventhDayGift(Player& player, int days) {
  player.xo.mobai = false;
  player.active.push_back(player.log.signlist.at(days - 1) + "签到神装");
  const std::string stars = GiveNamed({NewItem("玄星石"), 100, 180});
  const std::string ice = GiveNamed({NewItem("极冰石胆"), 20, 181});
  const std::string text = Cat("每签到七天获得", stars, "*100\n每签到七天获得", ice, "*20");
  ShowRollTipThenTip(text);
}

}  // namespace

void ResetDay(BasePlayer& player, const std::string& date) {
  player.log.signlist.push_back(date);
  player.log.signCount = player.GetSignt();
}

void ResetCopy(BasePlayer& player) { RefillTries(player.logCopy, MapType::Copy, 3); }
void ResetSecret(BasePlayer& player) { RefillTries(player.logCopy, MapType::Fam, 1); }

void ResetBoss(BasePlayer& player) {
  for (LogCopy& stage : player.logCopy) {
    if (stage.maptype == MapType::BOSS) stage.birthtime.clear();
  }
}

void ResetCount(Player& player) {
  LogSetting& log = player.log;
  RefillDailyCounters(player);
  StartDeifyUpload();
  if (log.signCount % 5 == 0) log.clearBag = true;
  if (log.signCount % 7 == 0) GrantSeventhDay(player);
  GrantEveryDay(player.vipscore);
  if (log.signCount % 30 == 0) log.gcd3 = 1;
  RefillWeekday(player, LoginRole::instance->nowtime.DayOfWeek());
  KeyValues().SetInt("NoShowNotice", 0);
  Activitys::instance->GS(false);
}

void DayGift(Player& player) {
  if (std::exchange(player.cdk, false)) {
    const std::string meal = GiveNamed({NewItem("鱼香肉丝"), 1, 12});
    const std::string tickets = GiveNamed({NewItem("10000元宝"), 2, 13});
    ShowTip(Cat("得到每日福利", tickets, "*2\n得到每日福利", meal, "*1"));
    const int days = std::max(player.GetSignt(), 1);
    if (days % 3 == 0) GiveThirdDayGift();
    if (days % 7 == 0) GiveSeventhDayGift(player, days);
  } else {
    ShowRollTip("签到时候会自动领取，注意看签到的日志");
  }
  SaveGame();
}

void ResetAct(BasePlayer& player) {
  MMOrpg& mo = player.mo;
  mo.YB1 = mo.YB2 = mo.YB3 = mo.YB4 = mo.YB5 = mo.YB6 = 0;
  mo.LJ0 = mo.LJ1 = mo.LJ2 = mo.LJ3 = mo.LJ4 = mo.LJ5 = mo.LJ6 = mo.LJ7 = mo.LJ8 = 0;
  mo.LJALL = mo.Crmb = mo.AGWL1 = 0;
}

bool SignedInLongEnough(const BasePlayer& player) {
  const int daysNeeded = player.vip >= 8 ? 9 : 14;
  return player.GetSignt() >= daysNeeded && LoginRole::instance->Getol() >= daysNeeded;
}

std::string BlackMarketLimitText(const Player& player) { return Cat(player.maxNum, "次"); }

}  // namespace biluo
