/*
 * Draws the prize ladder, plays single draws on a board, and charges for attempts and resets,
 * without touching the screen. DrawNineCell compares the drawn cell with those already uncovered,
 * asks the bag, and only then changes the counters, the board and the bag. The caller owns the
 * board, while the ladder and the counters are kept in the player's activity record.
 * ChargeNineCellReset reads the board's draw count, so it has to run before the caller clears the
 * board.
 */
#include "game/activities/nine_cell.h"

#include <array>
#include <string_view>

#include "engine/containers.h"
#include "engine/random.h"
#include "game/core/grant.h"
#include "game/core/item_factory.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// A prize listed twice is drawn twice as often.
constexpr std::array<std::string_view, 15> kPlainPrizes = {
    "10000元宝", "龙鳞",     "卷轴·三级速度", "龙血石", "属性转换符", "空冥石",  "重铸石",  "白虎宝珠",
    "刻铭符",    "青龙宝珠", "牛排",          "烧鸡",   "朱雀宝珠",   "棉布3级", "玄武宝珠"};
constexpr std::array<std::string_view, 15> kMiddlingPrizes = {
    "蛋炒饭", "棉布4级", "卷轴·四级速度", "咖喱饭",   "卷轴·五级速度", "六级原石", "蛋炒饭", "棉布4级", "卷轴·四级速度",
    "易容丹", "咖喱饭",  "卷轴·五级速度", "六级原石", "卷轴·六级速度", "七级原石"};
// Six of the 14 entries are 青椒肉丝, so an even draw gives it 6 times in 14. The declared size has to
// match the list, as a shorter list would leave empty names to be drawn.
constexpr std::array<std::string_view, 14> kRichPrizes = {
    "更名卡",   "青椒肉丝",      "青椒肉丝", "卷轴·七级速度", "卷轴·强化13", "青椒肉丝", "七级原石",
    "青椒肉丝", "卷轴·七级速度", "青椒肉丝", "卷轴·强化13",   "青椒肉丝",    "七级原石", "发光的石头"};
constexpr std::array<std::string_view, 9> kRichestPrizes = {"鱼香肉丝",    "卷轴·九级速度", "棉布5级",
                                                            "鱼香肉丝",    "卷轴·强化14",   "卷轴·强化14",
                                                            "卷轴·强化15", "卷轴·八级速度", "八级原石"};

constexpr int kAttemptReason = 175, kResetReason = 176, kConsolationReason = 177, kStarReason = 178;

// Entries are not removed once drawn, so one ladder can hold the same prize several times.
void DrawFrom(std::vector<std::string>& ladder, const auto& pool, int draws) {
  for (int draw = 0; draw < draws; ++draw) ladder.emplace_back(pool[RandomIndex(SizeOf(pool))]);
}

}  // namespace

// The order of the calls fixes the stars: 1 to 3 plain, 4 to 6 middling, 7 and 8 rich, 9 richest.
// The draws must add up to kNineCells, the size that ResetGame expects of a saved ladder.
std::vector<std::string> DrawNineCellLadder() {
  std::vector<std::string> ladder;
  DrawFrom(ladder, kPlainPrizes, 3);
  DrawFrom(ladder, kMiddlingPrizes, 3);
  DrawFrom(ladder, kRichPrizes, 2);
  DrawFrom(ladder, kRichestPrizes, 1);
  return ladder;
}

// Zero still allows drawing because the reset button lowers the count first: the last reset takes
// it from 1 to 0 and its board can be played, while one more takes it to -1.
bool NineCellDrawsAllowed(const Active& activity) { return activity.maxnineCount >= 0; }

std::optional<NineCellDraw> DrawNineCell(Active& activity, NineCellBoard& board, std::string& refusal) {
  NineCellDraw draw{.cell = RandomInt(1, kNineCells)};
  draw.hit = !Has(board.already, draw.cell);
  draw.stars = SizeOf(board.already) + (draw.hit ? 1 : 0);
  // With three cells uncovered, a new cell makes four stars and pays entry 3; a miss stays at
  // three stars and pays entry 0.
  draw.prize = activity.ninereward.at(draw.hit ? draw.stars - 1 : 0);
  const Trade prize{.get = {{draw.prize, 1}}};
  if (const auto bagRefusal = Bag().Check(prize)) {
    refusal = bagRefusal->text;
    return std::nullopt;
  }

  ++activity.ninefrontCount;
  ++board.star;
  if (draw.hit) {
    board.already.push_back(draw.cell);
    activity.start = true;
  }
  Grant(NewItem(draw.prize), 1, draw.hit ? kStarReason : kConsolationReason);
  if (draw.prize == "速度") {
    if (const ItemPtr stack = Bag().FindItem(draw.prize)) stack->lockItem = true;
  }
  return draw;
}

void ChargeNineCellAttempt(Player& player) { player.AddYB(-kNineCellAttemptPrice, kAttemptReason); }

NineCellReset ChargeNineCellReset(Player& player, const NineCellBoard& board) {
  Active& activity = player.activity;
  NineCellReset outcome = NineCellReset::Free;
  // A free reset is used before any yuanbao and skips the two checks below.
  if (activity.ninefrontfreencount >= 1) {
    --activity.ninefrontfreencount;
  } else if (player.YB < kNineCellResetPrice) {
    return NineCellReset::NoYuanbao;
  } else if (!NineCellDrawsAllowed(activity)) {
    return NineCellReset::DailyLimit;
  } else {
    player.AddYB(-kNineCellResetPrice, kResetReason);
    outcome = NineCellReset::Paid;
  }
  // Reached only by a reset that went through; a refused one has returned without adding the
  // board's draws.
  activity.ninefrontPercent += board.star;
  return outcome;
}

}  // namespace biluo
