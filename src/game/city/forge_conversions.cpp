/*
 * Weighs and applies the forge's conversions without talking to the player: materials into
 * yuanbao, tickets and food into 玄星石 or 极冰石胆, and 玄星石 into 极冰石胆. The check functions only read,
 * and return a refusal or a result that names the stacks to take and the goods to grant.
 * ApplyConversion and ApplyMaterialRecycle then change the bag, so a result should be applied
 * before anything else touches the bag. The star exchange is only weighed here; its caller carries
 * out the trade.
 */
#include "game/city/forge_conversions.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/applied_amount.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kTopTechniqueLevel = 8192;

// Meant for amounts that are not negative, since an overflow in either direction yields INT64_MAX.
int64_t SaturatingSum(int64_t total, int64_t more) {
  int64_t sum = 0;
  return __builtin_add_overflow(total, more, &sum) ? INT64_MAX : sum;
}

Refusal Said(std::string_view text) { return Refusal{.text = std::string(text)}; }

// Material recycling.

constexpr float kRecycleLevelAbove = 300;
constexpr float kRecycleCap = 1e9f;
// All nine must be in the bag for a recycling; RecycledStacks returns nothing if one is absent.
constexpr std::array<std::string_view, 9> kRecycledMaterials = {"宝石合成符", "重铸石", "玄铁重剑", "绣花针", "打狗棒",
                                                                "强化石",     "精金石", "坦桑石",   "大魔石"};

// Tickets.

constexpr std::string_view kTicketMark = "元宝";  // in the name of every yuanbao ticket
// In yuanbao, 10亿 and 1000亿. The refusals in CheckTicketConversion spell both out and must change
// with them.
constexpr float kTicketWorthNeeded = 1e9f, kTicketWorthCap = 1e11f;

// Food.

constexpr std::string_view kFoodMark = "恢复精力";  // in the description of every food
constexpr float kFoodLevelNeeded = 430;
constexpr int64_t kEnergyCapBelowVip = 9'000'000'000'000;
constexpr double kVipScoreForNoCap = 5'000'000;
constexpr int kMeritPerEnergyStep = 70, kSlowestDivisor = 60, kFastestDivisor = 25;
constexpr float kSmallestHaul = 1.5e9f;  // in yuanbao, of what the food buys

// Food's merit is counted in lots of 395亿. A lot buys so many of four materials, each priced in yuanbao and worth so
// many to one 玄星石, and a share of 极冰石胆 with the price of 276,036 more materials at 400.
constexpr float kHundredMillion = 100'000'000, kLotInHundredMillions = 395;
struct LotMaterial {
  float perLot;
  double price;
  int64_t perStar;
};
// One whole lot buys 9645 + 787 + 3899 + 1476 = 15,807 玄星石, each material being rounded down by
// itself.
constexpr std::array<LotMaterial, 4> kLotMaterials = {
    {{1601209, 180, 166}, {218028, 108, 277}, {1080140, 200, 277}, {567073, 80, 384}}};
constexpr float kGallPerLot = 0.138f, kGallMaterialsPerLot = 276036, kGallMaterialPrice = 400;
constexpr float kGallPrice = 0.00072888f;  // 72,888 yuanbao, in 亿
constexpr double kGallYuanbao = 72888;

// Energy per unit of a food; none for a stack that is no food of the table.
std::optional<int64_t> EnergyOf(std::string_view food, const Player& player) {
  struct Fixed {
    std::string_view name;
    int64_t energy;
  };
  constexpr std::array kFixed = {Fixed{"面包", 1800},  Fixed{"汉堡", 3600},  Fixed{"炒面", 7200},
                                 Fixed{"煎饼", 14400}, Fixed{"烧鸡", 28800}, Fixed{"牛排", 57600}};
  if (const auto* row = FindIf(kFixed, [&](const Fixed& each) { return each.name == food; })) return row->energy;
  // The worth of these four foods depends on the player's own energy values, so equal stacks can
  // weigh differently for two players. With an excessenergy of 2, one 蛋炒饭 counts 28,802.
  if (food == "蛋炒饭") return ToLong(player.excessenergy * 14401);
  if (food == "咖喱饭") return ToLong(player.excessenergy * 28801);
  if (food == "青椒肉丝") return ToLong(player.excessenergy * 43201);
  if (food == "鱼香肉丝") return ToLong(player.maxenergy * 0.5f);
  return std::nullopt;
}

}  // namespace

// One piece costs 73,000 yuanbao, so tickets worth exactly 10亿 give 13,698 and the remainder buys
// nothing. With both flags off there is no upper limit on the worth, and the full count of a stack
// is taken.
const TicketConversion kTicketsToGall{
    kGall,
    73'000,
    430,
    "心法满级才可使用此功能，使用后将会把背包中的元宝票直接换成等价<color=orange>极冰石胆</color>",
    "角色等级>=430才可使用此功能，使用后将会把背包中的元宝票直接换成等价<color=orange>极冰石胆</color>",
    false,
    false};
