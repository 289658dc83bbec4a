#include "game/city/forge_conversions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/city/large_grant.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/applied_amount.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kConversionReason = 1;
constexpr float kTopTechniqueLevel = 8192;
constexpr std::string_view kStars = "玄星石", kGall = "极冰石胆";

int64_t SaturatingSum(int64_t total, int64_t more) {
  int64_t sum = 0;
  return __builtin_add_overflow(total, more, &sum) ? INT64_MAX : sum;
}

// Material recycling.

constexpr float kRecycleLevelAbove = 300;
constexpr float kRecycleCap = 1e9f;
constexpr std::array<std::string_view, 9> kRecycledMaterials = {"宝石合成符", "重铸石", "玄铁重剑", "绣花针", "打狗棒",
                                                                "强化石",     "精金石", "坦桑石",   "大魔石"};

// Empty when one of the nine is missing.
std::vector<ItemPtr> RecycledStacks() {
  std::vector<ItemPtr> stacks;
  for (const std::string_view name : kRecycledMaterials) {
    ItemPtr stack = Bag().FindItem(name);
    if (!stack) return {};
    stacks.push_back(std::move(stack));
  }
  return stacks;
}

float RecycleWorth(const std::vector<ItemPtr>& stacks) {
  float units = 0;
  for (const ItemPtr& stack : stacks) units += stack->count;
  return std::min(units, kRecycleCap);
}

void RecycleMaterials() {
  const std::vector<ItemPtr> stacks = RecycledStacks();
  if (stacks.empty()) return;
  const float yuanbao = RecycleWorth(stacks);
  for (const ItemPtr& stack : stacks) stack->count = 1;  // each keeps one unit
  Player& player = CurrentPlayer();
  player.log.clearYB = SaturatingAdd(player.log.clearYB, ToLong(yuanbao));
  player.log.clearBag = false;
  player.AddYB(yuanbao, kConversionReason);
  ShowTip("回收成功，获得元宝" + ConvertNum2(yuanbao));
  SaveGame(SaveReason::kCloudCopy);
}

// Tickets.

struct TicketConversion {
  std::string_view product;
  float price;
  float levelNeeded;
  std::string_view untrained, tooLow;
  bool capped;      // refuses a worth above 1000亿
  bool limitCount;  // takes only part of a very large stack
};

constexpr TicketConversion kTicketsToGall{
    kGall,
    73'000,
    430,
    "心法满级才可使用此功能，使用后将会把背包中的元宝票直接换成等价<color=orange>极冰石胆</color>",
    "角色等级>=430才可使用此功能，使用后将会把背包中的元宝票直接换成等价<color=orange>极冰石胆</color>",
    false,
    false};
constexpr TicketConversion kTicketsToStars{
    kStars,
    29'000,
    530,
    "心法满级才可使用此功能，使用后将会把背包中的元宝票直接换成等价<color=orange>玄星石</color>",
    "角色等级>=530才可使用此功能，使用后把背包中的食物直接换成等价<color=orange>玄星石</color>",
    true,
    true};
constexpr float kTicketWorthNeeded = 1e9f, kTicketWorthCap = 1e11f;

// `warned`: the player has already agreed to the loss of a very large grant.
void ConvertTickets(const TicketConversion& conversion, bool warned = false) {
  if (!TechniquesComplete(CurrentPlayer())) return void(ShowTip(std::string(conversion.untrained)));
  if (CurrentPlayer().level < conversion.levelNeeded) return void(ShowTip(std::string(conversion.tooLow)));
  float worth = 0, takenWorth = 0;
  std::vector<std::pair<ItemPtr, int64_t>> taken;
  for (const ItemPtr& stack : Bag().itemList) {
    if (!Contains(stack->nickName, "元宝")) continue;
    worth += stack->yBprice * stack->count;
    const int64_t units = conversion.limitCount ? LimitCount(*stack) : ToLong(stack->count);
    // Paid for what really leaves the stack.
    takenWorth += stack->yBprice * static_cast<float>(AppliedAmount(units));
    taken.emplace_back(stack, units);
  }
  if (worth < kTicketWorthNeeded) {
    return void(ShowTip(Cat("背包中元宝需要大于10亿才能使用此功能\n当前元宝：", ConvertNum2(worth), "/10亿")));
  }
  if (conversion.capped && worth > kTicketWorthCap) {
    return void(ShowTip(Cat("背包中元宝需要小于1000亿才能使用此功能\n当前元宝：", ConvertNum2(worth), "/1000亿")));
  }
  const int64_t granted = ToLong(takenWorth / conversion.price);
  const Trade grant{.get = {{std::string(conversion.product), granted}}, .reason = kConversionReason};
  if (const auto refusal = Bag().Check(grant)) return void(ShowTip(refusal->text));
  if (!warned && GrantedAmount(grant.get[0]) != granted) {
    // Asked before anything is taken; the bag is weighed again once the player agrees.
    return TradeWarningOfLargeGrants(grant, [&conversion] { ConvertTickets(conversion, true); });
  }
  for (const auto& [stack, units] : taken) Bag().AddItem(stack, false, units, kConversionReason);
  Bag().Apply(grant);  // left to the next save, as every conversion of the forge
  ShowTip(Cat(ConvertNum2(takenWorth), "元宝 成功兑换", conversion.product, "*", granted));
}

