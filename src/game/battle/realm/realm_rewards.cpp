#include "game/battle/realm/realm_rewards.h"

#include <span>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/grant.h"
#include "game/core/item_factory.h"
#include "game/core/member_tier.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/progression/nobility_bonus.h"

namespace biluo {
namespace {

constexpr int kReason = 1;
constexpr int kFirstClearStones = 1, kSweepStonesPerFloor = 2;
constexpr int kBought = 2;  // a slot of a collection

// A material that only buys the slots of one collection. Once they are all bought, the sweep pays another instead.
struct Substitute {
  std::string_view material, instead;
  decltype(XianJieAtt::petHelp) XianJieAtt::*slots;
  size_t slotsInUse;

  bool AppliesTo(const XianJieAtt& owned) const {
    return std::ranges::all_of(std::span(owned.*slots).first(slotsInUse), [](int slot) { return slot == kBought; });
  }
};
constexpr std::array kSubstitutes = {Substitute{"燚焱炎火", "圣器碎片", &XianJieAtt::fireInfinite, 50},
                                     Substitute{"天晶石", "圣装碎片", &XianJieAtt::petHelp, 35}};

std::string_view SweepMaterial(const RealmDungeon& dungeon, const XianJieAtt& owned) {
  const auto* row = FindIf(kSubstitutes, [&](const Substitute& one) { return one.material == dungeon.material; });
  return row && row->AppliesTo(owned) ? row->instead : dungeon.material;
}

void ExchangeLeftovers(const XianJieAtt& owned) {
  for (const Substitute& row : kSubstitutes) {
    const int64_t held = Bag().Count(row.material);
    if (held == 0 || !row.AppliesTo(owned)) continue;
    // Paid and given whole, or not at all.
    const Trade exchange{.pay = {{row.material, held}}, .get = {{row.instead, held}}};
    if (!Bag().Check(exchange)) Bag().Apply(exchange);
  }
}

// True for a first clear.
bool PayWin(Player& player, std::vector<int>& cleared, int level, int spiritStones, FightLog& log) {
  player.AddGold(static_cast<float>(level), kReason);
  player.AddExp(static_cast<float>(level), kReason);
  log.Add("你赢了这场战斗");
  if (Has(cleared, level)) return false;
  cleared.push_back(level);
  player.AddLingShi(spiritStones);
  log.Add("获得一块<color=#ee0099>灵石</color>");
  return true;
}

}  // namespace

void WinRealmStage(Player& player, const RealmLadder& ladder, int level, FightLog& log) {
  PayWin(player, player.mo.*ladder.cleared, level, ladder.spiritStones, log);
  RedrawTopBar();
  SaveGame();
}

void WinDungeonFloor(Player& player, const RealmDungeon& dungeon, int level, FightLog& log) {
  std::vector<int>& cleared = player.mo.*dungeon.cleared;
  if (PayWin(player, cleared, level, kFirstClearStones, log)) {
    const std::string material = Grant(NewItem(dungeon.material), dungeon.firstClearAmount, kReason);
    ShowRollTip(
        Cat("首次通关 ", dungeon.name, " 第", cleared.size(), "层，获得", material, "*", dungeon.firstClearAmount));
  }
  RedrawTopBar();
  SaveGame();
}

void SweepRealm(Player& player) {
  MMOrpg& progress = player.mo;
  if (!progress.clear) {
    ShowTip(kOneSweepADay);
    return;
  }
  float multiplier = 1;
  GetLingshi(player.xo, multiplier);
  AddMemberSpiritStoneBonus(player, multiplier);

  const int stageStones = kRealmStages.spiritStones * SizeOf(progress.normalLV);
  const int bossStones = kRealmBosses.spiritStones * SizeOf(progress.boss);
  int baseStones = stageStones + bossStones;
  for (const auto& dungeon : kRealmDungeons) baseStones += kSweepStonesPerFloor * SizeOf(progress.*dungeon.cleared);
  const int stones = ToInt(multiplier * static_cast<float>(baseStones));
  progress.allLS = SaturatingAdd(progress.allLS, stones);
  player.AddLingShi(stones);
  progress.clear = false;

  ExchangeLeftovers(player.xo);
  ShowRollTip(Cat("扫荡仙界关卡完毕，获得灵石*", stageStones));
  ShowRollTip(Cat("扫荡仙界BOSS完毕，获得灵石*", bossStones));
  for (const RealmDungeon& dungeon : kRealmDungeons) {
    const int floors = SizeOf(progress.*dungeon.cleared), amount = dungeon.sweepAmount * floors;
    if (amount == 0) continue;
    const std::string material = Grant(NewItem(SweepMaterial(dungeon, player.xo)), amount, kReason);
    ShowRollTip(Cat("扫荡", dungeon.name, "完毕，获得灵石*", kSweepStonesPerFloor * floors, dungeon.sweepComma,
                    material, "*", amount));
  }
  SaveGame(SaveReason::kCloudCopy);
  ShowTipALL(Cat("扫荡仙界BOSS、关卡、副本完毕\n获得灵石*", stones,
                 multiplier > 1 ? Cat("+", (multiplier - 1) * 100, "%") : ""));
}

}  // namespace biluo
