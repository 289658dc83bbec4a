/*
 * Prices and carries out technique level-ups. The price of the next level is kept in the
 * technique's own `exp` and `gold`: the level table gives the base, and a factor scales it for
 * high levels. A level-up first looks for a refusal, using a copy for the price, then prices the
 * real technique, pays with a scroll or with experience and gold, and raises the level. The levels
 * of its skills, the article allowance and the fight slots follow from the new level.
 */
#include "game/progression/techniques.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// From this level on the level table is no longer followed: its last cost is multiplied instead.
constexpr float cMin = 1024;
constexpr float kFactorPerLevel = 0.005f;
constexpr float kSteepFrom = 4096, kSteepFactor = 3.84f;

constexpr int kLevelsPerSkillLevel = 10;
constexpr int kHighestStarThrowLevel = 19;
constexpr float kAllowancePerLevel = 0.065f;
constexpr int kHighestAllowance = 20;
constexpr int kExpReason = 124, kGoldReason = 149;
constexpr char kLevelNotOpen[] = "此等级尚未开放";

struct CostColumns {
  float LevelUp::*exp;
  float LevelUp::*gold;
};

// Techniques are recognised by comparing ids with the current player's. Numbers 1, 4 and 7 fall
// through to the last pair. The digits in the column names do not match the technique numbers, so
// go by this mapping.
CostColumns ColumnsOf(const Heart& technique) {
  const auto is = [&](int number) { return technique.id == CurrentPlayer().heart(number).id; };
  if (is(2) || is(5)) return {&LevelUp::book135, &LevelUp::book135gold};
  if (is(3) || is(8) || is(6)) return {&LevelUp::book246, &LevelUp::book246gold};
  if (is(9)) return {&LevelUp::book9, &LevelUp::book9gold};
  return {&LevelUp::book789, &LevelUp::book789gold};
}

const LevelUp* CostRow(const Heart& technique) {
  // Level 0 reads row 2. From level 1024 on it is always row 1026, whose cost UpGrateHeart then
  // scales. Null when the table has no such row.
  return Tables().FindLevel(ToInt(std::min(technique.currentLevel, cMin)) + 2);
}

// A scroll pays for a level before experience and gold do.
ItemPtr UsableScroll() {
  const ItemPtr scroll = Bag().FindItem("心法直升卷");
  // A locked scroll is left alone, and the level is paid for in the usual way.
  return scroll && !scroll->lockItem && scroll->count > 0 ? scroll : nullptr;
}

void PayForLevel(Player& player, const Heart& technique) {
  if (const ItemPtr scroll = UsableScroll()) {
    Bag().AddItem(scroll, false, 1, -1);
    ShowTip(Cat("升级成功！\n", GetQualityColor(*scroll), "剩余*", scroll->count));
    return;
  }
  player.AddExp(-static_cast<float>(ToLong(technique.exp)), kExpReason);
  player.AddGold(-static_cast<float>(ToLong(technique.gold)), kGoldReason);
}

}  // namespace

bool LearnHeart(const BasePlayer& player, Heart& technique, bool check) {
  if (player.level < technique.learnLevel) {
    ShowTip(Cat("需要", technique.learnLevel, "级才能学习"));
    return false;
  }
  if (technique.use) {
    ShowTip("你已经学会了此心法无需再学习");
    return false;
  }
  if (!check) technique.use = true;
  return true;
}

void GetHeartExp(Heart& technique) {
  const LevelUp* row = CostRow(technique);
  // Without a row the earlier price stays in the technique.
  if (!row) {
    ShowTip(kLevelNotOpen);
    return;
  }
  const CostColumns columns = ColumnsOf(technique);
  technique.exp = row->*columns.exp;
  technique.gold = row->*columns.gold;
}

// Multiplies in place, so it must follow a fresh GetHeartExp; a second call would compound the
// factor.
void UpGrateHeart(Heart& technique) {
  // Level 1224 gives 200 * 0.005 + 1 = 2, twice the base cost. Level 5024 gives 21, and the steep
  // factor makes that 80.64.
  float factor = (technique.currentLevel - cMin) * kFactorPerLevel + 1;
  if (technique.currentLevel > kSteepFrom) factor *= kSteepFactor;
  technique.exp *= factor;
  technique.gold *= factor;
}

void PriceNextLevel(Heart& technique) {
  GetHeartExp(technique);
  const bool beyondTable = technique.currentLevel >= cMin && technique.currentLevel < technique.maxLevel;
  // The row is looked up again because GetHeartExp leaves the old price standing when there is
  // none, and that must not be multiplied.
  if (beyondTable && CostRow(technique)) UpGrateHeart(technique);
}

std::optional<Refusal> LevelUpRefusal(const Heart& technique) {
  if (!technique.use) return Refusal{.text = kTechniqueNotLearned};
  if (!CostRow(technique)) return Refusal{.text = kLevelNotOpen};
  // The maximum is looked at only from level 1024 on.
  if (technique.currentLevel >= cMin && technique.currentLevel >= technique.maxLevel) {
    return Refusal{.text = "已经是最高等级！276级开放上限\n已经升级了的可以重启游戏试试"};
  }
  // A scroll pays for the whole level, so the price need not be met.
  if (UsableScroll()) return std::nullopt;
  Heart priced = technique;
  PriceNextLevel(priced);
  if (CurrentPlayer().gold < priced.gold) return Refusal{.text = "金币不足"};
  if (CurrentPlayer().exp < priced.exp) return Refusal{.text = "经验不足"};
  return std::nullopt;
}

bool LevelUpTechnique(Heart& technique) {
  if (const auto refusal = LevelUpRefusal(technique)) return ShowRefusal(*refusal);
  PriceNextLevel(technique);  // the price that the check accepted
  Player& player = CurrentPlayer();
  PayForLevel(player, technique);
  technique.currentLevel += 1;
  // Skills gain a level every ten technique levels: 9 gives 1, 10 gives 2 and 25 gives 3.
  for (Skill* skill : technique.skills()) skill->level = ToInt(technique.currentLevel) / kLevelsPerSkillLevel + 1;
  Skill& fourth = technique.skill4;
  // Capped after the loop, which has just set the level without a limit.
  if (fourth.nickName == "星澜一掷") fourth.level = std::min(fourth.level, kHighestStarThrowLevel);
  SetArticleAllowance(player);
  // The slots hold copies of the skills, which would otherwise keep their old levels.
  player.RefreshSkillSlots(technique);
  return true;
}

void SetArticleAllowance(Player& player) {
  const Heart& fifth = player.heart5;
  // Until both are learned, the allowance keeps its present value.
  if (!fifth.use || !fifth.skill2.use) return;
  // Level 400 would give 26 and is held at 20.
  player.articlemaxlv = std::min(ToInt(fifth.currentLevel * kAllowancePerLevel), kHighestAllowance);
}

}  // namespace biluo
