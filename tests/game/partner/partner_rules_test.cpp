/*
 * Checks the partner's rules mostly by calling them directly: derived numbers, experience, fights,
 * rewards, bags, saved lists and rolled pieces. Most tests work on a partner and a bag held by the
 * fixture, apart from the player's own. Tests that apply a fight's result or sweep a dungeon first
 * copy that partner into the current player and go on with a reference to the copy. Where chance
 * decides, the dice are scripted or the check holds for every roll.
 */
#include <gmock/gmock.h>

#include "engine/random.h"
#include "engine/record.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_fight.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_tables.h"
#include "game/partner/partner_window.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"

namespace biluo {
namespace {

TEST(PartnerNumbers, KeepTheSignAndSwitchUnitsAboveTheirThresholds) {
  const struct {
    double number;
    const char* two;
    const char* none;
  } cases[] = {{1e6, "1000000", "100万"},      {1000001, "100.00万", "100万"},   {-2.5e8, "-2.50亿", "-3亿"},
               {1e8, "10000.00万", "10000万"}, {999.6, "1000", "1000"},          {1e4, "10000", "10000"},
               {12000, "12000", "1万"},        {-1500000, "-150.00万", "-150万"}};
  for (const auto& [number, two, none] : cases) {
    EXPECT_EQ(PartnerNum2(number), two) << number;
    EXPECT_EQ(PartnerNum0(number), none) << number;
  }
}

}  // namespace
}  // namespace biluo

namespace biluo {
namespace {

// A partner of the shipped tables, in a started game, with a bag of its own.
class PartnerRules : public GameTest {
 protected:
  void SetUp() override {
    // The base comes first because it starts the game, and the partner's numbers come from the
    // tables loaded with it.
    GameTest::SetUp();
    partner = PlayerCopy();
    InitPartner(partner, "云无涯", 7, "2026/01/13/10:00:00");
  }

  // A target with chosen fighting numbers and no rewards. The id matters too: a fight against the
  // partner's idle monster follows a rule of its own.
  static Monster2 Dummy(int id, float attack, float defence, float hp) {
    return {.id = id, .nick = "木桩", .level = 10, .attack = attack, .defence = defence, .maxHp = hp};
  }