// One piece costs 29,000 yuanbao. With both flags on, a worth above 1000亿 is refused and
// LimitCount decides how much of a stack is taken.
const TicketConversion kTicketsToStars{
    kStars,
    29'000,
    530,
    "心法满级才可使用此功能，使用后将会把背包中的元宝票直接换成等价<color=orange>玄星石</color>",
    "角色等级>=530才可使用此功能，使用后把背包中的食物直接换成等价<color=orange>玄星石</color>",
    true,
    true};

bool TechniquesComplete(const BasePlayer& player) {
  for (int number = 1; number <= BasePlayer::kHeartCount; ++number) {
    // The level must equal the top exactly. 8192 is a power of two, so a float holds it without
    // rounding.
    if (player.heart(number).currentLevel != kTopTechniqueLevel) return false;
  }
  return true;
}

std::optional<Refusal> CheckMaterialRecycle(const BasePlayer& player) {
  // Level 300 itself is refused. `clearBag` is the permission for one recycling, which
  // ApplyMaterialRecycle uses up.
  if (!(player.level > kRecycleLevelAbove) || !player.log.clearBag) {
    return Said("300级以上每周可回收一次\n可把无用的材料回收成元宝\n1材料=1元宝，超出10亿元宝按10亿元宝算");
  }
  return std::nullopt;
}

// Either one stack for each listed name or an empty list, so a caller needs to test only for
// emptiness.
std::vector<ItemPtr> RecycledStacks() {
  std::vector<ItemPtr> stacks;
  for (const std::string_view name : kRecycledMaterials) {
    ItemPtr stack = Bag().FindItem(name);
    if (!stack) return {};
    stacks.push_back(std::move(stack));
  }
  return stacks;
}

// The cap limits the payment and not what is taken: 12亿 units pay 10亿, and the stacks are still
// reduced to one unit each.
float RecycleWorth(const std::vector<ItemPtr>& stacks) {
  float units = 0;
  for (const ItemPtr& stack : stacks) units += stack->count;
  return std::min(units, kRecycleCap);
}

float ApplyMaterialRecycle(Player& player, const std::vector<ItemPtr>& stacks) {
  // Must be worked out before the loop, which overwrites the counts it is summed from.
  const float yuanbao = RecycleWorth(stacks);
  for (const ItemPtr& stack : stacks) {
    stack->count = 1;  // each keeps one unit
    // The count was written directly, past the bag's own methods, so the bag has to be told.
    Bag().NoteChange(*stack, kConversionReason);
  }
  player.log.clearYB = SaturatingAdd(player.log.clearYB, ToLong(yuanbao));
  player.log.clearBag = false;
  player.AddYB(yuanbao, kConversionReason);
  return yuanbao;
}

void ApplyConversion(const Conversion& conversion) {
  // Walks the collected list and not the bag's own, so a stack leaving the bag does not disturb
  // the loop.
  for (const auto& [stack, units] : conversion.taken) Bag().Take(stack, units, kConversionReason);
  Bag().Apply(conversion.grant);
}

std::variant<Refusal, Conversion> CheckTicketConversion(const TicketConversion& conversion, const BasePlayer& player) {
  if (!TechniquesComplete(player)) return Said(conversion.untrained);
  if (player.level < conversion.levelNeeded) return Said(conversion.tooLow);
  // Two sums are kept. This one values the full stacks and is held against the limits;
  // `weighed.worth` values what will really be taken and sets the payment.
  float worth = 0;
  Conversion weighed;
  for (const ItemPtr& stack : Bag().itemList) {
    if (!Contains(stack->nickName, kTicketMark)) continue;
    worth += stack->yBprice * stack->count;
    const int64_t units = conversion.limitCount ? LimitCount(*stack) : ToLong(stack->count);
    // Paid for what really leaves the stack.
    weighed.worth += stack->yBprice * static_cast<float>(AppliedAmount(units));
    weighed.taken.emplace_back(stack, units);
  }
  if (worth < kTicketWorthNeeded) {
    return Said(Cat("背包中元宝需要大于10亿才能使用此功能\n当前元宝：", ConvertNum2(worth), "/10亿"));
  }
  if (conversion.capped && worth > kTicketWorthCap) {
    return Said(Cat("背包中元宝需要小于1000亿才能使用此功能\n当前元宝：", ConvertNum2(worth), "/1000亿"));
  }
  // The fraction is dropped: at a price of 73,000, a worth of 140,000 would buy one piece.
  const int64_t granted = ToLong(weighed.worth / conversion.price);
  weighed.grant = {.get = {{std::string(conversion.product), granted}}, .reason = kConversionReason};
  // Tested while the tickets are still in the bag, so a refusal here leaves them untouched.
  if (auto refusal = Bag().Check(weighed.grant)) return *std::move(refusal);
  return weighed;
}

