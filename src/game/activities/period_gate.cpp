// The gate that every claiming panel passes, and the granting of what it claims.
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/claims.h"
#include "game/activities/god_of_wealth.h"
#include "game/activities/gold_offering.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// The item that a claim of the VIP tiers locks, so that it is not sold by mistake.
constexpr std::string_view kLockedReward = "心法直升卷";
// The reason under which claimed rewards enter the bag.
constexpr int kClaimReason = 161;

void WarnOfFullStack(std::string_view itemName) {
  const ItemPtr stack = Bag().FindItem(itemName);
  const double limit = WarningLimit(itemName);
  if (!stack || limit <= 0 || !(stack->count > static_cast<float>(limit))) return;
  ShowPage("Fight");
  biluo::ShowTip(Cat(GetQualityColor(*stack), "数量超过", limit, "，请及时清理背包"));
}

}  // namespace

void Activitys::LimitDate() {
  Player& player = CurrentPlayer();
  const auto lastSignIn = LastSignIn(player);
  if (!lastSignIn || *lastSignIn < starttime || *lastSignIn > endtime) {
    ShowRollTip("活动已经结束或者未开始");
    ShowRollTip("尝试签到后再进行操作");
    ShowRollTip("每个月1号11号21号开放新一轮活动");
    return node().Hide();
  }
  if (EnterPeriod(player, *lastSignIn, starttime, endtime)) Panel(8).component<GodReach>().Init();
  // After the new period's first round is set, or its labels would still show the last period's end.
  Panel(17).component<GoldLucky>().Init();
  suffix = PeriodSuffix(starttime, endtime);
}

std::optional<Refusal> Activitys::CheckActiveProp(const std::vector<Goods>& rewards) {
  return Bag().Check({.get = rewards, .reason = kClaimReason});
}

bool Activitys::AddActiveProp(const std::vector<Goods>& rewards, const std::string& key, bool grant) {
  if (grant) {
    if (const auto refusal = CheckActiveProp(rewards)) return RefuseWithTip(refusal->text);
    ShowRollTip(Cat("领取<color=purple>", DisplayName(key), "</color>大礼包成功"));
    for (const Goods& goods : rewards) {
      WarnOfFullStack(goods.name);
      Bag().Apply({.get = {goods}, .reason = kClaimReason});
      if (goods.name == kLockedReward) {
        if (const ItemPtr stack = Bag().FindItem(goods.name)) stack->lockItem = true;
      }
      ShowRollTip(Cat("得到", ColoredName(goods.name), "*", goods.amount));
    }
    CurrentPlayer().active.push_back(key);
  }
  SaveGame();
  return true;
}

}  // namespace biluo
