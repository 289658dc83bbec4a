// The month-end gift: one a day from the 21st to the 27th, for signing in.
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/claims.h"
#include "game/activities/tier_tables.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

// Gift days count from 1 to this number; the table below needs one row for each.
constexpr int kGiftDays = 7;

struct GiftDay {
  const char* cloth;
  int clothCount;
  const char* food;
  int foodCount, stones, materials, iceStones, starStones;
};
constexpr GiftDay kGiftDays_[kGiftDays] = {
    {"棉布1级", 100, "煎饼", 20, 5, 10, 0, 0},       {"棉布2级", 100, "烧鸡", 16, 10, 20, 0, 0},
    {"棉布3级", 100, "牛排", 14, 15, 30, 0, 0},      {"棉布4级", 100, "蛋炒饭", 12, 20, 40, 0, 0},
    {"棉布5级", 50, "咖喱饭", 10, 30, 50, 5, 30},    {"棉布5级", 100, "青椒肉丝", 10, 40, 60, 10, 60},
    {"棉布5级", 150, "鱼香肉丝", 10, 50, 70, 20, 90}};

// The day stands before the suffix, so the seven gifts of one period have separate keys, and the
// same day can be claimed again in another period.
std::string MonthEndKey(int day, const std::string& suffix) { return Cat("月末大礼包", day, suffix); }

}  // namespace

// The day must be from 1 to 7, as it picks the row without a test. Day 5 gives 50 cloth, 10 咖喱饭,
// 30 六级原石, 50 of each of the four materials, 5 极冰石胆 and 30 玄星石.
std::vector<Goods> MonthEndGift(int day) {
  const GiftDay& row = kGiftDays_[day - 1];
  std::vector<Goods> gift = {{row.cloth, row.clothCount}, {row.food, row.foodCount}, {"六级原石", row.stones}};
  for (const char* material : {"龙鳞", "龙血石", "绿松石", "空冥石"}) gift.emplace_back(material, row.materials);
  // The first four days have zeros here, and goods with a count of zero are kept out of the gift.
  // The ice stone count decides for both kinds.
  if (row.iceStones > 0) gift.insert(gift.end(), {{"极冰石胆", row.iceStones}, {"玄星石", row.starStones}});
  return gift;
}

void Activitys::Copy_1() {
  biluo::ShowTip("月末福利，只要登陆即可领取");
  LimitDate();
  const Node panel = Panel(1);
  const int month = LoginRole::instance->nowtime.Month();
  for (int day = 1; day <= kGiftDays; ++day) {
    const std::string key = MonthEndKey(day, suffix);
    // What the day was when the panel was built decides what its button says, even after midnight.
    const bool toCome = day > gg, passed = day < gg;
    const char* status = toCome                                 ? "(未领取)"
                         : passed                               ? "(已过期)"
                         : HasClaimed(CurrentBasePlayer(), key) ? "(已领取)"
                                                                : "<color=green>(可领取)</color>";
    const Button button = panel.button(Cat("Node", day));
    button.RemoveAllListeners();
    // The first gift day falls on mday itself, hence the minus 1: with 21, day 7 reads as the
    // 27th.
    button.text("Text").Set(Cat(month, "月", day + mday - 1, "日", status));
    // The day is tested twice: as it was when the panel was built, and as gg stands at the click.
    // A gift is granted only if it was due both times, so a panel left open past midnight grants
    // neither the old day nor the new one until it is rebuilt.
    button.OnClick([this, day, key, month, toCome, passed] {
      if (toCome || day > gg) return void(biluo::ShowTip("还没到时间呢"));
      if (passed || day < gg) return void(biluo::ShowTip("已经过期了"));
      // The button stays clickable after a claim, so the record is asked again at each click.
      if (HasClaimed(CurrentBasePlayer(), key)) return void(biluo::ShowTip("已经领取过了"));
      // A gift that was not granted leaves the label as it was, so the player can try again.
      if (!AddActiveProp(MonthEndGift(day), key, true)) return;
      Panel(1).text(Cat("Node", day, "/Text")).Set(Cat(month, "月", day + mday - 1, "日(已领取)"));
    });
    button.Show();
  }
  panel.Show();
}

}  // namespace biluo
