#include "game/progression/techniques.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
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

CostColumns ColumnsOf(const Heart& technique) {
  const auto is = [&](int number) { return technique.id == CurrentPlayer().heart(number).id; };
  if (is(2) || is(5)) return {&LevelUp::book135, &LevelUp::book135gold};
  if (is(3) || is(8) || is(6)) return {&LevelUp::book246, &LevelUp::book246gold};
  if (is(9)) return {&LevelUp::book9, &LevelUp::book9gold};
  return {&LevelUp::book789, &LevelUp::book789gold};
}

const LevelUp* CostRow(const Heart& technique) {
  return Tables().FindLevel(ToInt(std::min(technique.currentLevel, cMin)) + 2);
}

// A scroll pays for a level before experience and gold do.
ItemPtr UsableScroll() {
  const ItemPtr scroll = Bag().FindItem("心法直升卷");
  return scroll && !scroll->lockItem && scroll->count > 0 ? scroll : nullptr;
}

void PayForLevel(Player& player, const Heart& technique) {
  if (const ItemPtr scroll = UsableScroll()) {
    Bag().Take(scroll, 1, -1);
    ShowTip(Cat("升级成功！\n", GetQualityColor(*scroll), "剩余*", scroll->count));
    return;
  }
  player.AddExp(-static_cast<float>(ToLong(technique.exp)), kExpReason);
  player.AddGold(-static_cast<float>(ToLong(technique.gold)), kGoldReason);
}

}  // namespace

bool BasePlayer::LearnHeart(Heart& technique, bool check) {
  if (level < technique.learnLevel) {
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

void Heart::GetHeartExp() {
  const LevelUp* row = CostRow(*this);
  if (!row) {
    ShowTip(kLevelNotOpen);
    return;
  }
  const CostColumns columns = ColumnsOf(*this);
  exp = row->*columns.exp;
  gold = row->*columns.gold;
}

void Heart::UpGrateHeart() {
  float factor = (currentLevel - cMin) * kFactorPerLevel + 1;
  if (currentLevel > kSteepFrom) factor *= kSteepFactor;
  exp *= factor;
  gold *= factor;
}

void PriceNextLevel(Heart& technique) {
  technique.GetHeartExp();
  const bool beyondTable = technique.currentLevel >= cMin && technique.currentLevel < technique.maxLevel;
  if (beyondTable && CostRow(technique)) technique.UpGrateHeart();
}

std::optional<Refusal> LevelUpRefusal(const Heart& technique) {
  if (!technique.use) return Refusal{.text = kTechniqueNotLearned};
  if (!CostRow(technique)) return Refusal{.text = kLevelNotOpen};
  if (technique.currentLevel >= cMin && technique.currentLevel >= technique.maxLevel) {
    return Refusal{.text = "已经是最高等级！276级开放上限\n已经升级了的可以重启游戏试试"};
  }
  if (UsableScroll()) return std::nullopt;
  Heart priced = technique;
  PriceNextLevel(priced);
  if (CurrentPlayer().gold < priced.gold) return Refusal{.text = "金币不足"};
  if (CurrentPlayer().exp < priced.exp) return Refusal{.text = "经验不足"};
  return std::nullopt;
}

bool Heart::NewMethod() {
  if (const auto refusal = LevelUpRefusal(*this)) return ShowRefusal(*refusal);
  PriceNextLevel(*this);  // the price that the check accepted
  Player& player = CurrentPlayer();
  PayForLevel(player, *this);
  currentLevel += 1;
  for (Skill* skill : skills()) skill->level = ToInt(currentLevel) / kLevelsPerSkillLevel + 1;
  if (skill4.nickName == "星澜一掷") skill4.level = std::min(skill4.level, kHighestStarThrowLevel);
  player.SetArtivalMax();
  player.RefreshSkillSlots(*this);
  return true;
}

void Player::SetArtivalMax() {
  if (!heart5.use || !heart5.skill2.use) return;
  articlemaxlv = std::min(ToInt(heart5.currentLevel * kAllowancePerLevel), kHighestAllowance);
}

}  // namespace biluo
