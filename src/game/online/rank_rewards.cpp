// The second half of a sign-in: the rewards for the player's places in the rankings, and all that closes the day.
#include "engine/containers.h"
#include "engine/guard.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/realm/soar_fight.h"
#include "game/core/current_player.h"
#include "game/core/grant.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/daily_reset.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"
#include "game/online/rank_lists.h"
#include "game/online/rank_requests.h"
#include "game/progression/member_tier.h"

namespace biluo {
namespace {

constexpr float kStepSeconds = 0.2f;
constexpr int kStepsForUpload = 6;

enum class RankType { RankLevel, RankCe, RankPVP, RankEndless, RankAnswer };

// Ties a ranking's name to the log field that holds the player's place. `type` serves only to
// single out the endless list, which pays a third item.
struct PaidRanking {
  RankType type;
  const char* name;
  int LogSetting::*place;
};
constexpr PaidRanking kPaidRankings[] = {{RankType::RankLevel, "等级榜", &LogSetting::lv},
                                         {RankType::RankCe, "战力榜", &LogSetting::ce},
                                         {RankType::RankPVP, "通天塔", &LogSetting::sky},
                                         {RankType::RankEndless, "幻境", &LogSetting::end},
                                         {RankType::RankAnswer, "无尽榜", &LogSetting::ans}};

// The counts of the two items that every ranking pays.
struct RankTier {
  int lastPlace, first, second;
};
// `lastPlace` is inclusive and rises, so each tier starts just after the one before: {24, 156, 30}
// covers places 20 to 24.
constexpr RankTier kRankTiers[] = {{1, 600, 63},  {2, 564, 61},  {3, 528, 59},  {4, 492, 57},  {5, 456, 55},
                                   {6, 420, 53},  {7, 396, 51},  {8, 372, 49},  {9, 348, 47},  {10, 324, 45},
                                   {11, 300, 42}, {12, 282, 41}, {13, 264, 40}, {14, 246, 39}, {15, 228, 38},
                                   {16, 210, 37}, {17, 192, 36}, {18, 174, 35}, {19, 156, 34}, {24, 156, 30},
                                   {29, 144, 27}, {34, 132, 24}, {39, 120, 21}, {44, 108, 18}, {49, 96, 15},
                                   {59, 84, 13},  {69, 72, 11},  {79, 66, 9},   {89, 60, 7},   {99, 54, 5}};
// Pays every place that no tier covers, 100 and kPlaceUnknown among them. Its `lastPlace` is not
// compared.
constexpr RankTier kLowestTier{kPlaceUnknown, 48, 3};
constexpr int kEndlessExtra = 16;

// Sign-ins between two essences, and between two 星河紫砂.
struct EssencePeriods {
  int vip, essence, sand;
};
// Each sand period is a multiple of the essence period beside it. It has to be, because
// PayVipEssence looks at the sand only on a sign-in that pays an essence.
constexpr EssencePeriods kEssencePeriods[] = {{8, 5, 25}, {9, 4, 20}, {10, 3, 15}, {11, 2, 10}, {12, 1, 5}, {13, 1, 5}};
constexpr int kVipPaidByScore = 13;

constexpr const char* kClosingBanner[] = {"<color=red>❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤", "❤❤❤❤❤❤❤每日签到奖励发放完毕❤❤❤❤❤❤❤",
                                          "❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤❤</color>"};
constexpr const char* kCheers[] = {"◝(⑅•ᴗ•⑅)◜..°♡",    "(*˘▿˘✽)",        "(●＾∀＾)⊃凸凸⊂(＾∀＾○)",
                                   "୧((〃•̀ꇴ•〃))૭⁺✧", "Σ>―(〃°ω°〃)♡→", "♡(*´∀｀*)人(*´∀｀*)♡",
                                   "( ⸝⸝⸝•_•⸝⸝⸝ )♡"};

// Place 22 finds the tier ending at 24 and pays 156 and 30. The check for at least 1 matters
// because 0 or a negative place would otherwise match the first tier and collect the top reward.
const RankTier& TierOf(int place) {
  const RankTier* tier = FindIf(kRankTiers, [place](const RankTier& entry) { return place <= entry.lastPlace; });
  return tier && place >= 1 ? *tier : kLowestTier;
}

// Pays by the place stored in the log and does not ask the backend. The grants happen whether or
// not the log messages are on.
void PayRanking(const Player& player, const PaidRanking& ranking) {
  const int place = player.log.*ranking.place;
  const RankTier& tier = TierOf(place);
  const std::string heading = Cat("获得", ranking.name, "第", place, "名奖励:");
  const std::string first = Grant(NewItemById("6001336"), tier.first, 1);
  const std::string second = Grant(NewItemById("6001564"), tier.second, 155);
  // An unknown place has already been paid at the lowest tier; this only tells the player how to
  // get a real one.
  if (place == kPlaceUnknown) ShowRollTip("需要点击对应的排行榜然后更新才会上传自己的排名");
  if (player.xo.log) ShowRollTip(Cat(heading, first, "*", tier.first, second, "*", tier.second));
  if (ranking.type != RankType::RankAnswer) return;

  // First place gives 63 + 16 = 79, and an unlisted player 3 + 16 = 19.
  const int count = tier.second + kEndlessExtra;
  const std::string third = Grant(NewItemById("6001249"), count, 151);
  if (player.xo.log) ShowRollTip(Cat(heading, third, "*", count));
}

void PayVipEssence(const Player& player) {
  // The vip level must match exactly; a level without a row gets nothing.
  const auto* periods = FindIf(kEssencePeriods, [&](const EssencePeriods& entry) { return entry.vip == player.vip; });
  if (!periods) return;
  const int signIns = player.GetSignt();
  const std::string heading = Cat("<color=#FF00DB>当前是<color=red>vip", player.vip, "</color>\n");
  // At vip 8 the period is 5, so after 12 sign-ins the remainder is 2 and the message says 3 more.
  if (const int past = signIns % periods->essence; past != 0) {
    ShowRollTip(Cat(heading, "再签到<color=blue>", periods->essence - past,
                    "天</color>可领取1个</color><color=orange>神级宝石精华和10个青椒肉丝</color>"));
    return;
  }

  // The score counts only at vip 13; the other levels get one essence and ten meals. A score of
  // 2,000,000 gives 1 + 2 = 3 essences and 30 meals.
  const double score = player.vip == kVipPaidByScore ? player.vipscore : 0;
  const int essences = SaturatingAdd(1, ToLong(score / 1'000'000));
  const int meals = SaturatingMultiply(essences, 10);
  const std::string essence = Grant(NewItem("神级宝石精华"), essences, 1);
  const std::string meal = Grant(NewItem("青椒肉丝"), meals, 1);
  // At vip 8 this comes with every fifth essence. The score adds one for each 3,000,000, so
  // 3,000,000 at vip 13 gives 2.
  if (signIns % periods->sand == 0) Grant(NewItem("星河紫砂"), SaturatingAdd(1, ToLong(score / 3'000'000)), 1);
  ShowRollTip(Cat(heading, "每<color=blue>", periods->essence == 1 ? "" : Cat(periods->essence), "天</color>可领取",
                  essences, "个</color>", essence, "、", meals, "个", meal, "<已经发放至背包-材料>"));
  if (player.vip == kVipPaidByScore) {
    ShowRollTip("<color=#FF00DB>vip达到13以上时，每100万积分可多领取一个<已经发放至背包-材料></color>");
  }
}

// "SignPanel" blocks the screen until this ends, however it ends.
Sequence PayRankings(Node signPanel) {
  // Hides the panel when the coroutine's frame goes, which covers an early end as well as a normal
  // one.
  const Finally lower([signPanel] { signPanel.Hide(); });
  // A failed download has told why; the stored places pay.
  co_await DownloadRank(TypeRank::level, true);
  // Only the level list has just been asked for; the other four rankings pay by the places that
  // earlier downloads left in the log.
  for (const PaidRanking& ranking : kPaidRankings) PayRanking(CurrentPlayer(), ranking);
  co_await Seconds(kStepSeconds);
  // Saves the ranking pay now, so it does not depend on the rest of the sign-in running.
  SaveGame();
}

// Grants come before the save at the end, so the cloud copy includes them.
void CloseSignIn(Player& player) {
  ShowRollTip("<color=blue>签到成功，奖励发放完毕，洞府里可以设置日志的开关</color>");
  GrantMemberDailyGift(player);
  PayVipEssence(player);
  for (const char* line : kClosingBanner) ShowRollTip(line);
  ShowRollTip(Cat("新的一天也要元气满满喔<color=red>", kCheers[RandomIndex(SizeOf(kCheers))], "</color>"));
  for (const char* line : {"-----", "----", "---"}) ShowRollTip(line);
  SaveGame(SaveReason::kCloudCopy);
}

}  // namespace

// The pauses add up to more than the monthly cards wait, so the last save holds their pay too.
Sequence GetNetTime::GetRankReward() {
  // Awaited, so the ranking pay is granted and saved before the page changes and the day's gifts
  // follow.
  co_await PayRankings(Canvas()["SignPanel"]);
  ShowPage("Fight");
  co_await Seconds(kStepSeconds);
  DayGift(CurrentPlayer());
  co_await Seconds(kStepSeconds);
  // Started and not awaited: the sign-in goes on even if the upload is slow or refused. The steps
  // below give it 6 * 0.2 = 1.2 seconds.
  Start(UploadRank(true));
  // The fixed pauses of a sign-in come to ten steps, 2 seconds, as long as the diamond card's
  // delay. Fewer or shorter steps would let the last save overtake that card's pay.
  for (int step = 0; step < kStepsForUpload; ++step) co_await Seconds(kStepSeconds);
  Canvas()["Fight/SoarPanel"].component<SoarFight>().ClearSoar();
  co_await Seconds(kStepSeconds);
  CloseSignIn(CurrentPlayer());
}

}  // namespace biluo
