/*
 * Feeds small hand-made tables to the item and monster readers and checks the objects they build,
 * the errors they raise and how the file reader agrees with the text. Rows end in "#" and columns
 * are split by commas; three header rows come first, which is why the made-up tables start with
 * "###". The technique tests instead load the real tables and check which learned values survive a
 * reload.
 */
#include <functional>

#include "engine/containers.h"
#include "engine/services.h"
#include "game/core/item_factory.h"
#include "game/core/records/monster.h"
#include "game/core/rule_test.h"
#include "game/core/table.h"

namespace biluo {
namespace {

using TablesTest = RuleTest;

// Fills columns 0 to 13, counted from zero, so that rest begins at column 14. The default rest
// stops at column 18, which is enough for a plain item but not for a gem.
std::string ItemRow(std::string_view id, std::string_view name, std::string_view rest = "2,0,道具,,0") {
  return Cat("0,", id, ",", name, ",1,2,加ef1和ef2,0,0,0,1,0,5,0,0,", rest, "#");
}

// A full row has 38 columns: quality is column 5, hit points column 10, sect column 33 and the
// drop list column 36.
std::string MonsterRow(std::string_view id, std::string_view quality, int sect) {
  return Cat("0, ", id, ",狼,9,10,", quality, ",,金,8,9,500,1", Repeat(",7", 21), ",", sect, ",34,0,1*5^^2*6,撕咬#");
}

TEST_F(TablesTest, AMalformedTableNamesItsAssetAndRow) {
  const std::pair<std::string, std::string> cases[] = {
      {ItemRow("1", "甲") + ItemRow("1", "乙"), "Config/BaseProp, row 4: the key"},
      {ItemRow("1", "甲", "two,0,道具,,0"), "Config/BaseProp, row 3: column 14 is not a number"},
      {ItemRow("1", "甲", "3,0,宝石,,0"), "Config/BaseProp, row 3: column 19 is missing"}};
  for (const auto& testCase : cases) {
    // Rows are counted from zero with the headers included, so the first item is row 3 and the
    // duplicate id is reported at row 4.
    EXPECT_THAT([&] { UseTable("Config/BaseProp", "###" + testCase.first); },
                testing::ThrowsMessage<TableError>(HasSubstr(testCase.second)));
  }
}

TEST_F(TablesTest, ItemsAreCopiesOfTheFirstMatch) {
  UseTable("Config/BaseProp",
           "###" + ItemRow("1", "甲") + "#" + ItemRow("2", "甲") + ItemRow("3", "石", "3,52,宝石,,2,99.9,200"));
  // Changes one copy; the next lookup must still give a count of 1.
  NewItem("甲")->count = 9;
  EXPECT_EQ(NewItem(" 甲 ")->count, 1);
  // Two rows share the name 甲, which is allowed because only ids are keys. The earlier row wins.
  EXPECT_EQ(NewItem("甲")->id, "1");
  EXPECT_EQ(NewItem("甲")->hole1, -1);
  EXPECT_EQ(NewItem("无"), nullptr);
  EXPECT_EQ(NewItemById(" 3 ")->introduce, "加100和201");
  // 200 times this factor is about 201.4, which the introduction above shows as 201.
  EXPECT_EQ(NewItemById("3")->hole2, 200 * std::bit_cast<float>(0x3F80ED14));
}

TEST_F(TablesTest, MonstersAreBuiltFromTheirRows) {
  UseTable("Config/MonsterTable",
           "###" + MonsterRow("1", "4.95", 2) + MonsterRow("2", "4.94", 7) + "0,3" + Repeat(",0", 27));
  const auto boss = tables.GetMonster("1");
  // Quality 4.95 makes a boss and 4.94 does not.
  EXPECT_TRUE(boss->boss);
  EXPECT_EQ(boss->art, Art::XingXiu);
  EXPECT_EQ(boss->hp, 500);
  // The empty entry between the two separators is kept, so later drops hold their positions.
  EXPECT_THAT(boss->droplist, testing::ElementsAre("1*5", "", "2*6"));
  EXPECT_FALSE(tables.GetMonster("2")->boss);
  EXPECT_EQ(tables.GetMonster("2")->art, Art::NONE);
  // This row has only 29 columns. It gives null and does not disturb the rows before it.
  EXPECT_EQ(tables.GetMonster("3"), nullptr);

  boss->StrengthenHp(MonsterStrength::Normal, true);
  boss->StrengthenExp(static_cast<MonsterStrength>(7));
  // The suffixes follow the order of the two calls. They change this copy alone, as the last check
  // of the test shows.
  EXPECT_EQ(boss->nickName, "狼[体]【强经】");
  EXPECT_FLOAT_EQ(boss->hp, 3000);
  EXPECT_FLOAT_EQ(boss->exp, 34 * 1.2f * 11.65f);
  EXPECT_EQ(tables.GetMonster("1")->nickName, "狼");
}

TEST_F(TablesTest, ATableReadFromItsFileHasTheRowsOfItsText) {
  const Table table("Config/MonsterTable", {.headerRows = 3}, RowsIn::File);
  const std::vector<std::string> rows = Split(LoadText("Config/MonsterTable"), "#");
  ASSERT_EQ(table.size(), SizeOf(rows));
  // Samples the first header row, the first data row, the middle and the end.
  for (const int index : {0, 3, table.size() / 2, table.size() - 1}) {
    const TableRow row = table.Row(index);
    const std::vector<std::string> fields = Split(rows[index], ",");
    ASSERT_EQ(row.size(), SizeOf(fields)) << index;
    for (int column = 0; column < row.size(); ++column) EXPECT_EQ(row.Text(column), fields[column]);
  }
  const auto blank = [](const std::string& row) { return row.find_first_not_of(" \t\r\n") == row.npos; };
  // Rows() leaves out headers and blank rows, whereas size() and Row() count them.
  EXPECT_EQ(SizeOf(table.Rows()), std::count_if(rows.begin() + 3, rows.end(), std::not_fn(blank)));
  EXPECT_THROW(table.Row(table.size()), TableError);
}

TEST_F(TablesTest, TechniquesKeepWhatWasLearned) {
  LoadConfig::LoadSkill(true);
  EXPECT_EQ(player().heart2.currentLevel, 0);
  EXPECT_EQ(player().heart2.maxLevel, 4096);
  // Taken before the rename below, as the name the reload has to restore.
  const std::string tableName = player().heart2.skill3.nickName;

  player().level = 276;
  player().heart2.use = true;
  player().heart2.currentLevel = 40;
  player().heart2.skill1 = {.nickName = "破坏", .use = true, .level = 5};
  player().heart2.skill3 = {.nickName = "旧名", .use = true};
  player().heart8.skill1 = {.nickName = "真·天罚", .use = true};
  LoadConfig::LoadSkill(false);
  EXPECT_TRUE(player().heart2.use);
  EXPECT_EQ(player().heart2.currentLevel, 40);
  // The maximum depends on the player's level, so it is worked out again at 276 while the learned
  // level of 40 stays.
  EXPECT_EQ(player().heart2.maxLevel, 8192);
  EXPECT_EQ(player().heart2.skill1.nickName, "破坏");
  EXPECT_EQ(player().heart2.skill1.level, 5);
  EXPECT_EQ(player().heart2.skill3.nickName, tableName);
  EXPECT_EQ(player().heart8.skill1.nickName, "真·天罚");
}

TEST_F(TablesTest, AHighVipUpgradesPunishmentAlsoInItsSlot) {
  LoadConfig::LoadSkill(true);
  // The slot is assigned on its own, so an upgrade of heart8 alone would leave the old name here.
  player().skill[2] = player().heart8.skill1;
  for (const auto& [vip, name] : {std::pair{7, "天罚"}, {8, "真·天罚"}}) {
    player().vip = vip;
    LoadConfig::LoadSkill(false);
    EXPECT_EQ(player().skill[2].nickName, name);
  }
}

}  // namespace
}  // namespace biluo
