// The shipped world, read through the game's own parsers.
#include <regex>
#include <set>

#include "game/battle/drops.h"
#include "game/battle/fight_view.h"
#include "game/battle/opponents.h"
#include "game/battle/stages.h"
#include "game/core/rule_test.h"

namespace biluo {
namespace {

class WorldTest : public RuleTest {
 protected:
  // A monster that cannot be found fails the test here but is left out of the result, so callers
  // may dereference what they get, and its size counts the monsters found.
  Waves MonstersOf(const Map& stage) {
    Waves monsters;
    for (const std::string& id : OpponentIds(stage, StageId::kFirstWave)) {
      const auto monster = tables.GetMonster(id);
      EXPECT_TRUE(monster) << stage.nickName << " names the monster " << id;
      if (monster) monsters.push_back(monster);
    }
    return monsters;
  }

  // All that the four tabs offer a player of that level who has cleared no realm yet.
  std::set<std::string> DropsAt(float level) {
    // The level has to be set before the stages are listed, since the listing is made for this
    // player, and it stays set after the call.
    player().level = level;
    std::set<std::string> names;
    for (const int type : {MapType::NormalLevel, MapType::Copy, MapType::Fam, MapType::BOSS}) {
      if (type == MapType::Fam && level < 65) continue;
      for (const Map* stage : ListedStages(tables.map, player(), type)) {
        if (stage->level > level) continue;
        for (const auto& monster : MonstersOf(*stage)) {
          for (const std::string& entry : monster->droplist) {
            // An entry whose id is not in the library adds no name.
            if (const Item* item = tables.library.Find(Drop(entry).id)) names.insert(item->nickName);
          }
        }
      }
    }
    return names;
  }
};

// A separator inside a field would give its row more fields than the others, or start a row of its own.
TEST_F(WorldTest, NoFieldHoldsASeparator) {
  const std::pair<const char*, TableFormat> formats[] = {
      {"Config/BaseProp", {.headerRows = 3}},      {"Config/LevelUp", {.headerRows = 1}},
      {"Config/BaseMap", {.headerRows = 2}},       {"Config/MonsterTable", {.headerRows = 3}},
      {"Config/Equipment", {.headerRows = 1}},     {"Config/Special_Base", {.headerRows = 1}},
      {"Config/Special_Base2", {.headerRows = 1}}, {"Config/Suit", {.headerRows = 1}},
      {"Config/PlayerArt", {.headerRows = 1}},     {"Config/Skill", {.headerRows = 1}},
      {"Config/Card", {.headerRows = 1}},          {"Config/MonsterSoar", {.rowSeparator = '&', .headerRows = 2}}};
  for (const auto& [asset, format] : formats) {
    const auto rows = Table(asset, format).Rows();
    ASSERT_FALSE(rows.empty()) << asset;
    // The last row serves as the measure for its table. If that is the row with a stray separator,
    // the failure is reported at the first row that differs from it.
    for (const TableRow& row : rows) ASSERT_EQ(row.size(), rows.back().size()) << asset << " row " << row.index();
  }
}

TEST_F(WorldTest, EveryMonsterLoadsAndDropsWhatExists) {
  std::set<std::string> entries;
  int monsters = 0;
  tables.FindMonsterRow([&](const TableRow& row) {
    const std::string id = Trim(row.Text(1));
    const auto monster = tables.GetMonster(id);
    ++monsters;
    // The lookup uses the trimmed id but the comparison uses the cell as written, so a space
    // around an id in the table fails here.
    EXPECT_TRUE(monster && monster->id == row.Text(1)) << id;
    // The failure is already noted; leaving here keeps the checks below from dereferencing a
    // missing monster.
    if (!monster) return true;
    EXPECT_TRUE(monster->maxHp > 0 && monster->hitRate > 0 && monster->critRisistance > 0 && monster->exp > 0) << id;
    EXPECT_FALSE(monster->skill.empty()) << id;
    EXPECT_TRUE(HasPicture(MonsterPortrait(monster->nickName))) << id;
    entries.insert(monster->droplist.begin(), monster->droplist.end());
    return false;
  });
  EXPECT_GT(monsters, 0);
  for (const std::string& entry : entries) {
    const Drop drop(entry);
    EXPECT_TRUE(drop.chance > 0 && drop.chance <= Drop::kCertain) << entry;
    for (const std::string& id : drop.PossibleItemIds()) EXPECT_TRUE(tables.library.Find(id)) << entry << " is " << id;
  }
}

TEST_F(WorldTest, EveryStageHasItsMonstersAndTheChainIsWhole) {
  std::set<std::string> ids;
  for (const Map& stage : tables.map) {
    EXPECT_TRUE(ids.insert(stage.id).second) << stage.id;
    const size_t waves = MonstersOf(stage).size();
    EXPECT_GT(waves, 0u) << stage.nickName;
    // A record deeper than 99 waves counts as a cleared realm.
    EXPECT_TRUE(stage.maptype != MapType::Copy || waves <= 100) << stage.nickName;
  }
  for (int number = StageId::kFirstWave; number <= StageId::kLastWave; ++number) {
    const Map* stage = FindStage(tables.map, Cat(number));
    // This binds both ways: a wave number needs a Fam stage, and another number in the range may
    // have no stage or one of another type, but not a Fam one.
    EXPECT_EQ(stage && stage->maptype == MapType::Fam, IsWaveStage(number)) << number;
    EXPECT_TRUE(!stage || stage->maptype != MapType::Copy) << number;
  }
}

TEST_F(WorldTest, EveryStageThatTheCodeNamesExists) {
  // Digit separators are allowed for: both 5070103 and 5'070'103 match, and the quotes are taken
  // out before the lookup.
  const std::regex stageId(R"(\b5'?070'?\d{3}\b)");
  int found = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(GAME_SOURCE_FOLDER)) {
    // A directory yields an empty text and so no match; a file that cannot be read throws at
    // value(). The text needs a name because the regex iterators point into it.
    const std::string code = file.is_regular_file() ? ReadFile(file.path()).value() : "";
    for (std::sregex_iterator match(code.begin(), code.end(), stageId), end; match != end; ++match, ++found) {
      EXPECT_TRUE(FindStage(tables.map, Replace(match->str(), "'", ""))) << file.path() << ": " << match->str();
    }
  }
  // Without this the test would pass when the pattern matched nothing at all.
  EXPECT_GT(found, 0);
}

TEST_F(WorldTest, EveryEarlyBreakthroughCanBeFoughtFor) {
  const std::pair<float, std::vector<std::string>> needs[] = {
      {59, {"精金石"}},
      {89, {"精金石", "绿松石", "空冥石"}},  // the last two make and raise the hidden weapon
      {119, {"精金石"}},
      {149, {"小魔石", "天罚残页", "玄星石"}},
      {179, {"六级原石", "重铸石", "精金石"}},
      {209, {"阴阳玄龙丹", "卷轴·九级速度", "发光的石头"}},
      {239, {"BOSS刷新卡", "副本重置卡", "秘境刷新卡"}}};
  for (const auto& [level, materials] : needs) {
    // At 59 the helper leaves out the Fam tab, so 精金石 must drop in one of the other three.
    const std::set<std::string> drops = DropsAt(level);
    for (const std::string& name : materials) EXPECT_TRUE(drops.contains(name)) << name << " by level " << level;
  }
  EXPECT_LE(FindStage(tables.map, Cat(StageId::kDojo))->level, 119);
}

}  // namespace
}  // namespace biluo
