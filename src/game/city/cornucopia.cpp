/*
 * Trades experience, gold and spare scrolls for artifact fragments and runs a batch of bag
 * features along the way. OfferCornucopia works out how many fragments the player can afford and
 * asks; Exchange runs on the player's consent. It checks everything again, takes the payment, runs
 * the batch and then grants the fragments and saves. Two scoped objects control the batch: one
 * switches cardB on, the other holds back saving.
 */
#include "game/city/cornucopia.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/strings.h"
#include "game/cave/card_sweeps.h"
#include "game/cave/other.h"
#include "game/city/artifacts.h"
#include "game/city/forge_conversion_panel.h"
#include "game/city/forge_conversions.h"
#include "game/city/large_grant.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

constexpr float kLevelNeeded = 399;
constexpr float kExperiencePerFragment = 3e13f, kGoldPerFragment = 1e13f;
// Packs and cards are used up in bulk only when there are more than ten; smaller stocks stay in
// the bag.
constexpr int64_t kBulkUseAbove = 10;
constexpr int kCornucopiaReason = 1;
constexpr std::string_view kScroll = "心法直升卷", kTycoonPack = "神壕礼包", kVipCard = "vip积分卡";
constexpr std::string_view kNote =
    "\n<color=purple>当前版本还会自动使用<color=yellow>换石胆2</color>、<color=yellow>副本扫荡</color>、<color=yellow>"
    "BOSS扫荡</color>、<color=yellow>秘境扫荡</color>、<color=yellow>快速升级</color>、<color=yellow>背包中所有的神豪礼包"
    "</color>、<color=yellow>背包中所有的vip积分卡</color>功能，因此会卡顿1分钟左右，请准备好再使用此功能</color>";

// The scrolls beyond the first, which a locked stack keeps.
int64_t SpareScrolls(bool& locked) {
  // The count is returned for a locked stack too, so callers must look at locked themselves: the
  // offer mentions the scrolls, the exchange leaves them out. Of 5 scrolls 4 are spare; with one
  // or none the result is zero.
  const ItemPtr scrolls = Bag().FindItem(kScroll);
  locked = scrolls && scrolls->lockItem;
  return scrolls && scrolls->count > 1 ? ToLong(scrolls->count) - 1 : 0;
}

void UseVipCards() {
  const ItemPtr cards = Bag().FindItem(kVipCard);
  if (!cards || ToLong(cards->count) <= kBulkUseAbove) return;
  // Uses the whole stack in one call.
  Bag().UseItem(true, cards, ToLong(cards->count));
  ShowRollTip("<color=purple>背包中的vip积分卡数量不足1，使用vip积分卡成功</color>");
}

// Gives the privilege flag back its value however the batch ends.
class [[nodiscard]] PrivilegeForBatch {
 public:
  // The earlier value is kept because the player may already have had cardB. Copying is ruled out,
  // since the destructor of a copy would write the flag a second time.
  PrivilegeForBatch() : before_(CurrentPlayer().cardB) { CurrentPlayer().cardB = true; }
  PrivilegeForBatch(const PrivilegeForBatch&) = delete;
  PrivilegeForBatch& operator=(const PrivilegeForBatch&) = delete;
  ~PrivilegeForBatch() { CurrentPlayer().cardB = before_; }

 private:
  bool before_;
};

// Runs with saving off; the quick upgrade that follows writes the save.
void RunBulkFeatures() {
  if (Bag().Count(kTycoonPack) > kBulkUseAbove) {
    Bag().OpenShenHao(2);
    ShowRollTip("<color=purple>背包中的神豪礼包数量不足1，使用神豪礼包成功</color>");
  }
  UseVipCards();
  UseUpDungeonCards();
  ShowRollTip("背包中的副本刷新卡不足500，扫荡副本成功");
  UseUpSecretRealmCards();
  ShowRollTip("背包中的BOSS刷新卡不足500，扫荡BOSS成功");
  UseUpDungeonCards();
  UseUpBossCards();
  UseUpDungeonCards();
  ShowRollTip("背包中的秘境刷新卡不足500，扫荡秘境成功");
  ShowRollTip("背包中所有的食物已经通过<color=red>换石胆2</color>功能换成对应的材料");
  ConvertFood();
}

