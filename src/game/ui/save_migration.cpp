// Brings a loaded save up to the rules of this version and this month.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/level_caps.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/guild/gang_join.h"
#include "game/items/knapsack.h"
#include "game/online/daily_reset.h"
#include "game/online/login_role.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

// Versions are read without their dots.
constexpr float kDottedVersionsAbove = 100;
constexpr float kLastVersionWithLooseCaps = 2277;
constexpr float kFirstVersionWithFloatCoins = 3677;

// An exit time that falls in 1970, the start of Unix time, is replaced by the current time, except
// on iOS.
void RepairExitTime(Player& player, DateTime now) {
  if (!VivazEvud::IOS() && Contains(player.log.exittime, "1970")) player.log.exittime = now.Format(kMinutePattern);
}

void ResetOnceAMonth(Player& player, DateTime now) {
  // Months are numbered from June 2022 as 0, so January 2023 gives 12 + 1 - 6 = 7. The number is
  // kept in the save, so the base month must not change.
  const int month = (now.Year() - 2022) * 12 + now.Month() - 6;
  if (Has(player.xo.oldAcTime, month)) return;
  player.xo.oldAcTime.push_back(month);
  ResetAct(player);
}

void RecallSpentPills(const Player& player) {
  for (int index = 0; index < SizeOf(kBreakthroughPills); ++index) {
    // Pill and cap share an index. A player who stands exactly at a cap keeps its pill; one level
    // above, the pill is recalled.
    if (player.level > static_cast<float>(kLevelCaps[index])) MainScreen().RecoveryProp(kBreakthroughPills[index]);
  }
}

void GrantVipSkills(Player& player) {
  constexpr int kFromVip = 8;
  if (player.vip < kFromVip) return;
  player.heart7.skill4.use = player.heart8.skill1.use = true;
  player.RefreshSkillSlots(player.heart7);
  player.RefreshSkillSlots(player.heart8);
  // The skill was switched on above, so its book in the bag has no more use. The next book goes
  // only if its skill is already on.
  MainScreen().RecoveryProp("技能·真·天罚");
  if (player.heart9.skill1.use) MainScreen().RecoveryProp("技能·不死之身");
}

void DropOldestClaimKeys(std::vector<std::string>& keys) {
  constexpr int kMostKept = 300, kDropped = 200;
  // At 301 keys the first 200 go and 101 stay; exactly 300 are left alone. This counts on new keys
  // being added at the back.
  if (SizeOf(keys) > kMostKept) keys.erase(keys.begin(), keys.begin() + kDropped);
}

void CapHerbBonuses(Player& player) {
  for (float* bonus : {&player.lxc, &player.smh}) {
    // Works both ways: 0.99 rises to 0.999 and 1.2 falls to it.
    if (*bonus >= 0.99f) *bonus = 0.999f;
  }
}

void TakeBackLooseGains(Player& player) {
  constexpr float kSeventhRealmCap = 255;
  if (player.level > kSeventhRealmCap) {
    // One level per call, not down to the cap: 258 becomes 257.
    player.level -= 1;
    player.rb = Rebirth::Seven;
  }
  player.log.sidelist.clear();
}

}  // namespace

void UIManager::RecoveryProp(std::string_view itemName) {
  const ItemPtr stack = GetBagItem(itemName, 0);
  // With no such stack in the bag nothing is shown, so callers need not check first.
  if (!stack) return;
  ShowTip(GetQualityColor(*stack) + "已经对你没什么用处了\n系统已经自动回收");
  knapsack->AddItem(stack, false, ToLong(stack->count), 202);
}

void UIManager::CheckVersion() {
  Player& player = CurrentPlayer();
  if (!player.log.version.empty()) {
    const DateTime now = LoginRole::instance->nowtime;
    // "22.77" becomes 2277. It has to be read before SaveGame below, which stamps the running
    // version over it.
    oldversion = ParseFloat(Replace(player.log.version, ".", "")).value_or(0);
    if (GangJoin::instance) GangJoin::instance->savedVersion = oldversion;
    RepairExitTime(player, now);
    ResetOnceAMonth(player, now);
    if (oldversion > kDottedVersionsAbove) {
      RecallSpentPills(player);
      GrantVipSkills(player);
    }
    if (oldversion < kFirstVersionWithFloatCoins) player.AddMB(static_cast<float>(player.KB));
    DropOldestClaimKeys(player.active);
  }
  SaveGame();
}

// Goes by the oldversion that CheckVersion stored, since log.version may already hold the running
// version by now.
void UIManager::RepairHighLevelSave() {
  constexpr float kAboveLevel = 200;
  Player& player = CurrentPlayer();
  if (player.level <= kAboveLevel) return;
  CapHerbBonuses(player);
  // A version that could not be read counts as 0, and proves nothing.
  if (oldversion >= 1 && oldversion <= kLastVersionWithLooseCaps && !VivazEvud::IOS()) TakeBackLooseGains(player);
}

}  // namespace biluo