// Food.

constexpr float kFoodLevelNeeded = 430;
constexpr int64_t kEnergyCapBelowVip = 9'000'000'000'000;
constexpr double kVipScoreForNoCap = 5'000'000;
constexpr int kMeritPerEnergyStep = 70, kSlowestDivisor = 60, kFastestDivisor = 25;
constexpr float kSmallestHaul = 1.5e9f;

// Energy per unit of a food; none for a stack that is no food of the table.
std::optional<int64_t> EnergyOf(std::string_view food, const Player& player) {
  struct Fixed {
    std::string_view name;
    int64_t energy;
  };
  constexpr std::array kFixed = {Fixed{"面包", 1800},  Fixed{"汉堡", 3600},  Fixed{"炒面", 7200},
                                 Fixed{"煎饼", 14400}, Fixed{"烧鸡", 28800}, Fixed{"牛排", 57600}};
  if (const auto* row = FindIf(kFixed, [&](const Fixed& each) { return each.name == food; })) return row->energy;
  if (food == "蛋炒饭") return ToLong(player.excessenergy * 14401);
  if (food == "咖喱饭") return ToLong(player.excessenergy * 28801);
  if (food == "青椒肉丝") return ToLong(player.excessenergy * 43201);
  if (food == "鱼香肉丝") return ToLong(player.maxenergy * 0.5f);
  return std::nullopt;
}

}  // namespace

bool TechniquesComplete(const Player& player) {
  for (int number = 1; number <= BasePlayer::kHeartCount; ++number) {
    if (player.heart(number).currentLevel != kTopTechniqueLevel) return false;
  }
  return true;
}

void OfferMaterialRecycle() {
  const Player& player = CurrentPlayer();
  if (!(player.level > kRecycleLevelAbove) || !player.log.clearBag) {
    return void(ShowTip("300级以上每周可回收一次\n可把无用的材料回收成元宝\n1材料=1元宝，超出10亿元宝按10亿元宝算"));
  }
  const std::vector<ItemPtr> stacks = RecycledStacks();
  if (stacks.empty()) return;
  std::vector<std::string> listed;
  for (const ItemPtr& stack : stacks) listed.push_back(Cat(GetQualityColor(*stack), "*", ToLong(stack->count)));
  ShowConfirm(
      Cat("本次将按<color=red>1材料=1元宝</color>回收如下材料:\n", Join(listed, "、"), "\n预计获得 ",
          ConvertNum2(RecycleWorth(stacks)),
          " 元宝。\n<color=red>回收时身上元宝+回收元宝超过10亿会有吞元宝的现象，回收前请确保元宝不要超10亿</color>"),
      RecycleMaterials, true);
}

void ExplainTicketsToGall() {
  ShowConfirm(
      "把背包中的元宝票直接换成等价石胆，需要满心法可使用，并且背包留出足够的空间（建议元宝票特别特别多时候再用，不够买的元宝将会"
      "被系统吃掉，比如石胆是72888，元宝票是140000，只会给一个）",
      [] { ConvertTickets(kTicketsToGall); });
}

void ExplainTicketsToStars() {
  ShowConfirm(
      "把背包中的元宝票直接换成等价玄星石，需要满心法可使用，并且背包留出足够的空间（建议元宝票特别特别多时候再用，不够买的元宝"
      "将会被系统吃掉，比如石胆是72888，元宝票是140000，只会给一个）",
      [] { ConvertTickets(kTicketsToStars); });
}

void ExplainFoodConversion() {
  ShowConfirm(
      "把背包中的食物(上锁的不计算，一次最多可兑换5000亿战功的食物，将不兑换的上锁即可)直接换成等价石胆、小魔石、棉布，需要满心"
      "法可使用，并且背包留出足够的空间",
      [] { ConvertFood(true); });
}

