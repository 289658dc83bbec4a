/*
 * Trades a fixed batch of cards for a fixed reward, driven by one CardSweep table for each kind.
 * EnterGate checks power or level and the cards held, AskOrSweep may ask first, SweepIfPurseAllows
 * looks at the yuanbao, and Sweep makes the trade and pays the rest. The Event tab enters this
 * path with a question, the UseUp functions without one and once for each full batch.
 */
#include "game/cave/card_sweeps.h"

#include "engine/services.h"
#include "engine/strings.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kReason = 1;
constexpr float kPowerGate = 1e9f, kLevelGate = 240;

// A sweep that pays yuanbao first turns a full purse into tickets.
constexpr float kFullPurse = 9e8f, kYuanbaoToTickets = 2.5e8f;
// 2.5e8 yuanbao for 25,000 tickets is 10,000 a ticket, the same rate at which 90,000 tickets give
// back 9e8. Change these figures together.
constexpr int kTicketsGained = 25'000;
constexpr std::string_view kTicketId = "6001339";
// A sweep that costs yuanbao refills an empty purse from tickets.
constexpr int kTicketsUsed = 90'000;

// All amounts are for the whole batch, not for one card: the boss table's 17,500 boss kills over
// 500 cards are 35 a card. The gate is a pointer to member, so that one check can read power for
// one sweep and level for another.
struct CardSweep {
  std::string_view entry;
  std::string_view name, nameInLog;
  std::string_view card, cardAsShown;
  int cards;
  float BaseItem::*gate;  // must be above `gateValue`
  float gateValue;
  std::string_view explanation, reportEnding;
  std::vector<Goods> items;
  float yuanbao, gold, experience;  // negative yuanbao are its price
  int kills, bossKills;
};

