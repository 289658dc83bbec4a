// The shipped tables of the tower and the immortal realm, read through the game's own parsers.
#include <cmath>
#include <set>

#include "engine/containers.h"
#include "game/battle/realm/realm_tables.h"
#include "game/battle/tower/tower_rules.h"
#include "game/core/rule_test.h"
#include "game/core/table.h"

namespace biluo {
namespace {

using LateGameTest = RuleTest;

// Infinity passes the comparison with zero, so the finite test is what refuses a figure that
// overflowed; NaN fails the comparison itself.
void ExpectFit(const Monster& monster) {
  EXPECT_FALSE(monster.nickName.empty()) << "level " << monster.level;
  EXPECT_EQ(monster.nickName, Trim(monster.nickName));
  for (const float figure : {monster.attack, monster.defence, monster.maxHp}) {
    EXPECT_TRUE(figure > 0 && std::isfinite(figure)) << monster.nickName;
  }
}

// A clear is recorded by level, so a level that came twice would hold the player there for ever.
TEST_F(LateGameTest, EveryRealmStageAndBossCanBeReached) {
  int reached = 0;
  for (const RealmLadder& ladder : {kRealmStages, kRealmBosses}) {
    std::vector<int>& cleared = player().mo.*ladder.cleared;
    for (;; ++reached) {
      // The last opponent listed is taken as the one to fight next. Recording its level must bring
      // up another on the next pass; when the last one listed is already recorded, the ladder is
      // at its end.
      const std::vector<Monster> listed = ListedOpponents(ladder, player().mo);
      ASSERT_FALSE(listed.empty()) << ladder.tab;
      const int level = ToInt(listed.back().level);
      if (Has(cleared, level)) break;
      ExpectFit(listed.back());
      cleared.push_back(level);
    }
  }
  // The count runs on through both ladders and is held against the rows of one table. A repeated
  // level ends its loop early and leaves the count short.
  EXPECT_EQ(reached, SizeOf(Table("Config/MonsterSoar", {.rowSeparator = '&', .headerRows = 2}).Rows()));
}

TEST_F(LateGameTest, EveryDungeonFloorCanBeReachedAndPaysWhatExists) {
  const DungeonFloors floors = DungeonFloors::Load();
  int reached = 0;
  for (int number = 1; number <= SizeOf(kRealmDungeons); ++number) {
    const RealmDungeon& dungeon = kRealmDungeons[number - 1];
    std::vector<int>& cleared = player().mo.*dungeon.cleared;
    for (std::optional<MMonster> floor; (floor = floors.Next(number, player().mo)); ++reached) {
      // This has to stop the test: a floor offered again after it was recorded would keep the loop
      // running without end.
      ASSERT_FALSE(Has(cleared, floor->level)) << floor->id;
      ExpectFit(floor->Fighter());
      cleared.push_back(floor->level);
    }
    EXPECT_FALSE(cleared.empty()) << dungeon.name;
    EXPECT_TRUE(tables.FindTemplate(dungeon.material)) << dungeon.material;
  }
  EXPECT_EQ(reached, SizeOf(Table("A_New_Config/xianjieFuben", {.rowSeparator = '&', .headerRows = 1}).Rows()));
}

TEST_F(LateGameTest, EveryTowerFloorAndTempleBossHasItsTexts) {
  const TowerBestiary bestiary;
  const int names = SizeOf(Split(LoadText("OutFieldName"), "#"));
  // Floors are numbered from one, and the list of names decides how many are tried.
  for (int floor = 1; floor <= names; ++floor) ExpectFit(bestiary.GetMonster(static_cast<float>(floor), player()));

  std::set<std::string> bosses;
  for (const Monster& boss : bestiary.TempleBosses(player())) {
    ExpectFit(boss);
    EXPECT_FALSE(boss.introduce.empty()) << boss.nickName;
    bosses.insert(boss.nickName);
  }
  // The set merges equal names, so two bosses that share one leave it smaller than the count.
  EXPECT_EQ(SizeOf(bosses), kTempleBossCount);
  // A comma in an introduction would cut it short.
  for (const TableRow& row : Table("BOSSTEXT", {.rowSeparator = '+'}).Rows()) EXPECT_EQ(row.size(), 2) << row.Text(0);
}

}  // namespace
}  // namespace biluo