  PlayerCopy partner;
  PartnerBag bag;
};

TEST_F(PartnerRules, ANewPartnerHasTheFirstRowsNumbers) {
  UpdateATT(partner, 0);
  EXPECT_EQ(partner.maxExp, Tables().explist.Row(1).Float(1));
  EXPECT_EQ(partner.allPoint, 9);
  EXPECT_EQ(partner.attack, 18);
  EXPECT_EQ(partner.defence, 9);
  EXPECT_EQ(partner.maxHp, 90);
  EXPECT_EQ(partner.log.drop, 500);

  // The rows run on one partner, so each call must compute the bonuses afresh. The last row shows
  // it by returning to 500 and 600, where an added bonus would have piled up; it also shows that a
  // vip of 9 with no membership earns nothing extra.
  const struct { int member, vip, drop, closed; } bonuses[] = {{1, 1, 549, 660}, {5, 8, 1035, 1860}, {0, 9, 500, 600}};
  for (const auto& [member, vip, drop, closed] : bonuses) {
    partner.vip = vip;
    UpdateATT(partner, member);
    EXPECT_EQ(partner.log.drop, drop) << member << " " << vip;
    EXPECT_EQ(partner.log.maxClosed2, closed);
  }
}

TEST_F(PartnerRules, GemsCountByTheFirstKindTheirIdNames) {
  // Ids that begin with 901 count toward attack and those with 902 toward defence, whichever gem
  // place of whichever slot they sit in.
  partner.gemList[0].gem1id = "90101";
  partner.gemList[0].gem1att = 5;
  partner.gemList[3].gem2id = "90201";
  partner.gemList[3].gem2att = -3;
  partner.equipList[2].attack = -50;  // a negative affix adds nothing
  UpdateATT(partner, 0);
  EXPECT_EQ(partner.attack, 18 + 5);
  // Unlike a negative affix on a piece, a negative gem value does count: 9 - 3 = 6.
  EXPECT_EQ(partner.defence, 9 - 3);
}

TEST_F(PartnerRules, OneLevelAtMostPerGainWithTheGiftsOfThatLevel) {
  partner.exp = 40;
  partner.maxExp = 50;
  EXPECT_EQ(AddExp(bag, partner, 200), 200);
  EXPECT_EQ(partner.level, 2);
  // 40 + 200 = 240, less the 50 that the level cost, leaves 190. The rest is kept as experience
  // and does not buy a second level in the same call.
  EXPECT_EQ(partner.exp, 190);
  partner.moreExp = 1.5f;
  // The multiplier applies to gains only; a loss multiplied by 1.5 would have been -30.
  EXPECT_EQ(AddExp(bag, partner, -20), -20);
  EXPECT_EQ(partner.log.reduceexp, -20);

  // Each level lies one below a level that brings gifts. With the experience already full, a gain
  // of zero is enough to pass it, and the bag collects the gifts of all four levels before they
  // are counted.
  for (const int level : {14, 59, 79, 99}) {
    partner.level = level;
    partner.exp = partner.maxExp;
    AddExp(bag, partner, 0);
    ASSERT_EQ(partner.level, level + 1);
  }
  for (const auto& [id, count] : {std::pair{"90101", 1}, {"90201", 1}, {"90301", 1}, {"50101", 8}, {"64106", 1}}) {
    const Item2* stack = GetBagItem(bag, id);
    ASSERT_NE(stack, nullptr) << id;
    EXPECT_EQ(stack->count, count) << id;
  }
  EXPECT_EQ(partner.equipList[11].area, "法宝");
  EXPECT_EQ(partner.equipList[11].icon, "F110");
}

TEST_F(PartnerRules, TheLastLevelOfTheTableIsNotPassed) {
  // Rows are found by level, so size minus one is the highest level with a row. The experience is
  // full and more is added, so only the end of the table holds the partner back.
  partner.level = Tables().explist.size() - 1;
  partner.exp = partner.maxExp = 10;
  AddExp(bag, partner, 100);
  EXPECT_EQ(partner.level, Tables().explist.size() - 1);
}

TEST_F(PartnerRules, TheIdleMonsterCannotWinButTheFightIsBounded) {
  UpdateATT(partner, 0);
  // It hits far harder than the partner can bear and has more health than can be worn down.
  // Against the idle monster the partner still does not fall, so only the limit on turns ends the
  // fight.
  Monster2 idle = Dummy(partner.autoMapBattle, 1e6f, 0, 1e9f);
  FightRecord fight = ComputeFight(partner, idle, kNormalMode);
  EXPECT_FALSE(fight.won);
  EXPECT_EQ(fight.hits.size(), static_cast<size_t>(kMostTurns));

  // The same numbers under the next id are an ordinary fight, which the partner loses in the first
  // turn.
  Monster2 beyond = Dummy(partner.autoMapBattle + 1, 1e6f, 0, 1e9f);
  EXPECT_EQ(ComputeFight(partner, beyond, kNormalMode).hits.size(), 1u);

  // The defence is far above the partner's attack, yet each hit still takes 1, so 3 health last
  // exactly three turns.
  Monster2 sturdy = Dummy(partner.autoMapBattle, 0, 1e6f, 3);
  fight = ComputeFight(partner, sturdy, kNormalMode);
  EXPECT_TRUE(fight.won);
  EXPECT_EQ(fight.hits.size(), 3u);
  EXPECT_EQ(fight.hits.back().pContent, "1");
}

TEST_F(PartnerRules, SkillsCycleThroughTheFiveSlots) {
  UpdateATT(partner, 0);
  // A turn uses the slot of its index modulo five: turn 1 uses slot 1, and turn 7 uses slot 2
  // because 7 % 5 = 2.
  partner.skilllist[2] = {.id = "62103", .level = 10};
  partner.skilllist[1] = {.id = "62101", .level = 1};
  Monster2 target = Dummy(partner.autoMapBattle, 0, 0, 1000);
  const FightRecord fight = ComputeFight(partner, target, kNormalMode);
  // The turns are indexed below, so a shorter fight has to stop the test here.
  ASSERT_GE(fight.hits.size(), 8u);
  EXPECT_THAT(fight.hits[1].mContent, HasSubstr("狂风剑法"));
  EXPECT_THAT(fight.hits[7].mContent, HasSubstr("越战越勇"));
}

TEST_F(PartnerRules, AWinPaysAndAdvancesOnlyItsLadder) {
  // Computed before the copy, because later changes to partner would not reach the player's
  // record.
  UpdateATT(partner, 0);
  CurrentPlayer().pc = partner;
  PlayerCopy& live = CurrentPlayer().pc;
  BattleState state;
  Monster2 first = *PartnerTables::Load().FindMonster(kFirstMonster);
  // The first roll decides whether a piece falls, and 9999 is far above a new partner's chance of
  // 500.
  const ScriptedDice noDrop{9999};
  PartnerFightOutcome result = ApplyResult(bag, live, state, first, true);
  EXPECT_EQ(live.normalLV, kFirstMonster + 1);
  // The monster just beaten becomes the idle one, while the ladder and the next map point to the
  // one after it.
  EXPECT_EQ(live.autoMapBattle, kFirstMonster);
  EXPECT_EQ(state.nextmap, kFirstMonster + 1);
  EXPECT_EQ(live.lingshi, static_cast<float>(first.lingshi));
  EXPECT_THAT(result.line, HasSubstr("你战胜了"));

  ApplyResult(bag, live, state, first, true);  // below the ladder: paid, not advanced
  EXPECT_EQ(live.normalLV, kFirstMonster + 1);
  // Both wins count as kills, though only the first moved the ladder.
  EXPECT_EQ(live.killdog, 2);

  std::optional<Monster2> guard = GuardMonster(PartnerTables::Load(), live.copyLV);
  ASSERT_TRUE(guard);
  state.mapType = kDungeonMode;
  result = ApplyResult(bag, live, state, *guard, true);
  EXPECT_EQ(result.message, Cat("挑战", guard->level - 1, "级副本成功"));
  EXPECT_EQ(live.copyLV, kFirstDungeon + 1);
  // A dungeon or a boss is a single fight: won or lost, the mode returns to normal, and a loss
  // leaves its ladder where it was.
  EXPECT_EQ(state.mapType, kNormalMode);

  state.mapType = kBossMode;
  ApplyResult(bag, live, state, *guard, false);
  EXPECT_EQ(live.bossLV, kFirstBoss);
  EXPECT_EQ(state.mapType, kNormalMode);
}

TEST_F(PartnerRules, RewardProductsDoNotOverflow) {
  Monster2 rich = Dummy(1, 0, 0, 1);
  // The starting amount still fits a 32-bit integer, but the boss's 60 times the experience and
  // 1500 times the coins do not, so the products need 64 bits.
  rich.exp = rich.lingshi = 2'000'000'000;
  ChangeToBOSS(rich);
  EXPECT_EQ(rich.exp, 120'000'000'000);
  EXPECT_EQ(rich.lingshi, 3'000'000'000'000);
}

TEST_F(PartnerRules, DungeonGemsAddUpToATenthOfTheLevel) {
  // The kinds of gems are drawn at random, so only their sum is fixed: level 47 gives 47 / 10 = 4
  // on every roll, spread over one or more stacks. Level 9 gives 0, and then no stack may appear.
  for (int roll = 0; roll < 20; ++roll) {
    PartnerBag gems;
    GetCopyGem(gems, partner, {.level = 47});
    int64_t total = 0;
    for (const Item2& stack : gems.itemlist) total += stack.count;
    EXPECT_EQ(total, 4);
  }
  PartnerBag none;
  GetCopyGem(none, partner, {.level = 9});
  EXPECT_TRUE(none.itemlist.empty());
  EXPECT_EQ(NewMethod({.level = 70}).book, "62132");
  // The count of books follows the same tenth, 90 / 10 = 9, while the book itself changes with the
  // level.
  EXPECT_EQ(NewMethod({.level = 90}).count, 9);
  EXPECT_EQ(NewMethod({.level = 90}).book, "62133");
}

TEST_F(PartnerRules, ASweepPaysOnceADayAndOnlyForWhatWasWon) {
  CurrentPlayer().pc = partner;
  PlayerCopy& live = CurrentPlayer().pc;
  const PartnerTables tables = PartnerTables::Load();
  // The ladder still stands at the first dungeon, so it has not been won, and the sweep does
  // nothing and says nothing.
  EXPECT_EQ(SweepCopy(bag, live, tables, kFirstDungeon), "");
  live.copyLV = kFirstDungeon + 1;
  EXPECT_THAT(SweepCopy(bag, live, tables, kFirstDungeon), HasSubstr("副本扫荡成功"));
  const float paid = live.lingshi;
  EXPECT_GT(paid, 0);
  // The refusal has to come before the payment, which is why the coins are compared again after
  // it.
  EXPECT_EQ(SweepCopy(bag, live, tables, kFirstDungeon), "该副本已经扫荡过了");
  EXPECT_EQ(live.lingshi, paid);
  EXPECT_EQ(live.copyLV, kFirstDungeon + 1);
}

TEST_F(PartnerRules, ItemsStackLogAndLeaveAtZero) {
  const Item2 gem = *Tables().GetItem("90101");
  AddItem(bag, partner, gem, 3);
  AddItem(bag, partner, gem, 2);
  ASSERT_EQ(bag.itemlist.size(), 1u);
  EXPECT_EQ(bag.itemlist[0].count, 5);
  EXPECT_EQ(partner.logadd[0].count, 5);
  // An amount of zero is written to the log of reductions, not of additions, and leaves the stack
  // as it was.
  AddItem(bag, partner, gem, 0);
  EXPECT_EQ(partner.logreduce[0].count, 0);
  AddItem(bag, partner, gem, -5);
  EXPECT_TRUE(bag.itemlist.empty());
  EXPECT_EQ(partner.logreduce[0].count, -5);
  // Taking from a stack that is gone writes an error naming the item and must not create a stack
  // with a negative count.
  AddItem(bag, partner, gem, -1);
  EXPECT_THAT(partner.log.logerro, HasSubstr("1级攻击宝石90101"));
  EXPECT_TRUE(bag.itemlist.empty());
}

TEST_F(PartnerRules, SavedListsSkipWhatDoesNotRead) {
  EXPECT_TRUE(UnpackEquipment("").empty());
  EXPECT_TRUE(UnpackItems(PackItems({})).empty());
  Equipment2 piece;
  piece.area = "长剑";
  // The records are joined with the same sign that stands in this name, so a plain split at each
  // one would cut the piece in two.
  piece.nick = "剑#一";
  // A piece without any values stands for an empty slot and does not come back from the packed
  // list.
  Equipment2 empty;
  const std::string packed = PackEquipment({piece, empty});
  const std::vector<Equipment2> read = UnpackEquipment(packed);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].nick, "剑#一");