bool ConvertFood(bool warnOfLargeGrants) {
  const Player& player = CurrentPlayer();
  if (!TechniquesComplete(player)) {
    return RefuseWithTip(
        "心法满级才可使用此功能，使用后将会把背包中的元宝票直接换成等价<color=orange>极冰石胆、小魔石、棉布</color>");
  }
  if (player.level < kFoodLevelNeeded) {
    return RefuseWithTip(
        "角色等级>=430才可使用此功能，使用后把背包中的食物直接换成等价<color=orange>极冰石胆、棉布1级、棉布2级、棉布3级和小魔石"
        "</color>");
  }
  std::vector<ItemPtr> foods;
  for (const ItemPtr& stack : Bag().itemList) {
    if (Contains(stack->introduce, "恢复精力")) foods.push_back(stack);
  }
  SortBy(foods, [](const ItemPtr& stack) { return stack->quality; });
  int64_t energy = 0;
  std::vector<ItemPtr> taken;
  for (const ItemPtr& stack : foods) {
    const auto perUnit = EnergyOf(stack->nickName, player);
    if (stack->lockItem || !perUnit) continue;
    const int64_t worth = ToLong(static_cast<float>(*perUnit) * stack->count);
    const int64_t total = SaturatingSum(energy, worth);
    if (total > kEnergyCapBelowVip && player.vipscore < kVipScoreForNoCap) continue;
    energy = total;
    taken.push_back(stack);
  }
  const int64_t divisor = std::max<int64_t>(kSlowestDivisor - player.speBattleCry, kFastestDivisor);
  const auto merit = static_cast<float>(energy / divisor * kMeritPerEnergyStep);
  const float lots = merit / 100'000'000 / 395;
  const int64_t m = ToLong(lots * 1601209), o = ToLong(lots * 218028), r = ToLong(lots * 1080140),
                t = ToLong(lots * 567073);
  const int64_t gall = ToLong((lots * 0.138f + lots * 276036 * 400 / 100'000'000) / 0.00072888f);
  const double check = 180.0 * m + 108.0 * o + 200.0 * r + 80.0 * t + 72888.0 * gall;
  if (check < kSmallestHaul) return RefuseWithTip("背包中食物太少，至少要拥有1000青椒才能使用此功能");
  const int64_t stars = r / 277 + t / 384 + o / 277 + m / 166;
  const Trade grant{.get = {{std::string(kStars), stars}, {std::string(kGall), gall}}, .reason = kConversionReason};
  if (const auto refusal = Bag().Check(grant)) return RefuseWithTip(refusal->text);
  if (warnOfLargeGrants &&
      std::ranges::any_of(grant.get, [](const Goods& goods) { return GrantedAmount(goods) != ToLong(goods.amount); })) {
    // Asked before any food is taken; the bag is weighed again once the player agrees.
    TradeWarningOfLargeGrants(grant, [] { ConvertFood(false); });
    return false;
  }
  // What an existing stack really gains, which a very large amount makes smaller.
  const int64_t gotStars = GrantedAmount(grant.get[0]), gotGall = GrantedAmount(grant.get[1]);
  for (const ItemPtr& stack : taken) Bag().AddItem(stack, false, ToLong(stack->count) - 1, kConversionReason);
  Bag().Apply(grant);  // left to the next save
  ShowTip(Cat("已经将价值<color=red>", ConvertNum2(merit), "战功</color>的食物兑换为\n玄星石", ConvertNum2(gotStars),
              "\n极冰石胆", ConvertNum2(gotGall)));
  return true;
}

namespace {

constexpr int64_t kStarsPerExchange = 27'333, kGallPerExchange = 10'833;

void ExchangeStars(bool all) {
  const int64_t held = Bag().Count(kStars);
  if (held <= kStarsPerExchange) return void(ShowTip("玄星石不足，需要大于27333"));
  // Only whole lots are taken: the remainder stays in the bag rather than being consumed for nothing.
  const int64_t times = all ? held / kStarsPerExchange : 1;
  const Trade trade{.pay = {{std::string(kStars), times * kStarsPerExchange}},
                    .get = {{std::string(kGall), times * kGallPerExchange}},
                    .reason = kConversionReason};
  TradeWarningOfLargeGrants(trade, [trade] {
    if (Bag().Count(kStars) < trade.pay[0].amount) return void(ShowTip("玄星石不足，需要大于27333"));
    const int64_t paid = AppliedAmount(ToLong(trade.pay[0].amount));
    const int64_t got = GrantedAmount(trade.get[0]);
    if (!TradeOrTell(trade)) return;  // left to the next save
    ShowTipALL(Cat("消耗", paid, "个玄星\n获得", got, "个极冰石胆"));
  });
}

}  // namespace

void OfferStarExchange() {
  ShowConfirm(
      "是否消耗27333个玄星兑换成10833个极冰石胆", [] { ExchangeStars(true); }, true)
      .SetReturnLabel("兑换全部")
      .ShowOther("兑换1次", [] { ExchangeStars(false); });
}

}  // namespace biluo
