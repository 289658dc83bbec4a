#include "game/cave/recycling.h"

#include <algorithm>
#include <span>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/items/wearing.h"

namespace biluo {
namespace {

constexpr int kHighestRecycledGemLevel = 12;
constexpr int kGemsPerComposing = 5;
constexpr std::string_view kCharm = "宝石合成符";

// A gem's `madeType`.
float GradeOf(int level) { return static_cast<float>(level + (level <= kHighestPlainGemLevel ? 51 : 185)); }

bool Recycled(const Item& stack, float grade) {
  return stack.madeType == grade && !stack.lockItem && !Contains(stack.nickName, "原石");
}

// Recycles the gems of each grade in turn, each grade's stacks in the bag's order as it stands when that grade's turn
// comes. Recycling only takes stacks out of the bag, so one pass over it finds the stacks of every grade left until a
// grade takes one out: a full bag recycles on each new kind of drop, and mostly finds nothing.
void RecycleGrades(std::span<const float> grades) {
  std::vector<std::vector<ItemPtr>> found(grades.size());
  for (size_t next = 0; next < grades.size();) {
    for (auto& stacks : found) stacks.clear();
    for (const ItemPtr& stack : Bag().itemList) {
      const std::span<const float> left = grades.subspan(next);
      const auto grade = std::ranges::find(left, stack->madeType);
      if (grade != left.end() && Recycled(*stack, *grade)) found[next + (grade - left.begin())].push_back(stack);
    }
    for (const size_t held = Bag().itemList.size(); next < grades.size() && Bag().itemList.size() == held; ++next) {
      for (const ItemPtr& stack : found[next]) {
        if (Recycled(*stack, grades[next])) Item(*stack).RecoveryGem();
      }
    }
  }
}

void SellPiecesOf(int stars) {
  const std::string qualityName = Equipment::StarText(stars);
  std::vector<EquipmentPtr> pieces;
  std::ranges::copy_if(Bag().equipmentList, std::back_inserter(pieces),
                       [&](const EquipmentPtr& piece) { return piece->qualityName == qualityName; });
  int sold = 0;
  float gold = 0;
  for (const EquipmentPtr& piece : pieces) {
    const size_t held = Bag().equipmentList.size();
    SellPiece(*piece, false, false);
    if (Bag().equipmentList.size() == held) continue;
    ++sold;
    gold += piece->sellingPrice;
  }
  if (ActiveMessageHost()->selllog) ShowRollTip(Cat("清理", stars, "阶装备共", sold, "件获得金币", ConvertNum2(gold)));
}

// False when the composing cannot go on to further stacks.
bool Compose(const Item& gem) {
  const int64_t made = ToLong(gem.count) / kGemsPerComposing;
  if (made == 0) return true;  // a full bag has recycled the stack meanwhile
  const ItemPtr next = NewItemById(Cat(ParseLong(gem.id).value_or(0) + 1));
  if (gem.lockItem || !next) {
    ShowRollTip(GetQualityColor(gem) + (gem.lockItem ? "请解锁后再进行操作" : "无法继续合成"));
    return true;
  }
  const int64_t spent = made * kGemsPerComposing;
  const Trade trade{.pay = {{kCharm, made}, {gem.nickName, spent}}, .get = {{next->nickName, made}}};
  if (const auto refusal = Bag().Check(trade)) {
    ShowRollTip(refusal->name == kCharm ? Cat("还需要", made - Bag().Count(kCharm), "个 宝石合成符") : refusal->text);
    return false;
  }
  Bag().Apply(trade);
  ShowRollTip(Cat("成功将", spent, "个", GetQualityColor(gem), "升级得到", made, "个", GetQualityColor(*next)));
  return true;
}

}  // namespace

void RecycleGems(int level) {
  std::vector<float> grades;
  if (level <= kHighestPlainGemLevel) {
    for (int lower = 1; lower <= level; ++lower) grades.push_back(GradeOf(lower));
  } else if (level <= kHighestRecycledGemLevel) {
    grades.push_back(GradeOf(level));
  }
  RecycleGrades(grades);
  ShowRollTip("<color=#00ff00>在洞府可以设置批量回收宝石</color>\n回收的价格是按照宝石的价值100%回收");
  SaveGame();
}

void RecycleEquipment(int stars) {
  for (int fewer = 1; fewer <= std::min(stars, kMostStars); ++fewer) SellPiecesOf(fewer);
}

void ComposeGemsUpTo(int level) {
  if (level > kHighestPlainGemLevel) {
    ShowTip("一键合成只能合成9级以下的宝石");
    return;
  }
  std::vector<ItemPtr> gems;
  std::ranges::copy_if(Bag().itemList, std::back_inserter(gems), [&](const ItemPtr& stack) {
    return stack->bigtype == Knapsack::kGemTab && stack->quality <= static_cast<float>(level) &&
           stack->count >= kGemsPerComposing;
  });
  if (gems.empty()) ShowTip("没有满足条件的宝石");
  for (const ItemPtr& gem : gems) {
    if (!Compose(*gem)) return;
  }
}

void RecycleWhenFull(Knapsack& bag) {
  bag.SetFullBagRecycling({.stacks = [] { RecycleGems(CurrentBasePlayer().log.clearGems + 1); },
                           .pieces = [] { RecycleEquipment(CurrentBasePlayer().log.clearEquipment + 1); }});
}

}  // namespace biluo