  int skipped = 0;
  piece.nick = "青藤长剑";
  // Built by hand from one good record and one broken one: the good one must survive, and only the
  // broken one is counted.
  const std::string damaged = EncryptionCode::CompressString(ToJson(piece) + "#{\"area\": broken}#");
  EXPECT_EQ(UnpackEquipment(damaged, &skipped).size(), 1u);
  EXPECT_EQ(skipped, 1);
  // Text that cannot be unpacked at all gives an empty list instead of stopping the load.
  EXPECT_TRUE(UnpackItems("not packed at all", &skipped).empty());
  EXPECT_EQ(skipped, 1);
}

TEST_F(PartnerRules, AnAutomaticallyDismantledDropPaysAtOnce) {
  CurrentPlayer().pc = partner;
  PlayerCopy& live = CurrentPlayer().pc;
  // Index 0 switches on the dismantling of quality 1, the quality that the dice below roll.
  live.log.clearlist[0] = true;
  BattleState state;
  Monster2 monster = *PartnerTables::Load().FindMonster(kFirstMonster + 20);
  const ScriptedDice greenDrop{1, 9999, 9999};  // a drop, then quality 1 on a helmet
  const PartnerFightOutcome result = ApplyResult(bag, live, state, monster, true);
  EXPECT_THAT(result.dropLine, HasSubstr("获得 Lv.20"));
  // A dismantled piece pays its level times its quality, here 20 * 1. The monster's own coins come
  // on top, as the sum below checks.
  EXPECT_EQ(result.dismantled, "已自动分解，获得K币*20");
  EXPECT_TRUE(bag.equipmentlist.empty());
  EXPECT_EQ(live.lingshi, 20 + static_cast<float>(monster.lingshi));
}

TEST_F(PartnerRules, SortsAreDescendingAndTheDefaultKeepsItemsInOrder) {
  // The levels 5, 9, 7 and the qualities 1, 3, 2 rank the items alike, so both descending orders
  // read 231, while the default keeps the order in which they were added.
  for (const auto& [id, level, quality] : {std::tuple{"1", 5, 1}, {"2", 9, 3}, {"3", 7, 2}}) {
    bag.itemlist.push_back({.id = id, .useLevel = level, .quality = quality, .bigType = "道具"});
  }
  const auto ids = [](const std::vector<Item2>& items) {
    std::string order;
    for (const Item2& item : items) order += item.id;
    return order;
  };
  EXPECT_EQ(ids(ItemsOfTab(bag, "Prop", kSortDefault)), "123");
  EXPECT_EQ(ids(ItemsOfTab(bag, "Prop", kSortLevel)), "231");
  EXPECT_EQ(ids(ItemsOfTab(bag, "Prop", kSortQuality)), "231");
  EXPECT_EQ(ids(ItemsOfTab(bag, "Gem", kSortDefault)), "");
  bag.equipmentlist = {Equipment2(), Equipment2()};
  // Pieces differ from items here: their default order puts the highest ce first, so the second
  // one moves to the front.
  bag.equipmentlist[1].ce = 5;
  bag.equipmentlist[1].id = "strong";
  EXPECT_EQ(SortedEquipment(bag, kSortDefault)[0].id, "strong");
}

TEST_F(PartnerRules, PagesCountTheWholeList) {
  // A page holds 42 entries and is named by the index of its first. Entry 43 has index 42 and
  // needs a second page, while a list of exactly 42 fills the first and has no next.
  EXPECT_EQ(NextPage(0, 43), 42);
  EXPECT_EQ(NextPage(0, 42), std::nullopt);
  EXPECT_EQ(NextPage(42, 43), std::nullopt);
  EXPECT_EQ(PreviousPage(0), std::nullopt);
  EXPECT_EQ(PreviousPage(42), 0);
}

TEST_F(PartnerRules, ARolledPieceFollowsItsSlotAndQuality) {
  const ScriptedDice dice{50, 3000, 0, 0, 0, 0, 0, 0};  // quality 5, a sword; the affixes from the front
  Equipment2 sword;
  ASSERT_TRUE(CreatEquipment(sword, partner, 50, "怪物掉落", DateTime(2026, 1, 13)));
  EXPECT_EQ(sword.quality, 5);
  EXPECT_EQ(sword.area, "长剑");
  EXPECT_EQ(sword.icon, "150");
  // A piece asked for at level 50 takes row 5 of the table, one row per ten levels.
  EXPECT_EQ(sword.level, Tables().equiplist.Row(5).Int(2));
  EXPECT_GT(sword.attack, 0);
  EXPECT_GT(sword.finalHit, 0);
  EXPECT_GT(sword.allPoint, 0);
  EXPECT_EQ(sword.lvReduce, 0);  // the sword's own pool holds six
  // The id ends with the index of the slot, 0 for a sword and 1 for a helmet.
  EXPECT_THAT(sword.id, testing::EndsWith("-0"));

  // Low rolls bring high quality: 50 gave quality 5 above, and 9000 gives quality 1.
  const ScriptedDice helmet{9000, 9000, 0, 0, 0, 0, 0, 0};
  Equipment2 plain;
  ASSERT_TRUE(CreatEquipment(plain, partner, 10, "怪物掉落", DateTime(2026, 1, 13)));
  EXPECT_EQ(plain.quality, 1);
  EXPECT_EQ(plain.area, "战盔");
  EXPECT_GT(plain.baseDefence, 0);
  EXPECT_THAT(plain.id, testing::EndsWith("-1"));
  const std::string text = PlainText(EquipmentDetail(plain, partner, -1));
  EXPECT_THAT(text, HasSubstr("穿戴等级："));
  EXPECT_THAT(text, HasSubstr("类别：战盔[防御]"));
  EXPECT_THAT(text, Not(HasSubstr("↑")));  // nothing worn to compare with

  // Index 1 is the helmet's slot in both lists. The strengthening belongs to the slot, so even a
  // piece that is not worn is shown with its +2.
  partner.strongList[1] = 2;
  partner.equipList[1] = plain;
  partner.equipList[1].baseDefence = 1;
  // The worn copy was just made weaker, and its score has to be computed again because it still
  // carries the one copied from plain.
  GetCE(partner.equipList[1]);
  EXPECT_THAT(PlainText(EquipmentDetail(plain, partner, -1)), testing::StartsWith("+2 "));
  EXPECT_THAT(PlainText(EquipmentDetail(plain, partner, -1)), HasSubstr("↑"));
}

TEST_F(PartnerRules, AnArtifactUpgradeWithoutMaterialNamesTheShortage) {
  CreatArtifact(partner.equipList[11], partner);
  EXPECT_FALSE(UpgradeArtifact(bag, partner));
  // The tip shows the amount held before the amount needed, so an empty bag reads 0.
  EXPECT_THAT(PlainText(game.Tip()), HasSubstr("材料不足，需要0/"));
  EXPECT_THAT(PlainText(game.Tip()), HasSubstr("法宝精魄"));
  AddLibraryProp(bag, partner, "70101", 100);
  EXPECT_TRUE(UpgradeArtifact(bag, partner));
  EXPECT_EQ(partner.equipList[11].level, 2);
}

}  // namespace
}  // namespace biluo

