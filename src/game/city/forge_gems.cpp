#include "game/city/forge_gems.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kForgeReason = 1;
// Levels 13 to 15 take five of the essence whose id is the level plus this.
constexpr int kLowEssenceIdBase = 6'001'679;
constexpr int64_t kLowEssenceNeeded = 5;
constexpr std::string_view kTrueEssenceId = "6001695";  // 真级宝石精华, the second material of the top levels
constexpr float kScoreOfLevel16 = 2e10f;
constexpr std::string_view kSand = "星河紫砂", kGodEssence = "神级宝石精华";
constexpr float kSandPrice = 1e8f;
constexpr int64_t kSandPerPurchase = 12;

struct Material {
  std::string name;
  int64_t needed;
};

struct ScoredTier {
  std::string_view mark;
  float score;
};
constexpr std::array kScoredTiers = {ScoredTier{"宝石[鸿蒙]", 1.3e8f}, ScoredTier{"宝石[神]", 3.1e8f},
                                     ScoredTier{"宝石[皇]", 1.59e9f}, ScoredTier{"宝石[帝]", 7.97e9f}};

std::string NameOfId(std::string_view id) {
  const ItemPtr item = NewItemById(id);
  return item ? item->nickName : std::string(id);
}

int64_t Held(const std::string& name) { return Bag().Count(name); }

std::string_view TopEssence(int level) {
  constexpr std::string_view kEssences[] = {"霸级宝石精华", "虚级宝石精华", "超脱级宝石精华"};
  return kEssences[level - 18];
}

// The materials of one gem, gem score aside.
std::vector<Material> RecipeOf(int kind, int level) {
  if (level <= 15) return {{NameOfId(Cat(level + kLowEssenceIdBase)), kLowEssenceNeeded}};
  if (level == 16) return {{"真级宝石精华", 1}};
  if (level == 17) return {{"蛮级宝石精华", 1}, {NameOfId(GemId(kind, 16)), 2}};
  return {{std::string(TopEssence(level)), 5}, {NameOfId(kTrueEssenceId), 5}};
}

std::string OfferText(const Item& gem, int kind, int level) {
  const std::string tail = Cat("\n\n<color=red>", DescriptionOf(gem.nickName), "</color>");
  const std::vector<Material> recipe = RecipeOf(kind, level);
  if (level <= 15) return Cat("消耗", ColoredName(recipe[0].name), "*5兑换", GetQualityColor(gem), "*1", tail);
  if (level == 16) {
    return Cat("<color=white>消耗\n", ColoredName(recipe[0].name),
               "*1\n200亿宝石积分（背包里的也算，鸿蒙1.3亿，神级3.1亿，皇级15.9亿，帝级79.7亿，多的会当作手续费扣除）",
               GetQualityColor(gem), "*1", tail, "</color>");
  }
  return Cat("<color=white>消耗\n", ColoredName(recipe[0].name), "*", recipe[0].needed, ColoredName(recipe[1].name),
             "*", recipe[1].needed, "\n可兑换", GetQualityColor(gem), "*1", tail, "</color>");
}

// Each line closes the white of the heading too, so the lines after the first are shown in the plain colour.
std::string ShortLine(const std::string& label, bool enough, const std::string& amounts) {
  return Cat(label, enough ? "<color=green>" : "<color=red>", amounts, "</color></color>");
}

std::string Shortage(const std::vector<std::string>& lines) {
  return Cat("<color=white>背包中材料不足，无法兑换\n", Join(lines, "\n"));
}

// The gem score reached from the stored score and the scored gems of the bag, and the gems that it takes.
struct ScoreFill {
  float reached;
  std::vector<Goods> gems;
};
ScoreFill FillScore(float target) {
  ScoreFill fill{CurrentBasePlayer().log.gemstoneScore, {}};
  if (fill.reached >= target) return fill;
  for (const ItemPtr& gem : Bag().FindGemPrice()) {
    if (fill.reached >= target) break;
    const auto* tier = FindIf(kScoredTiers, [&](const ScoredTier& row) { return Contains(gem->nickName, row.mark); });
    if (tier == nullptr) continue;
    int64_t taken = 0;
    for (const int64_t units = ToLong(gem->count); taken < units && fill.reached < target; ++taken) {
      fill.reached += tier->score;
    }
    if (taken > 0) fill.gems.emplace_back(gem->nickName, taken);
  }
  return fill;
}