void Exchange(int64_t fragments) {
  Player& player = CurrentPlayer();
  const float experience = static_cast<float>(fragments) * kExperiencePerFragment;
  const float gold = static_cast<float>(fragments) * kGoldPerFragment;
  // The balance is tested again because it may have changed while the question was open; the
  // number of fragments is the one agreed to.
  if (player.exp < experience || player.gold < gold) return void(ShowTip("经验或者金币不足"));
  bool locked = false;
  int64_t scrolls = SpareScrolls(locked);
  if (locked) {
    ShowTip("<color=red>心法直升卷</color>需要解锁才能兑换，兑换比例1：1");
    scrolls = 0;
  }
  // This trade is never applied. It serves to ask the bag whether payment and gain are possible
  // and to work out the real gain; the payment and the grant are made separately below.
  Trade trade{.get = {{std::string(kArtifactFragment), fragments + scrolls}}, .reason = kCornucopiaReason};
  if (scrolls > 0) trade.pay.emplace_back(std::string(kScroll), scrolls);
  if (const auto refusal = Bag().Check(trade)) return void(ShowTip(refusal->text));
  // Has to be asked before the grant, as the result depends on the fragments already in the bag.
  const int64_t gained = GrantedAmount(trade.get[0]);
  player.AddExp2(-experience, kCornucopiaReason);
  player.AddGold(-gold, kCornucopiaReason);
  // Takes the scrolls from the stack, which is looked up afresh.
  if (scrolls > 0) Bag().AddItem(Bag().FindItem(kScroll), false, scrolls, kCornucopiaReason);
  {
    // Lives in the outer block so that cardB also holds during the quick upgrade, and gets its old
    // value back right after it.
    const PrivilegeForBatch privilege;
    {
      // Must end before Quick is called: with saves still held, the save at the end of the quick
      // upgrade would not be written.
      const QuietBatch savingOff({.holdSaves = true, .muteTips = false, .saveAtEnd = false});
      RunBulkFeatures();
    }
    Other::instance->Quick(false);  // saves locally at its end
  }
  ShowRollTip("<color=blue>使用快速升级成功</color>");
  // The fragments arrive after the batch and before the cloud save, so that copy holds both the
  // payment and the gain.
  Bag().Grant(kArtifactFragment, fragments + scrolls);
  SaveGame(SaveReason::kCloudCopy);
  CalculateBaseAttribute(player);
  RedrawTopBar(true);
  ShowTipALL(Cat("兑换成功，消耗\n", ConvertNum2(experience), "经验\n", ConvertNum2(gold), "金币\n", scrolls,
                 "个<color=red>心法直升卷</color>得到\n<color=#ee0099>神器の碎片</color>*", gained));
  // Each pass looks for the cards again and does nothing once ten or fewer are found.
  for (int pass = 0; pass < 3; ++pass) UseVipCards();
}

}  // namespace

void OfferCornucopia() {
  const Player& player = CurrentPlayer();
  if (!TechniquesComplete(player) || player.level < kLevelNeeded) {
    return void(ShowTip("399级并且9本心法全部达到8192级将开放聚宝盆"));
  }
  // The scarcer of the two sets the number, rounded down. With 100 trillion experience and 25
  // trillion gold these allow 3 and 2, so 2 fragments are offered for 60 trillion and 20 trillion.
  const auto fragments = static_cast<int64_t>(
      std::min(std::floor(player.exp / kExperiencePerFragment), std::floor(player.gold / kGoldPerFragment)));
  if (fragments < 1) return void(ShowTip("无法兑换\n金币不足10兆或者经验不足30兆"));
  const float experience = static_cast<float>(fragments) * kExperiencePerFragment;
  const float gold = static_cast<float>(fragments) * kGoldPerFragment;
  std::string text = Cat("是否消耗", ConvertNum2(experience), "经验、", ConvertNum2(gold),
                         "金币\n兑换<color=#ee0099>神器の碎片</color>*", fragments, kNote);
  bool locked = false;
  const int64_t scrolls = SpareScrolls(locked);
  if (scrolls > 0) {
    // A locked stack only adds a hint to the text, and the offer stays at the fragments from
    // experience and gold. An unlocked one rewrites the question with one more fragment for each
    // spare scroll.
    text = locked ? text + "\n<color=red>心法直升卷</color>需要解锁才能兑换"
                  : Cat("是否消耗\n", ConvertNum2(experience), "经验\n", ConvertNum2(gold), "金币\n", scrolls,
                        "个<color=red>心法直升卷</color>兑换\n<color=#ee0099>神器の碎片</color>*", fragments + scrolls,
                        kNote);
  }
  // A very large grant on an existing stack loses part of itself, which the player learns before paying.
  const int64_t offered = fragments + (locked ? 0 : scrolls);
  if (const int64_t gained = GrantedAmount({kArtifactFragment, offered}); gained != offered) {
    text +=
        Cat("\n<color=red>背包中已有神器の碎片，一次获得", offered, "个时会少得10万个，实际获得", gained, "个</color>");
  }
  // Only the fragments are fixed here. Exchange counts the scrolls anew, so their number and lock
  // at the time of consent decide.
  ShowConfirm(text, [fragments] { Exchange(fragments); });
}

}  // namespace biluo