const CardSweep kBosses{.entry = "QuickBOSS",
                        .name = "BOSS",
                        .nameInLog = "boss",
                        .card = "BOSS刷新卡",
                        .cardAsShown = "<color=orange>BOSS刷新卡</color>",
                        .cards = 500,
                        .gate = &BaseItem::ce,
                        .gateValue = kPowerGate,
                        .explanation =
                            "战力大于10亿才可以使用此功能，\n点击后消耗500张<color=orange>BOSS刷新卡</color>，\n"
                            "直接获得500张卡的资源，\n按boss页面的所有boss计算",
                        .reportEnding = "",
                        .items = {{"白虎宝珠", 190},
                                  {"朱雀宝珠", 190},
                                  {"玄武宝珠", 190},
                                  {"青龙宝珠", 190},
                                  {"天罚残页", 180},
                                  {"龙鳞", 900},
                                  {"空冥石", 3000},
                                  {"大魔石", 150},
                                  {"坦桑石", 1000},
                                  {"玄铁重剑", 10},
                                  {"打狗棒", 10},
                                  {"绣花针", 10},
                                  {"极冰石胆", 180},
                                  {"玄星石", 30}},
                        .yuanbao = 2.6e7f,
                        .gold = 5e13f,
                        .experience = 1.2e14f,
                        .kills = 0,
                        .bossKills = 17'500};

// The only table with negative yuanbao. The sign makes SweepIfPurseAllows test for a purse too
// small instead of one too full, and makes Sweep charge the price.
const CardSweep kDungeons{
    .entry = "QuickCopy",
    .name = "副本",
    .nameInLog = "副本",
    .card = "副本重置卡",
    .cardAsShown = "副本重置卡",
    .cards = 300,
    .gate = &BaseItem::level,
    .gateValue = kLevelGate,
    .explanation =
        "等级大于241级才可以使用此功能，\n点击后消耗300张<color=orange>副本重置卡</color>，\n"
        "直接获得300张卡的资源，\n按副本页面的所有副本计算\n此扫荡会默认购买6次副本，因此需要消耗1400万元宝",
    .reportEnding = "，每次超级扫荡需要消耗1400万元宝用来购买副本次数",
    .items = {{"龙血石", 3600},
              {"龙鳞", 3600},
              {"玄武宝珠", 1800},
              {"白虎宝珠", 1800},
              {"朱雀宝珠", 1800},
              {"青龙宝珠", 1800},
              {"精金石", 10'000},
              {"玄星石", 960},
              {"蛋炒饭", 1800}},
    .yuanbao = -1.4e7f,
    .gold = 2.808e13f,
    .experience = 1.62e14f,
    .kills = 3'358'800,
    .bossKills = 270'000};

const CardSweep kSecretRealms{
    .entry = "QuickSpe",
    .name = "秘境",
    .nameInLog = "秘境",
    .card = "秘境刷新卡",
    .cardAsShown = "<color=orange>秘境刷新卡</color>",
    .cards = 200,
    .gate = &BaseItem::ce,
    .gateValue = kPowerGate,
    .explanation =
        "战力大于10亿才可以使用此功能，\n点击后消耗200张<color=orange>秘境刷新卡</color>，\n"
        "直接获得200张卡的资源，\n按秘境页面的所有关卡计算",
    .reportEnding = "",
    .items = {{"天罚残页", 183'600}, {"龙鳞", 20'800}, {"龙血石", 21'800}, {"九级原石", 52}, {"玄星石", 40}},
    .yuanbao = 5.67e7f,
    .gold = 1e14f,
    .experience = 2.68e14f,
    .kills = 1'499'000,
    .bossKills = 292'200};

// Turns part of a full purse into tickets.
void NewMethod6() {
  const ItemPtr ticket = NewItemById(kTicketId);
  const Trade trade{.pay = {{Currency::Yuanbao, kYuanbaoToTickets}},
                    .get = {{ticket ? ticket->nickName : "", kTicketsGained}},
                    .reason = 121};
  if (TradeOrTell(trade)) ShowTip("元宝过多，已经自动转化为元宝票放在背包");
}

void RefillPurse() {
  // Needs at least 90,002 tickets, so some remain after the use. With fewer, nothing happens and
  // no tip is shown here.
  if (const ItemPtr tickets = Bag().FindItem("10000元宝"); tickets && tickets->count > kTicketsUsed + 1) {
    Bag().UseItem(true, tickets, kTicketsUsed);
    ShowRollTip("<color=purple>使用元宝票成功，获得9亿元宝</color>");
  }
}

// The cards spent, 0 when the sweep did not run.
int Sweep(const CardSweep& sweep) {
  // Hidden before the checks, so the entry disappears even when the sweep then fails for lack of
  // cards.
  Canvas()["Other/Event"][sweep.entry].Hide();
  if (Bag().Count(sweep.card) < sweep.cards) {
    // Compares addresses, which works because the tables are passed on by reference; a copied
    // CardSweep would get the general wording.
    ShowTip(&sweep == &kDungeons ? "副本刷新卡数量不足" : "数量不足");
    return 0;
  }
  // Cards and items change hands in one trade. If it is refused, the function returns before any
  // currency, experience or kills are added.
  if (!TradeOrTell({.pay = {{sweep.card, sweep.cards}}, .get = sweep.items})) return 0;
  for (const Goods& item : sweep.items) {
    ShowRollTip(
        Cat("<color=blue>扫荡", sweep.nameInLog, sweep.cards, "次获得 ", item.name, " *", item.amount, "</color>"));
  }
  Player& player = CurrentPlayer();
  player.AddYB(sweep.yuanbao, kReason);
  if (sweep.yuanbao < 0) player.MB += sweep.yuanbao;
  player.AddGold(sweep.gold, kReason);
  player.AddExp(sweep.experience, kReason);
  player.AddKillCount(sweep.kills, false);
  player.AddKillCount(sweep.bossKills, true);
  return sweep.cards;
}

// A purse that is too full or too empty is seen to in place of the sweep, which then reports 0.
void SweepIfPurseAllows(const CardSweep& sweep) {
  const float purse = CurrentPlayer().YB;
  int swept = 0;
  // Both bounds are exclusive: a purse of exactly 9e8 still takes a paying sweep, and one of
  // exactly 1.4e7 can still afford the dungeons. The report and the save follow in every branch.
  if (sweep.yuanbao > 0 && purse > kFullPurse) {
    NewMethod6();
  } else if (sweep.yuanbao < 0 && purse < -sweep.yuanbao) {
    RefillPurse();
  } else {
    swept = Sweep(sweep);
  }
  ShowRollTipThenTip(Cat("扫荡", swept, "次", sweep.name, "成功", sweep.reportEnding));
  SaveGame();
}

void AskOrSweep(const CardSweep& sweep, bool talk) {
  if (!talk) return SweepIfPurseAllows(sweep);
  // The callback keeps a reference to the sweep, so it must outlive the dialog, as the tables at
  // namespace scope do. The purse and the cards are checked again on confirming, since either may
  // have changed meanwhile; the power or level gate is not.
  ShowConfirm(Cat("是否要使用一键扫荡", sweep.name, "功能\n", sweep.explanation, "\n<color=red>每次扫荡消耗",
                  sweep.cards, "张</color>"),
              [&sweep] { SweepIfPurseAllows(sweep); });
}

void EnterGate(const CardSweep& sweep, bool talk) {
  const int64_t held = Bag().Count(sweep.card);
  // The value must be above the gate: a power of exactly 1e9 is refused.
  if (!(CurrentPlayer().*sweep.gate > sweep.gateValue)) {
    ShowTip(std::string(sweep.explanation));
  } else if (held < sweep.cards) {
    ShowTip(Cat("数量不足，当前拥有", sweep.cardAsShown, "*", held, "\n", sweep.explanation));
  } else {
    AskOrSweep(sweep, talk);
  }
}

// The gates of the boss, dungeon and secret-realm sweeps. With `talk` the player is asked first.
void QBOSS(bool talk) { EnterGate(kBosses, talk); }
void QCopy(bool talk) { EnterGate(kDungeons, talk); }
void QSpe(bool talk) { EnterGate(kSecretRealms, talk); }

// The number of passes is fixed at the start: 1,250 boss cards make 2 passes and leave 250.
// Counting down, instead of counting the bag again, ends the loop even when passes spend no cards
// because a gate refuses or the purse is seen to first.
void UseUpCards(const CardSweep& sweep, void (*gate)(bool talk)) {
  for (int64_t left = Bag().Count(sweep.card) / sweep.cards; left > 0; --left) gate(false);
}

}  // namespace

void OfferCardSweeps(const EventTab& events) {
  events.Offer(kBosses.entry, [] { QBOSS(true); });
  events.Offer(kDungeons.entry, [] { QCopy(true); });
  events.Offer(kSecretRealms.entry, [] { QSpe(true); });
}

// The table and the gate must belong together: the table sets the number of passes, and the gate
// decides which cards they spend.
void UseUpBossCards() { UseUpCards(kBosses, QBOSS); }
void UseUpDungeonCards() { UseUpCards(kDungeons, QCopy); }
void UseUpSecretRealmCards() { UseUpCards(kSecretRealms, QSpe); }

}  // namespace biluo