void ForgeWithScore(const Item& gem) {
  const ScoreFill fill = FillScore(kScoreOfLevel16);
  const int64_t essence = Held("真级宝石精华");
  if (essence < 1 || fill.reached < kScoreOfLevel16) {
    return void(ShowTip(
        Shortage({ShortLine(ColoredName("真级宝石精华") + ":", essence >= 1, Cat(essence, "/1")),
                  ShortLine("", fill.reached >= kScoreOfLevel16,
                            Cat(ConvertNum2(fill.reached), "宝石积分/", ConvertNum2(kScoreOfLevel16), "宝石积分"))})));
  }
  Trade trade{.pay = fill.gems, .get = {{gem.nickName, 1}}, .reason = kForgeReason};
  trade.pay.emplace_back("真级宝石精华", 1);
  if (!TradeOrTell(trade)) return;
  float& score = CurrentBasePlayer().log.gemstoneScore;
  score = score > kScoreOfLevel16 ? score - kScoreOfLevel16 : 0;
  std::vector<std::string> spent;
  for (const Goods& each : fill.gems) spent.push_back(Cat(ColoredName(each.name), "*", ToLong(each.amount)));
  ShowTipALL(Cat("消耗", ConvertNum2(kScoreOfLevel16), "宝石积分\n消耗", ColoredName("真级宝石精华"), "*1\n",
                 Join(spent, "\n"), "\n得到", GetQualityColor(gem), "*1"));
}

void Forge(int kind, int level) {
  const ItemPtr gem = NewItemById(GemId(kind, level));
  if (!gem) return;
  if (level == 16) return ForgeWithScore(*gem);
  const std::vector<Material> recipe = RecipeOf(kind, level);
  const bool enough = std::ranges::all_of(recipe, [](const Material& m) { return Held(m.name) >= m.needed; });
  if (level <= 15 && !enough) return void(ShowTipALL(Cat("需要", ColoredName(recipe[0].name), "*5才能兑换")));
  if (!enough) {
    std::vector<std::string> lines;
    for (const Material& m : recipe) {
      lines.push_back(ShortLine(ColoredName(m.name) + ":", Held(m.name) >= m.needed, Cat(Held(m.name), "/", m.needed)));
    }
    return void(ShowTip(Shortage(lines)));
  }
  Trade trade{.get = {{gem->nickName, 1}}, .reason = kForgeReason};
  std::string report;
  for (const Material& m : recipe) {
    trade.pay.emplace_back(m.name, m.needed);
    report += Cat("消耗", ColoredName(m.name), "*", m.needed, "\n");
  }
  if (!TradeOrTell(trade)) return;
  ShowTipALL(Cat(report, "得到", GetQualityColor(*gem), "*1"));
}

std::string StrengthGemName(int tier) {
  constexpr std::string_view kMarks[] = {"[神]", "[皇]", "[帝]"};
  return Cat("力量宝石", kMarks[tier - 13]);
}
int64_t StrengthGemCost(int tier) {
  constexpr int64_t kCosts[] = {5, 25, 125};
  return kCosts[tier - 13];
}

}  // namespace

void OfferForgedGem(int kind, int level) {
  const ItemPtr gem = NewItemById(GemId(kind, level));
  // Look the gem up before anything is asked for it.
  if (!gem) return void(ShowTip("数据库中无此物品\n请联系GM或者群主"));
  ShowConfirm(OfferText(*gem, kind, level), [kind, level] { Forge(kind, level); });
}

void OfferSand() {
  ShowConfirm(
      Cat("是否消耗1亿宝石积分兑换12颗", ColoredName(kSand)),
      [] {
        float& score = CurrentBasePlayer().log.gemstoneScore;
        if (!(score > kSandPrice)) return;
        if (!TradeOrTell({.get = {{std::string(kSand), kSandPerPurchase}}, .reason = kForgeReason})) return;
        score -= kSandPrice;
        SaveGame();
        ShowTipALL(Cat("兑换成功，获得12颗", ColoredName(kSand)));
      },
      true);
}

void OfferStrengthGem(int tier) {
  const std::string gem = StrengthGemName(tier);
  const int64_t cost = StrengthGemCost(tier);
  ShowConfirm(
      Cat("是否消耗", ColoredName(kGodEssence), "*", cost, "兑换\n\n", ColoredName(gem)),
      [gem, cost] {
        if (Held(std::string(kGodEssence)) < cost) {
          return void(ShowTip(Cat("材料不足\n需要消耗", ColoredName(kGodEssence), "*", cost)));
        }
        if (!TradeOrTell({.pay = {{std::string(kGodEssence), cost}}, .get = {{gem, 1}}, .reason = kForgeReason})) {
          return;
        }
        SaveGame();
        ShowTipALL(Cat("消耗", ColoredName(kGodEssence), "*", cost, "\n\n兑换成功，获得1颗", ColoredName(gem)));
      },
      true);
}

}  // namespace biluo
