// The entries of the activity window that open a ladder of rewards.
#include <string>
#include <utility>

#include "engine/errors.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/ladder_panel.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

// At most so many tiers of the longer ladders are shown at once, the lowest unclaimed first.
constexpr int kShownTiers = 10;

// The two ladders of the endless floors, which differ in their panel, their words and whether a shortfall names the
// floors reached.
void OpenEndlessLadder(Activitys& activities, int panel, std::string intro, bool withFloors) {
  // The handler below keeps its own copy of the list, so it does not depend on this local, however
  // long the panel holds on to it. It looks up tiers[index] without a range check, so the index
  // must be a position in this complete list, even while claimed tiers are left out of view.
  const std::vector<Tier> tiers = EndlessTiers();
  OpenLadder(activities,
             {.panel = panel,
              .intro = std::move(intro),
              .tiers = tiers,
              .shortfall = [tiers, withFloors](
                               int index) { return EndlessShortfall(CurrentBasePlayer(), tiers[index], withFloors); },
              .unclaimedOnly = true});
}

}  // namespace

// The player is fetched anew on each call of the shortfall, so the answer follows the power at
// that moment and not the power at the opening.
void Activitys::Copy_2() {
  const std::vector<Tier> tiers = PowerTiers();
  OpenLadder(*this, {.panel = 2, .intro = "战力越高奖励越丰厚", .tiers = tiers, .shortfall = [tiers](int index) {
                       return PowerShortfall(CurrentBasePlayer(), tiers[index]);
                     }});
}

// SlayingShortfall takes the position itself, because the first three tiers are judged differently
// from the rest. The order of SlayingTiers is therefore part of the rule, and no list needs to be
// captured.
void Activitys::Copy_3() {
  OpenLadder(*this, {.panel = 3,
                     .intro = "通关副本就有丰富奖励",
                     .tiers = SlayingTiers(),
                     .shortfall = [](int index) { return SlayingShortfall(CurrentBasePlayer(), index); },
                     .claimedFirst = true});
}

void Activitys::Copy_11() {
  const std::vector<Tier> tiers = SpendingTiers();
  OpenLadder(*this, {.panel = 11,
                     .intro = "所有消耗元宝的地方都会计入，每个档次的奖励都很超值",
                     .tiers = tiers,
                     .shortfall = [tiers](int index) { return SpendingShortfall(CurrentBasePlayer(), tiers[index]); }});
}

void Activitys::Copy_18() {
  OpenEndlessLadder(*this, 18, "无尽层数越高奖励越多。\n可获得青龙宝珠、白虎宝珠、朱雀宝珠、玄武宝珠", true);
}

void Activitys::Copy_22() { OpenEndlessLadder(*this, 22, "无尽层数越高奖励越多", false); }

// The reopening passes false, which leaves the intro empty, so the introduction goes with the
// first opening only. The handler holds this object's pointer, so the window must outlive the
// panel's use of it.
void Activitys::Copy_19(bool withTip) {
  const std::vector<Tier> tiers = TowerTiers();
  OpenLadder(*this, {.panel = 19,
                     .intro = withTip ? "通天层数越高奖励越多。\n可获得蛋炒饭、龙鳞、龙血石、空冥石" : "",
                     .tiers = tiers,
                     .shortfall = [tiers](int index) { return TowerShortfall(CurrentBasePlayer(), tiers[index]); },
                     .unclaimedOnly = true,
                     .slots = kShownTiers,
                     .reopen = [this] { Copy_19(false); }});
}

// This ladder alone has a step before the grant: each claimed tier raises the black market count
// through GrantBlackMarketPurchase, apart from the goods listed in the tier.
void Activitys::Copy_20() {
  const std::vector<Tier> tiers = VipTiers();
  OpenLadder(*this, {.panel = 20,
                     .intro = "VIP等级越高奖励越多。\n可获得黑市购买次数、心法直升卷、龙腥草、碎灭花\n"
                              "<color=red><黑市次数最多累加50次，超过将不会再增加></color>",
                     .tiers = tiers,
                     .shortfall = [tiers](int index) { return VipShortfall(CurrentBasePlayer(), tiers[index]); },
                     .unclaimedOnly = true,
                     // The grant that follows saves the raised count with the rewards.
                     .beforeGrant =
                         [] {
                           GrantBlackMarketPurchase(CurrentBasePlayer());
                           ShowRollTip("黑市购买次数+1");
                         }});
}

void Activitys::Copy_21(bool withTip) {
  const std::vector<Tier> tiers = DivineGearTiers();
  // The score is worked out once per opening and captured, unlike the other ladders, which read
  // the player on each call. Gear changed while the panel is open counts only after Copy_21 runs
  // again, as the reopening does. By the rules in the intro, eight pieces of the third grade make
  // 8 * 3 = 24 points.
  const int score = DivineGearScore(CurrentBasePlayer());
  Log(Cat("divine gear score ", score));
  OpenLadder(*this,
             {.panel = 21,
              .intro = withTip ? "神装等级越高奖励越多。可获得玄星石、极冰石胆\n\n<color=orange>神装分数计算规则："
                                 "1级神装星光计1分\n2级神装沧溟计2分，3级神装神舞计3分\n"
                                 "4级神装霸王计4分，5级神装咸鱼计6分\n6级神装天仙计8分，7级神装金仙计10分\n"
                                 "8级神装玄仙计12分，9级神装仙王计15分\n10级神装仙帝计18分，11级神装超圣计22分"
                                 "</color>"
                               : "",
              .tiers = tiers,
              .shortfall = [tiers, score](int index) { return DivineGearShortfall(score, tiers[index]); },
              .unclaimedOnly = true,
              .slots = kShownTiers,
              .reopen = [this] { Copy_21(false); }});
}

}  // namespace biluo