std::variant<Refusal, Conversion> CheckFoodConversion(const Player& player) {
  if (!TechniquesComplete(player)) {
    return Said(
        "心法满级才可使用此功能，使用后将会把背包中的元宝票直接换成等价<color=orange>极冰石胆、小魔石、棉布</color>");
  }
  if (player.level < kFoodLevelNeeded) {
    return Said(
        "角色等级>=430才可使用此功能，使用后把背包中的食物直接换成等价<color=orange>极冰石胆、棉布1级、棉布2级、棉布3级和小魔石"
        "</color>");
  }
  std::vector<ItemPtr> foods;
  for (const ItemPtr& stack : Bag().itemList) {
    if (Contains(stack->introduce, kFoodMark)) foods.push_back(stack);
  }
  // The order matters under the energy cap, because stacks met earlier use up the room first.
  SortBy(foods, [](const ItemPtr& stack) { return stack->quality; });
  int64_t energy = 0;
  Conversion weighed;
  for (const ItemPtr& stack : foods) {
    const auto perUnit = EnergyOf(stack->nickName, player);
    if (stack->lockItem || !perUnit) continue;
    const int64_t worth = ToLong(static_cast<float>(*perUnit) * stack->count);
    const int64_t total = SaturatingSum(energy, worth);
    // Skips the stack and goes on, since a smaller one may still fit: at 8兆 a stack of 2兆 is
    // passed over, but a later one of 0.5兆 is accepted. From the VIP score on, only the saturating
    // sum limits the total.
    if (total > kEnergyCapBelowVip && player.vipscore < kVipScoreForNoCap) continue;
    energy = total;
    weighed.taken.emplace_back(stack, ToLong(stack->count) - 1);  // each keeps one unit
  }
  // A speBattleCry of 0 gives 60 and 20 gives 40; from 35 on it stays at 25. A smaller divisor
  // means more merit for the same energy.
  const int64_t divisor = std::max<int64_t>(kSlowestDivisor - player.speBattleCry, kFastestDivisor);
  // The integer division comes first, so only full steps count: 119 energy at a divisor of 60
  // makes 70 merit, not 138.
  weighed.worth = static_cast<float>(energy / divisor * kMeritPerEnergyStep);
  const float lots = weighed.worth / kHundredMillion / kLotInHundredMillions;
  double haul = 0;
  int64_t stars = 0;
  for (const LotMaterial& material : kLotMaterials) {
    const int64_t units = ToLong(lots * material.perLot);
    haul += material.price * static_cast<double>(units);
    stars += units / material.perStar;
  }
  // The sum and the price are both in 亿. One lot gives (0.138 + 1.104144) / 0.00072888, which is
  // 1704 after rounding down.
  const int64_t gall =
      ToLong((lots * kGallPerLot + lots * kGallMaterialsPerLot * kGallMaterialPrice / kHundredMillion) / kGallPrice);
  haul += kGallYuanbao * static_cast<double>(gall);
  // One lot is worth about 6.97亿 yuanbao, so roughly 2.15 lots are needed. A bag without usable
  // food has a haul of 0 and is refused here too.
  if (haul < kSmallestHaul) return Said("背包中食物太少，至少要拥有1000青椒才能使用此功能");
  // The panel reads these two by index, so their order must stay.
  weighed.grant = {.get = {{std::string(kStars), stars}, {std::string(kGall), gall}}, .reason = kConversionReason};
  if (auto refusal = Bag().Check(weighed.grant)) return *std::move(refusal);
  return weighed;
}

std::variant<Refusal, Trade> CheckStarExchange(bool all) {
  const int64_t held = Bag().Count(kStars);
  // Exactly one lot is not enough; the count must exceed it. That also makes `times` below at
  // least 1, and two and a half lots give 2.
  if (held <= kStarsPerExchange) return Said("玄星石不足，需要大于27333");
  // Only whole lots are taken: the remainder stays in the bag rather than being consumed for nothing.
  const int64_t times = all ? held / kStarsPerExchange : 1;
  return Trade{.pay = {{std::string(kStars), times * kStarsPerExchange}},
               .get = {{std::string(kGall), times * kGallPerExchange}},
               .reason = kConversionReason};
}

// For use after a question, when the stars may have been spent meanwhile. It compares with the
// full payment of the trade, which can be many lots.
std::optional<Refusal> CheckStarsStillHeld(const Trade& exchange) {
  if (Bag().Count(kStars) < exchange.pay[0].amount) return Said("玄星石不足，需要大于27333");
  return std::nullopt;
}

}  // namespace biluo
