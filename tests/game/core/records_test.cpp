/*
 * Checks the JSON form of the player's records and the ownership of equipment handles. Writing is
 * pinned by exact key order and defaults, reading by a round trip and by damaged input that must
 * come back playable.
 */
#include <gmock/gmock.h>

#include "game/core/records/player.h"
#include "game/core/records/record_json.h"

namespace biluo {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Records, KeysFollowTheLayersAndLeaveOutWhatIsNotSaved) {
  const std::string json = PlayerToJson(Player());
  EXPECT_THAT(json, testing::StartsWith(R"({"id":"","sky":1,"skycount":10,)"));
  EXPECT_THAT(json, testing::EndsWith(R"("updateFIX":1,"addgr":1,"eCount":0})"));
  for (const char* piece :
       {R"("inscription":0,"eMax":10000000)", R"("abe":1,"maxExp":13)", R"("art":-100)", R"("shenz":{})",
        R"("gl":0,"p1":-1,)", R"("p72":-1,"pl1":0,)", R"("draguiposition":{"x":500,"y":500,"z":0})"}) {
    EXPECT_THAT(json, HasSubstr(piece));
  }
  // The search is case-sensitive, so "MAXEXP" must be absent although "maxExp" is expected above.
  for (const char* key : {"MAXEXP", "holelist", "suitAttack", "cvip", "maxNum"}) EXPECT_THAT(json, Not(HasSubstr(key)));
}

TEST(Records, APlayerSurvivesTheRoundTrip) {
  Player saved;
  saved.gold = 1.2345678e22f;
  // A float near this value moves in steps of 32, so the .5 survives only with double precision.
  saved.vipscore = 489'419'764.5;
  saved.art = Art::MuRong;
  saved.mo.kenl.p[72] = 3;
  saved.mo.kenl.pl[1] = 99;
  saved.mo.jinmai = 10;
  saved.heart(9).skill4.level = 7;
  saved.holelist(11)[3].nickName = "五级攻击宝石";
  saved.logCopy.push_back({.id = "5070095", .maxFloor = 12});
  Player loaded;
  ReadPlayerJson(PlayerToJson(saved), loaded);
  // Comparing texts covers the written fields at once, but one left out of both would go
  // unnoticed; so two values are also checked directly. holelist(11) counts from zero and is
  // E12hole.
  EXPECT_EQ(PlayerToJson(loaded), PlayerToJson(saved));
  EXPECT_EQ(loaded.E12hole[3].nickName, "五级攻击宝石");
  EXPECT_EQ(loaded.mo.kenl.p[72], 3);
}

TEST(Records, ShortListsAndWildIndexesAreRepaired) {
  Player player;
  // Numbers out of range move to a bound: level -4 becomes 1, artifact 40 becomes 9, ybIndex 12
  // becomes 11. Lists shorter than the game indexes, or holding null, must still have their later
  // entries, such as skill[4] and LT[7].
  ReadPlayerJson(R"({"level":-4,"skill":[{"nickName":"天罚"},null],"equipmentlist":[],"artifact":40,"unknown":1,
      "heart3":{"heartIndex":77},"xo":{"ybIndex":12},
      "mo":{"LT":[{"lv":5,"nick":"星芒"}],"kenl":{"curP":0},"skillList":[{"nickName":"基本剑术"}],"alreadySkill":[]}})",
                 player);
  EXPECT_EQ(player.level, 1);
  EXPECT_EQ(player.skill[4].nickName, "普通攻击");
  EXPECT_EQ(player.artifact, 9);
  EXPECT_EQ(player.heart3.heartIndex, 3);
  EXPECT_EQ(player.xo.ybIndex, 11);
  EXPECT_EQ(player.mo.LT[7].nick, "虚弱");
  EXPECT_EQ(player.mo.kenl.curP, 1);
  EXPECT_EQ(player.mo.HJcount, 70);
  ASSERT_EQ(player.mo.alreadySkill.size(), 5u);
  EXPECT_EQ(player.mo.alreadySkill[4].nickName, "基本剑术");
}

TEST(Records, TheListSeparatorIsNeverWritten) {
  Equipment piece;
  // The save joins records with "#", so a raw one inside a text would split its record. The
  // backslash before the second "#" checks that escaping keeps the two apart.
  piece.madein = "剑#仙\\#";
  EXPECT_THAT(EquipmentToJson(piece), Not(HasSubstr("#")));
  EXPECT_EQ(EquipmentFromJson(EquipmentToJson(piece)).madein, piece.madein);
  const Item item{.introduce = "<color=#ff0000>红</color>"};
  EXPECT_THAT(ItemToJson(item), Not(HasSubstr("#")));
  EXPECT_EQ(ItemFromJson(ItemToJson(item)).introduce, item.introduce);
}

TEST(Records, AHandleKeepsABagPieceAliveAndPointsAtAWornOne) {
  auto inBag = std::make_shared<Equipment>();
  const EquipmentPtr handle = inBag->Handle();
  Player player;
  player.equipmentlist[2] = *inBag;
  inBag.reset();
  // The handle is now the sole owner, so the copy in equipmentlist took no share in the bag piece.
  EXPECT_EQ(handle.use_count(), 1);
  EXPECT_EQ(player.equipmentlist[2].Handle().get(), &player.equipmentlist[2]);
}

}  // namespace
}  // namespace biluo
