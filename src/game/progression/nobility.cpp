/*
 * Lets the player put all of one currency into a nobility track. Each button goes through Ask,
 * which either names the minimum or asks for consent, and then shows the track with OpenNow. On
 * consent the matching InvestAll method reads the holdings afresh, moves them into the running
 * total, updates the rank and redraws the panel before saving. OpenNow shows the stored rank, so
 * the LevelUp call has to come before it.
 */
#include "game/progression/nobility.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/progression/attributes.h"
#include "game/progression/nobility_bonus.h"

namespace biluo {
namespace {

constexpr float kLeastYuanbao = 1e8f, kLeastDemonCoins = 1e6f;

// What sets one track's texts apart.
struct Offer {
  // `least` is mere text. The amounts really tested are kGoldUnit, kLeastYuanbao and
  // kLeastDemonCoins, so a changed minimum must be changed in both places.
  std::string_view currency, least, remark = "";
};

constexpr Offer kGoldOffer{"金币", "1京"};
constexpr Offer kYuanbaoOffer{"元宝", "1亿", "（包括背包中的元宝票）"};
constexpr Offer kDemonCoinOffer{"魔币", "100万"};

const Offer& OfferOf(NobilityTrack track) {
  if (track == NobilityTrack::Gold) return kGoldOffer;
  return track == NobilityTrack::DemonCoins ? kDemonCoinOffer : kYuanbaoOffer;
}

// `invest` is handed to the tip and does not run here, so the currency is untouched when this
// returns.
void Ask(const Offer& offer, bool enough, Action invest) {
  if (!enough) {
    ShowTipALL(Cat("最少需要投入", offer.least, offer.currency, "\n进度满之后将会自动升级"));
    return;
  }
  ShowTipALL(
      Cat("是否升级爵位【", offer.currency, "】\n点击确定后会将身上[所有的", offer.currency, "]投入", offer.remark))
      .OnReturn(std::move(invest));
}

}  // namespace

REGISTER_COMPONENT(Nobility);

void Nobility::OnCreate() {
  node().button("ExChange (1)").OnClick([this] { InvestmentGold(); });
  node().button("ExChange").OnClick([this] { InvestmentYB(); });
  node().button("ExChange (2)").OnClick([this] { InvestmentMB(); });
}

void Nobility::OpenNow(NobilityTrack track) {
  const NobilityStanding standing = GetNobilityNick(CurrentPlayer().xo, track);
  const NobilityBonus bonus = BonusOfNobilityRank(standing.rank);
  const std::string_view currency = OfferOf(track).currency;
  const auto amount = [&](double value) {
    // Gold is recorded in whole units, which the panel names 京, and so is printed as a plain
    // number; the other two are shortened by ConvertNum3_ALL.
    return Cat(track == NobilityTrack::Gold ? Cat(ToInt(value), "京") : ConvertNum3_ALL(value), currency);
  };
  node()
      .text("Text (4)")
      .Set(Cat(standing.name, "【", currency, "】\n攻防血 +", bonus.attributes * 100, "%\n灵石获得 +",
               bonus.spiritStones * 100, "%"));
  node().image("Exp/Image").SetFill(static_cast<float>(standing.progress) / static_cast<float>(standing.target));
  node().text("Exp/Text").Set(Cat(amount(standing.progress), "/", amount(standing.target)));
}

void Nobility::InvestmentGold() {
  Ask(kGoldOffer, CurrentPlayer().gold >= kGoldUnit, [this] { InvestAllGold(); });
  OpenNow(NobilityTrack::Gold);
}

void Nobility::InvestmentYB() {
  // The tickets in the bag count towards the minimum together with the player's own yuanbao, as
  // InvestAllYB takes both.
  Ask(kYuanbaoOffer, Bag().GetAllYB() + CurrentPlayer().YB >= kLeastYuanbao, [this] { InvestAllYB(); });
  OpenNow(NobilityTrack::Yuanbao);
}

void Nobility::InvestmentMB() {
  Ask(kDemonCoinOffer, CurrentPlayer().k2b >= kLeastDemonCoins, [this] { InvestAllMB(); });
  OpenNow(NobilityTrack::DemonCoins);
}

void Nobility::InvestAllGold() {
  Player& player = CurrentPlayer();
  // The total is an int, so no more is taken than still fits: at 2,147,483,000 there is room for
  // 647 units. A negative total counts as 0, which keeps this subtraction from overflowing.
  const int room = std::numeric_limits<int>::max() - std::max(player.xo.AllGold, 0);
  const int units = std::min(ToInt(player.gold / kGoldUnit), room);
  // The gold may have been spent between the question and the answer, so the minimum is tested
  // again; a full total ends here too.
  if (units < 1) return;
  // The quotient may have been rounded up.
  player.gold = std::max(player.gold - static_cast<float>(units) * kGoldUnit, 0.f);
  // Whole units move and the rest stays with the player: of 3.5 units, 3 are invested and half a
  // unit is kept.
  player.xo.AllGold += units;
  ShowTipALL(Cat("消耗金币", ConvertNum3_ALL(units), "京"));
  LevelUpGold(player.xo);
  // Follows LevelUpGold, so that the rebuilt stats can count the new rank.
  CalculateBaseAttribute(player);
  RedrawTopBar(true);
  OpenNow(NobilityTrack::Gold);
  SaveGame();
}

void Nobility::InvestAllYB() {
  Player& player = CurrentPlayer();
  const float tickets = Bag().TakeAllYB();
  // Reads and empties the purse in one step, so the same yuanbao cannot be counted twice. The
  // minimum is not tested again: whatever is held now goes in.
  const float invested = tickets + std::exchange(player.YB, 0.f);
  player.xo.AllYB += invested;
  ShowTipALL("消耗元宝" + ConvertNum3_ALL(invested));
  LevelUpYB(player.xo);
  CalculateBaseAttribute(player);
  RedrawTopBar(true);
  OpenNow(NobilityTrack::Yuanbao);
  SaveGame();
}

void Nobility::InvestAllMB() {
  Player& player = CurrentPlayer();
  const float invested = std::exchange(player.k2b, 0.f);
  player.xo.AllMB += invested;
  ShowTipALL("消耗魔币" + ConvertNum3_ALL(invested));
  LevelUpMB(player.xo);
  OpenNow(NobilityTrack::DemonCoins);
  SaveGame();
}

}  // namespace biluo
