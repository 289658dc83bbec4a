// The forge's conversions of surplus: nine materials into yuanbao once a period, yuanbao tickets into 极冰石胆 or
// 玄星石, food into both, and 玄星石 into 极冰石胆. Each is a check, which changes nothing and returns why not or the
// change that it weighed, and an apply; the forge's page asks, then tells (forge_conversion_panel.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/core/records/item.h"
#include "game/core/refusal.h"
#include "game/items/trade.h"

namespace biluo {

struct BasePlayer;
struct Player;

inline constexpr int kConversionReason = 1;  // of every currency change that a conversion makes
inline constexpr std::string_view kStars = "玄星石", kGall = "极冰石胆";

// Whether all nine techniques stand at their top level, which the conversions and the cornucopia ask for.
bool TechniquesComplete(const BasePlayer& player);

// Material recycling: every stack of the nine but one unit, for a yuanbao a unit.
std::optional<Refusal> CheckMaterialRecycle(const BasePlayer& player);
// The nine stacks; none when one is missing.
std::vector<ItemPtr> RecycledStacks();
float RecycleWorth(const std::vector<ItemPtr>& stacks);
// Leaves one unit of each stack and pays the yuanbao, which it returns.
float ApplyMaterialRecycle(Player& player, const std::vector<ItemPtr>& stacks);

// A conversion that its check weighed: the units that leave each stack, and the grant, which the bag accepts.
struct Conversion {
  std::vector<std::pair<ItemPtr, int64_t>> taken;
  Trade grant;
  float worth = 0;  // of what is taken: yuanbao for tickets, merit for food
};
// Takes the units from their stacks, then grants; left to the next save, as every conversion of the forge.
void ApplyConversion(const Conversion& conversion);

struct TicketConversion {
  std::string_view product;
  float price;  // in yuanbao, of one unit of the product
  float levelNeeded;
  std::string_view untrained, tooLow;
  bool capped;      // refuses a worth above 1000亿
  bool limitCount;  // takes only part of a very large stack
};
extern const TicketConversion kTicketsToGall, kTicketsToStars;

// Every yuanbao ticket of the bag into the product, at its price.
std::variant<Refusal, Conversion> CheckTicketConversion(const TicketConversion& conversion, const BasePlayer& player);
// Every unlocked food of the table into 玄星石 and 极冰石胆 by the merit of its energy; the largest stacks stay out
// when they would pass the energy cap of players without the vip score for none.
std::variant<Refusal, Conversion> CheckFoodConversion(const Player& player);

inline constexpr int64_t kStarsPerExchange = 27'333, kGallPerExchange = 10'833;
// One lot of 玄星石 into 极冰石胆, or every whole lot that the bag holds.
std::variant<Refusal, Trade> CheckStarExchange(bool all);
// The exchange again once the player has agreed to it, when the bag may hold fewer.
std::optional<Refusal> CheckStarsStillHeld(const Trade& exchange);

}  // namespace biluo
