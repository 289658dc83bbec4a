/*
 * Tests the rules that decide which stages are listed, opened and payable, on tables and a player
 * without the fight page. ListedStages gives the stages in display order, and the helpers turn
 * them into levels or ids that can be compared. Clear feeds a realm through RecordWave and then
 * RecordClear, after which the next listing reflects it. The last tests cover the price of an
 * entry and the wording of a drop summary.
 */
#include "game/battle/stages.h"

#include "game/battle/drops.h"
#include "game/battle/opponents.h"
#include "game/core/rule_test.h"

namespace biluo {
namespace {

class StagesTest : public RuleTest {
 protected:
  std::vector<int> Listed(int type, auto value) {
    std::vector<int> values;
    for (const Map* stage : ListedStages(tables.map, player(), type)) values.push_back(value(*stage));
    return values;
  }
  std::vector<int> ListedLevels(int type) {
    return Listed(type, [](const Map& stage) { return ToInt(stage.level); });
  }
  int FurthestRealm() {
    return std::ranges::max(Listed(MapType::Fam, [](const Map& stage) { return NumberOf(stage.id); }));
  }

  static void Clear(int realm) {
    const Map stage{.id = Cat(realm), .maptype = MapType::Fam, .currentIndex = 100};
    RecordWave(player(), stage);
    RecordClear(player(), stage, DateTime(2026, 3, 4));
  }
};

TEST_F(StagesTest, ListsFollowTheLevelAndTheSettings) {
  tables.map.clear();
  // The levels come in pairs around each limit. At player level 100 the ordinary list takes 125
  // but not 126, and with mapfilter it also drops 75 and keeps 76.
  for (const float level : {301, 300, 256, 255, 126, 125, 76, 75}) {
    for (const int type : {MapType::NormalLevel, MapType::Copy, MapType::Fam}) {
      tables.map.push_back({.level = level, .maptype = type});
    }
  }
  using Levels = std::vector<int>;
  player().level = 100;
  EXPECT_EQ(ListedLevels(MapType::NormalLevel), (Levels{75, 76, 125}));
  player().log.mapfilter = player().log.famup = true;
  EXPECT_EQ(ListedLevels(MapType::NormalLevel), (Levels{76, 125}));
  EXPECT_EQ(ListedLevels(MapType::Fam), (Levels{126, 125, 76, 75}));
  // A window of 25 around 290 would run from 266 to 315, yet 256 is listed and 301 is not. At this
  // level fixed bounds apply, above 255 and up to 300, while the realms go on to 301.
  player().level = 290;
  EXPECT_EQ(ListedLevels(MapType::NormalLevel), (Levels{256, 300}));
  EXPECT_EQ(ListedLevels(MapType::Copy).front(), 300);
  EXPECT_EQ(ListedLevels(MapType::Fam).front(), 301);
}

TEST_F(StagesTest, EachRealmOpensTheNextAcrossTheGap) {
  player().level = 749;
  for (int realm = StageId::kFirstWave; realm < StageId::kLastWave; ++realm) {
    // The ids have a gap. Skipping it makes the next check demand that the realm before the gap
    // opens the one after it.
    if (!IsWaveStage(realm)) continue;
    // Before each clear the furthest realm listed must be the one about to be cleared, so a clear
    // that opens none, or two at once, stops the loop here.
    ASSERT_EQ(FurthestRealm(), realm);
    Clear(realm);
  }
  EXPECT_EQ(FindStage(tables.map, "5070104")->level, 95);
  EXPECT_EQ(FindStage(tables.map, "5070191")->level, 245);
  EXPECT_EQ(OpponentIds(*FindStage(tables.map, "5070191"), player().startfloor).front(), "5028162");
}

TEST_F(StagesTest, EntryNeedsMoreEnergyThanItCosts) {
  const Map realm{.id = "1", .level = 90, .maptype = MapType::Fam, .limitCount = 5};
  const DateTime now(2026, 3, 4);
  // Energy must exceed the cost, not just match it: 0 is too little for a realm that costs 0, and
  // 1200 for a dungeon that costs 1200. A returned value is the refusal, and an empty one means
  // that the entry was paid.
  player().energy = 0;
  EXPECT_EQ(PayEntry(player(), realm, now).value().text, "挑战需要0点精力");
  player().energy = kDungeonEnergy;
  EXPECT_EQ(PayEntry(player(), {.id = "2", .maptype = MapType::Copy, .limitCount = 3}, now).value().text,
            "挑战需要1200点精力");
  EXPECT_FALSE(PayEntry(player(), realm, now));
  EXPECT_EQ(ClosedToEntry(player(), realm, now).value().text, "次数不足");
}

TEST_F(StagesTest, TheDropSummaryNamesEachGroupOnce) {
  Monster monster;
  monster.droplist = {"70002*5"};
  // The foods share the name 食物, so 汉堡 at the end adds nothing. The skill is listed under its
  // group's name, and 玄星石 under its own.
  for (const char* name : {"牛排", "面包", "技能·飞雪龙闪", "玄星石", "汉堡"}) {
    monster.droplist.push_back(tables.FindTemplate(name)->id + "*5");
  }
  EXPECT_EQ(DropSummary(monster), "食物、65门派技能、玄星石");
}

}  // namespace
}  // namespace biluo