namespace biluo {
namespace {

// The shop sells what play never gives, the three skill books, which are used by their names; the last profession
// tier opens at level 350, so the experience table reaches past it.
TEST_F(PartnerRules, TheTablesHoldTheShopsBooksAndTheLevelsOfTheLastTier) {
  for (const auto& [id, name] : {std::pair{"62101", "狂风剑法"}, {"62102", "天罚"}, {"62103", "越战越勇"}}) {
    const std::optional<Item2> book = Tables().GetItem(id);
    ASSERT_TRUE(book) << id;
    EXPECT_EQ(book->nick, name);
    EXPECT_EQ(book->bigType, "书籍");
    EXPECT_EQ(book->use, "1");
    // The once-only books are not listed with the rest: the shop adds them after the rest from level 61.
    EXPECT_EQ(book->shop, std::string_view(id) == "62101" ? 1 : 0) << id;
    EXPECT_GT(book->LSprice, 0);
  }
  for (const char* given : {"50101", "62131", "62132", "62133", "64106", "70101", "90104", "90209", "90304"}) {
    const std::optional<Item2> item = Tables().GetItem(given);
    ASSERT_TRUE(item) << given;
    EXPECT_EQ(item->shop, 0) << given;
  }
  // One level past 350: a partner does not pass the table's last level, so the tier's opening
  // level must not be the end of it.
  EXPECT_TRUE(ExpRow(351));
}

}  // namespace
}  // namespace biluo

namespace biluo {
namespace {

// No piece has a picture of its own yet: each shows its slot's, whatever its icon's digits also read as.
TEST_F(PartnerRules, APieceWithoutItsOwnPictureShowsItsSlots) {
  const std::pair<const char*, const char*> slots[] = {{"长剑", "10"},  {"战盔", "20"},   {"时装", "100"},
                                                       {"暗器", "110"}, {"法宝", "F110"}, {"戒指", "5150"}};
  for (const auto& [area, icon] : slots) {
    const Equipment2 piece{.area = area, .icon = icon};
    const std::string picture = EquipmentPicture(piece);
    // The expected name is built from the slot's index alone, so icons made of digits, such as 10
    // or 5150, cannot lead to another picture.
    EXPECT_EQ(picture, Cat("UI/Equipment/Slot", GetEquipIndex(piece))) << area;
    // A name of the right form could still point to nothing, so the picture's presence is checked
    // as well.
    EXPECT_TRUE(HasPicture(picture)) << area;
  }
}

}  // namespace
}  // namespace biluo
