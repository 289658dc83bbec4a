// Cards that reset a timer or a counter, and the dungeon card's sweep.
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/role_page.h"
#include "game/core/screen_requests.h"
#include "game/items/item_effects.h"
#include "game/items/knapsack.h"
#include "game/online/daily_reset.h"

namespace biluo {
namespace {

using Kind = ItemEffect::Kind;

constexpr float kLastLevelWithoutSweep = 240;
constexpr int64_t kSweepExperience = 180'000'000'000, kSweepGold = 31'200'000'000;
constexpr const char* kSweepText = "输入数量大于1时可以直接获得副本内掉落的物品";
constexpr int kSweepReason = 104;

// Asking for this many cards sweeps instead of resetting, and multiplies the drops.
struct Sweep {
  int asked;
  float yuanbao;
  int rewardFactor;
};

constexpr Sweep kSweeps[] = {{3, 136'000, 2}, {6, 576'000, 3}};

constexpr std::pair<std::string_view, int> kSweepDrops[] = {
    {"6001565", 178}, {"6001229", 208}, {"6001230", 71}, {"6001333", 972}, {"6001334", 1}, {"6001335", 1},
    {"6001336", 13},  {"6001337", 30},  {"6001263", 2},  {"6001262", 2},   {"6001292", 2}, {"6001283", 2},
    {"6001257", 1},   {"6001256", 1},   {"6001255", 1},  {"6001254", 1},   {"6001400", 1}};

bool IsBulkUse(const ItemUse& use) {
  return use.asked >= 2 && use.held - 1 > use.asked && CurrentPlayer().level > kLastLevelWithoutSweep;
}

const Sweep* SweepOf(const ItemUse& use) {
  return IsBulkUse(use) ? FindIf(kSweeps, [&](const Sweep& sweep) { return sweep.asked == use.asked; }) : nullptr;
}

Trade PriceOf(const Sweep& sweep) { return {.pay = {{Currency::Yuanbao, sweep.yuanbao}}, .reason = kSweepReason}; }

// Pays for the sweep and grants what the dungeons would have dropped.
void ADDCOPY(const Sweep& sweep) {
  Player& player = CurrentPlayer();
  Bag().Apply(PriceOf(sweep));
  for (const auto& [id, count] : kSweepDrops) Bag().Give({NewItemById(id), count * sweep.asked});
  player.AddExp(static_cast<float>(sweep.rewardFactor * kSweepExperience), -1);
  player.AddGold(static_cast<float>(sweep.rewardFactor * kSweepGold), -1);
  ShowRollTip(kSweepText);
  RedrawTopBar();
}

// Too few yuanbao refuse the card before it is taken: taken, it would be lost, and the sweep's line shown for nothing.
bool MayUseDungeonCard(ItemUse& use) {
  const Sweep* sweep = SweepOf(use);
  return !sweep || Require(!Bag().Check(PriceOf(*sweep)), "元宝不足");
}

void UseDungeonCard(ItemUse& use) {
  if (const Sweep* sweep = SweepOf(use)) {
    use.successText = kSweepText;
    use.alwaysShowText = true;
    return ADDCOPY(*sweep);
  }
  use.successText = "副本次数已经重置";
  ResetCopy(CurrentPlayer());
  ShowPage("Fight");
  if (IsBulkUse(use)) ShowRolePage(CurrentPlayer(), "Blessing");
}

// The first entry is the role's creation, which other rules read.
bool HasSignInToUndo(ItemUse&) { return Require(CurrentPlayer().log.signlist.size() > 1, "没有可以重置的签到记录"); }

void UndoSignIn(ItemUse& use) {
  CurrentPlayer().log.signlist.pop_back();
  ShowPage("Role");
  use.successText = "使用成功，签到已经重置";
}

ItemEffect RefreshCard(void (*reset)(BasePlayer&), const char* text) {
  return {.kind = Kind::Single, .apply = [=](ItemUse& use) {
            reset(CurrentPlayer());
            ShowPage("Fight");
            use.successText = text;
          }};
}

ItemEffect SwitchOn(bool Player::*flag, const char* text) {
  return {.kind = Kind::Single, .apply = [=](ItemUse& use) {
            CurrentPlayer().*flag = true;
            use.successText = text;
          }};
}

}  // namespace

void AddResetEffects(ItemEffects& effects) {
  effects.Add("副本重置卡", {Kind::Single, MayUseDungeonCard, UseDungeonCard});
  effects.Add("签到重置卡", {Kind::Single, HasSignInToUndo, UndoSignIn});
  effects.Add("BOSS刷新卡", RefreshCard(&ResetBoss, "BOSS刷新时间已经重置"));
  effects.Add("秘境刷新卡", RefreshCard(&ResetSecret, "秘境刷新时间已经重置"));
  effects.Add("藏天丹", SwitchOn(&Player::exchangeE, "神装兑换次数已经重置"));
  effects.Add("神行の散", SwitchOn(&Player::quickFight, "使用成功，战斗速度大幅提升"));
}

}  // namespace biluo
