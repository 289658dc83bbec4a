#include "game/battle/purchases.h"

#include <cmath>

#include "engine/strings.h"
#include "game/battle/stages.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr char kFood[] = "咖喱饭";
constexpr int kSteepStep = 20;  // from here a single purchase costs three times as much

float LadderPrice(float step) { return 800 * std::pow(1.6f, step); }
float SinglePrice(float step) { return ToInt(step) >= kSteepStep ? LadderPrice(step) * 3 : LadderPrice(step); }
// The day's three free tries put a dungeon on step 1.
float StepOf(const LogCopy& record) { return std::trunc(record.limitCount - 2); }

std::string CostText(float step, float price) {
  return Cat("第", ToInt(step), "次购买需要花费", ToLong(price), "元宝");
}

}  // namespace

std::vector<LogCopy*> StagePurchase::Dungeons() const {
  if (!all_) return {FindRecord(CurrentPlayer(), stage_->id)};
  std::vector<LogCopy*> records;
  for (LogCopy& record : CurrentPlayer().logCopy) {
    if (record.maptype != MapType::Copy || record.addcount < kClearsToSweep || TriesLeft(record) > 0) continue;
    const Map* dungeon = FindStage(Tables().map, record.id);
    if (dungeon && dungeon->level >= stage_->level) records.push_back(&record);
  }
  return records;
}

StagePurchase::Quote StagePurchase::Ask() const {
  Player& player = CurrentPlayer();
  if (IsFood()) {
    const float price = SinglePrice(player.log.maxbuyfood);
    return {price, Cat(CostText(player.log.maxbuyfood + 1, price), "\n刚出炉的", ColoredName(kFood), "！")};
  }
  float step = StepOf(*FindRecord(player, stage_->id));
  if (!all_) return {SinglePrice(step), CostText(step, SinglePrice(step))};

  float sum = 0;
  for (const LogCopy* record : Dungeons()) {
    step = StepOf(*record);
    sum += LadderPrice(step);
  }
  return {sum, Cat("<color=yellow>是否要购买所有大于", stage_->level, "级的副本\n通关3次才能购买\n</color>\n",
                   CostText(step, sum))};
}

std::string StagePurchase::Buy() const {
  Player& player = CurrentPlayer();
  // With nothing to buy, a free purchase would tell of every dungeon's try raised while none was.
  if (all_ && Dungeons().empty()) return "没有需要购买次数的副本";
  const float price = Ask().price;
  if (price >= std::trunc(player.YB)) return "元宝不足";

  std::string bought = "副本次数+1";
  if (IsFood()) {
    const ItemPtr food = NewItem(kFood);
    if (!Bag().AddItem(food, true, 1, 6)) return "";  // the bag has said why
    player.log.maxbuyfood += 1;
    bought = Cat("得到", GetQualityColor(*food), "*1");
  } else {
    for (LogCopy* record : Dungeons()) record->limitCount += 1;
  }
  player.AddYB(-price, 104);
  if (all_) ShowTip("使用成功\n所有副本次数+1\n副本次数大于0的不会增加");
  return Cat("消耗", ToLong(price), "元宝，", bought);
}

}  // namespace biluo
