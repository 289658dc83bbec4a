/*
 * Drives equipment through wearing, selling, intensifying, gem inlay, inscription and blessing,
 * partly by calling the rules directly and partly by pressing the buttons of the item view. Pieces
 * come from the fixture's helpers with known numbers, and the tests then compare what is worn,
 * held and paid. Where chance decides, scripted dice replace it; where the order of messages and
 * saves matters, a step recorder is started after the preparations, so that it holds only the
 * steps under test.
 */
#include "game/core/item_factory.h"
#include "game/items/bag_test.h"
#include "game/items/blessing.h"
#include "game/items/gem_inlay.h"
#include "game/items/intensify.h"
#include "game/items/wearing.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using EquipmentTest = BagTest;

TEST_F(EquipmentTest, GodGearHasALevelRuleOfItsOwn) {
  player().heart5.currentLevel = 400;
  const struct {
    const char* name;
    float level, wornFrom;
  } cases[] = {{"青锋", 300, 280}, {"霸王の剑", 300, 274}, {"霸王の剑", 700, 500}};
  // Each piece is tried one level too low and then at the exact level. For the plain sword that is
  // 300 less the allowance of 20, so 279 fails and 280 succeeds. Comparing ids rather than names
  // tells the piece from an equally named one worn since the case before.
  for (const auto& [name, level, wornFrom] : cases) {
    const EquipmentPtr piece = AddPiece(Slot::Weapon, level, name);
    for (const float playerLevel : {wornFrom - 1, wornFrom}) {
      player().level = playerLevel;
      player().articlemaxlv = 20;
      Bag().UseEquipment(piece, true, false);
      EXPECT_EQ(player().equipmentlist[Slot::Weapon].id == piece->id, playerLevel == wornFrom) << name << playerLevel;
    }
  }
}

TEST_F(EquipmentTest, ASwapInAFullBagLosesNothing) {
  Wear(Slot::Ring, 10, "旧戒");
  // The bag is over its limit of one from the start, with an amulet and the new ring. The new ring
  // leaves and the old one comes in at the end, so there are two pieces again and neither ring is
  // lost.
  player().log.maxBagCount = 1;
  AddPiece(Slot::Amulet, 10);
  const EquipmentPtr ring = AddPiece(Slot::Ring, 10, "新戒");
  ring->GetQualityName(1);
  Bag().UseEquipment(ring, true, false);
  EXPECT_EQ(player().equipmentlist[Slot::Ring].nickName, "新戒");
  ASSERT_EQ(Bag().equipmentList.size(), 2u);
  EXPECT_EQ(Bag().equipmentList.back()->nickName, "旧戒");
}

TEST_F(EquipmentTest, OneKeyWearsTheBestThatIsAllowedButNoGodGear) {
  // All rings compete by ce. The god ring with 7e6 and the ring of level 200, too high for a
  // character of level 100, are passed over, which leaves 5e6 to beat 4e6. The shoes show that
  // other slots are filled by the same call.
  AddPiece(Slot::Ring, 10, "好")->ce = 5e6f;
  AddPiece(Slot::Ring, 10, "次")->ce = 4e6f;
  AddPiece(Slot::Ring, 200, "高")->ce = 6e6f;
  AddPiece(Slot::Ring, 10, "神の戒")->ce = 7e6f;
  AddPiece(Slot::Shoes, 10, "靴")->ce = 5e6f;
  WearBestPieces();
  EXPECT_EQ(player().equipmentlist[Slot::Ring].nickName, "好");
  EXPECT_EQ(player().equipmentlist[Slot::Shoes].nickName, "靴");
}

TEST_F(EquipmentTest, ASaleRefundsMaterialsOnceAndSparesLockedPieces) {
  // The test keeps its own pointer, so the piece still exists for the second sale after the bag
  // has let go of it.
  const EquipmentPtr piece = AddPiece(Slot::Weapon, 100);
  piece->quality = 1.25f;
  piece->intensifyLV = 10;
  piece->GetQualityName(9);
  piece->lockItem = true;
  SellPiece(*piece, true, false);
  EXPECT_EQ(Bag().equipmentList.size(), 1u);

  piece->lockItem = false;
  SellPiece(*piece, true, false);
  // The piece is no longer in the bag, so this call must add nothing: the gold and materials below
  // are those of one sale.
  SellPiece(*piece, true, false);
  EXPECT_EQ(player().gold, 12'500);
  EXPECT_EQ(game.Count("强化石"), 7);
  EXPECT_EQ(game.Count("玄星石"), 1);
}

TEST_F(EquipmentTest, TheViewDescribesAWornPiece) {
  Equipment& sword = Wear(Slot::Weapon, 300, "霸王の剑");
  sword.type = "长剑";
  sword.intensifyLV = 3;
  sword.organ = 1;
  sword.strongPoint = 5e9f;
  Inspect(sword);
  // Only the beginning is compared; the score after the last label is left open.
  EXPECT_THAT(
      PlainText(game.TextAt("ShowObject/Scroll ViewT2/Viewport/Content/Text")),
      testing::StartsWith("  +3 霸王の剑\n★★★★★★★★☆\n等级需求:300\n类别:长剑[攻击]\n1阶神佑加成:29%\n"
                          "基础攻击  +1000\n力量  +5000000000 +15.0亿\n孔1:空\n孔2:空\n孔3:空\n孔4:空\n评分："));
}

TEST_F(EquipmentTest, APieceIsComparedWornAndSoldFromItsView) {
  Wear(Slot::Ring, 10, "旧戒");
  AddPiece(Slot::Ring, 10, "新戒");
  game.Press("DownFunction/Article");
  game.Dismiss();
  game.Press("UpFunction/FunctionBar_Article/Equipment");
  game.Press("Article/Viewport/Content/KnapsackItem0");
  game.Press("ShowObject/Content/Contrast");
  EXPECT_THAT(PlainText(game.TextAt("ShowObject/Scroll ViewT1/Viewport/Content/Text")), HasSubstr("旧戒(已装备)"));
  // Wearing the new ring sends the old one to the bag, where it becomes the first entry. The sale
  // that follows is therefore of the old ring, and the restart shows that both changes were saved.
  game.Press("ShowObject/Content/Use");
  game.Press("Article/Viewport/Content/KnapsackItem0");
  game.Press("ShowObject/Content/Sell");
  game.Start();
  EXPECT_EQ(player().equipmentlist[Slot::Ring].nickName, "新戒");
  EXPECT_TRUE(Bag().equipmentList.empty());
}

// With nothing worn in that slot there is nothing to compare, and nothing is said.
TEST_F(EquipmentTest, ComparingWithAnEmptySlotDoesNothing) {
  AddPiece(Slot::Ring, 10, "新戒");
  game.Press("DownFunction/Article");
  game.Dismiss();
  game.Press("UpFunction/FunctionBar_Article/Equipment");
  game.Press("Article/Viewport/Content/KnapsackItem0");
  // Started once the view is open, so that only the press on the comparison can leave a step.
  StepRecorder steps(game);
  game.Press("ShowObject/Content/Contrast");
  EXPECT_THAT(steps.all(), testing::IsEmpty());
  EXPECT_FALSE(game.Find("ShowObject/Scroll ViewT1").shown());
}

// Without a scroll the first roll, 99, fails the attempt and the second decides what that costs:
// at level 10, 68 keeps the level, 69 loses two and 91 loses one. A scroll raises the level in
// spite of the rolls, but one that would not raise it, or that starts at 15, is refused before
// anything is paid.
TEST_F(EquipmentTest, IntensifyOutcomes) {
  const struct {
    float level;
    std::string support;
    double secondRoll;
    float result;
    bool paid = true;
  } cases[] = {{9, "", 99, 9},
               {10, "", 68, 10},
               {10, "", 69, 8},
               {10, "", 91, 9},
               {10, "防爆符", 90, 10},
               {12, "卷轴·强化13", 99, 13},
               {14, "卷轴·强化+1", 99, 15},
               {12, "卷轴·强化12", 99, 12, false},
               {15, "卷轴·强化+1", 99, 15, false}};
  Equipment& sword = Wear(Slot::Weapon, 50);
  for (const auto& [level, support, secondRoll, result, paid] : cases) {
    SCOPED_TRACE(Cat(level, support, secondRoll));
    // Each case starts with an empty bag, one stone and at most one support item, so an empty bag
    // afterwards means that everything was used up.
    Bag().itemList.clear();
    game.Give("强化石", 1);
    if (!support.empty()) game.Give(support, 1);
    sword.intensifyLV = level;
    // The level was set by hand, so the attack that follows from it has to be brought up to date
    // before the attempt.
    FinishIntensify(sword);
    // Exactly the price at this level: a paid attempt leaves zero, and a refused one leaves the
    // whole sum.
    player().gold = IntensifyRow(sword).intensifyGold;
    const ScriptedDice dice{99, secondRoll};
    EXPECT_EQ((Intensifying{sword.Handle(), Bag().FindItem(support), false}.Attempt()), paid);
    EXPECT_EQ(sword.intensifyLV, result);
    // The row is looked up again after the attempt, so the attack must match the level reached and
    // not the one before.
    EXPECT_EQ(sword.intensifyAttack, 1000 * IntensifyRow(sword).intensifyValue);
    EXPECT_EQ(player().gold == 0 && Bag().itemList.empty(), paid);
    EXPECT_EQ(player().gold > 0 && game.Count("强化石") == 1, !paid);
  }
}

// A scroll with no known effect is named and kept; the attempt costs its gold and stone and leaves the level.
TEST_F(EquipmentTest, AnUnknownScrollCostsTheAttemptButNotItself) {
  Equipment& sword = Wear(Slot::Weapon, 50);
  sword.intensifyLV = 12;
  FinishIntensify(sword);
  game.Give("强化石", 1);
  game.Give("卷轴·强化转移", 1);
  Bag().FindItem("卷轴·强化转移")->smalltype = 12;
  player().gold = IntensifyRow(sword).intensifyGold;
  StepRecorder steps(game);
  EXPECT_TRUE((Intensifying{sword.Handle(), Bag().FindItem("卷轴·强化转移"), false}.Attempt()));
  // The list is complete: no report of success or failure follows the naming of the scroll.
  EXPECT_THAT(steps.all(), testing::ElementsAre(RollTip("未知道具卷轴·强化转移")));
  EXPECT_EQ(sword.intensifyLV, 12);
  EXPECT_EQ(player().gold, 0);
  EXPECT_EQ(game.Count("强化石"), 0);
  EXPECT_EQ(game.Count("卷轴·强化转移"), 1);
}

TEST_F(EquipmentTest, TheIntensifyPanelWarnsOnceAndOutlivesTheLastStone) {
  Equipment& sword = Wear(Slot::Weapon, 50);
  sword.intensifyLV = 10;
  player().gold = 1e15f;
  game.Give("强化石", 1);
  Inspect(sword);
  game.Press("ShowObject/Content/Make/Intensify");
  game.Press("ShowObject/IntensifyEquipment/Sure");
  // The first press only warns, so the stone is still there for the second, which goes ahead
  // without asking again.
  EXPECT_THAT(Tip(), HasSubstr("还没有使用防爆符"));
  game.Dismiss();
  // A roll of 0 makes the attempt succeed, from 10 to 11, and uses up the only stone. The panel
  // must stay open for the next press to report the shortage.
  const ScriptedDice dice{0};
  game.Press("ShowObject/IntensifyEquipment/Sure");
  EXPECT_EQ(sword.intensifyLV, 11);
  game.Press("ShowObject/IntensifyEquipment/Sure");
  EXPECT_EQ(Tip(), "缺少材料 强化石");
}

TEST_F(EquipmentTest, ASlotDoublesOnlyOneKindOfGem) {
  for (const char* id : {"9001003", "9002003", "9003003", "9004003"}) Bag().Give({NewItemById(id), 5});
  const auto kinds = [] {
    std::vector<int> found;
    for (const ItemPtr& gem : GemCandidates(Slot::Helmet)) found.push_back(gem->smalltype);
    return found;
  };
  // After one each of 9001003 and 9002003, three kinds are still offered, since either gem could
  // become the double. The second 9001003 settles it: the other kind may not double as well, and
  // only the unused 8 is left. The fourth gem leaves nothing to offer.
  for (const auto& [id, next] :
       {std::pair{"9001003", std::vector{6, 7, 8}}, {"9002003", {6, 7, 8}}, {"9001003", {8}}, {"9003003", {}}}) {
    ASSERT_TRUE(SocketGem(Slot::Helmet, Bag().FindItemById(id)));
    EXPECT_EQ(kinds(), next);
  }
  // Two of the five were socketed, one in each of its two turns.
  EXPECT_EQ(Bag().FindItemById("9001003")->count, 3);
}

TEST_F(EquipmentTest, AGemThatTheBagRefusesStaysSocketed) {
  Bag().Give({NewItemById("9001003"), 1});
  SocketGem(Slot::Helmet, Bag().FindItemById("9001003"));
  Item& hole = player().holelist(Slot::Helmet)[0];
  FillBagTo(505);
  // A refusal must leave the hole in use; a hole cleared before the bag had accepted the gem would
  // lose it.
  EXPECT_FALSE(RemoveGem(hole));
  EXPECT_TRUE(hole.use);
  Bag().itemList.clear();
  RemoveGem(hole);
  // The hole is empty by now, so the second removal must not produce another gem.
  RemoveGem(hole);
  EXPECT_EQ(Bag().FindItemById("9001003")->count, 1);
}

// Through the panel's own buttons, with restarts between: a full bag keeps the gems socketed and the stats unchanged.
TEST_F(EquipmentTest, TheInlayPanelTakesGemsBackUnlessTheBagIsFull) {
  Wear(Slot::Weapon, 60);
  game.Give("三级攻击宝石", 2);
  const auto open = [this] {
    game.Dismiss();
    game.Press("DownFunction/Role");
    game.Press("Role/State/EquipmentItem2");
    game.Press("ShowObject/Content/Make/Inlay");
  };
  // Each change brings the piece's view back, which closes the panel.
  StepRecorder recorded(game);
  for (int gem = 0; gem < 2; ++gem) {
    open();
    const size_t mark = recorded.Mark();
    game.Press("ShowObject/InlayEquipment/Sure");
    game.Press("ShowObject/InlayEquipment/SelectGem/GemItem0");
    // Exactly one message and one save for each gem, with the message first.
    EXPECT_THAT(recorded.Since(mark, {GameStep::Kind::kTip, GameStep::Kind::kRollTip, GameStep::Kind::kSave}),
                testing::ElementsAre(RollTip(testing::HasSubstr("镶嵌成功")), Save()));
    EXPECT_FALSE(game.Find("ShowObject/InlayEquipment").shown());
  }
  ASSERT_EQ(game.Count("三级攻击宝石"), 0);

  // The last two columns give the state after the press. Both refusals leave 0 in the bag and 2
  // socketed; then the button of the first hole frees one gem, and the common button frees the
  // other.
  const struct {
    const char* button;
    bool bagFull, thenRestart;
    int64_t inBag, socketed;
  } steps[] = {{"Hole1/Button", true, true, 0, 2},
               {"Remove", true, true, 0, 2},
               {"Hole1/Button", false, false, 1, 1},
               {"Remove", false, false, 2, 0}};
  int64_t wasSocketed = 2;
  for (const auto& [button, bagFull, thenRestart, inBag, socketed] : steps) {
    SCOPED_TRACE(testing::Message() << button << (bagFull ? " in a full bag" : ""));
    const auto check = [&] {
      EXPECT_EQ(game.Count("三级攻击宝石"), inBag);
      EXPECT_EQ(std::ranges::count_if(player().holelist(Slot::Weapon), &Item::use), socketed);
      // With one gem left the first hole reads empty, because the gem in the other hole does not
      // move up.
      EXPECT_EQ(PlainText(game.TextAt("ShowObject/InlayEquipment/Hole1/Text")),
                socketed == 2 ? "孔1:三级攻击宝石" : "孔1:空");
    };
    const float attack = player().attack;
    open();
    // A bag at its limit still accepts some stacks beyond it, so the overflow places have to be
    // filled too before a gem is refused. This happens after the panel is open, just before the
    // press.
    if (bagFull) FillBagTo(static_cast<size_t>(player().log.maxItemBagCount) + Knapsack::kOverflowPlaces);
    const size_t mark = recorded.Mark();
    game.Press(Cat("ShowObject/InlayEquipment/", button));
    // The fillers go at once, so that the next step starts with room in the bag.
    DropFillers();
    if (!bagFull) {
      EXPECT_THAT(recorded.Since(mark, {GameStep::Kind::kSave}), testing::IsEmpty()) << "a removal saves nothing";
    }
    EXPECT_FALSE(game.Find("ShowObject/InlayEquipment").shown());
    check();
    // The attack falls only in a step that freed a gem. After a refusal it must be what it was
    // before the press.
    if (socketed < wasSocketed) {
      EXPECT_LT(player().attack, attack);
    } else {
      EXPECT_FLOAT_EQ(player().attack, attack);
    }
    wasSocketed = socketed;
    if (!thenRestart) continue;
    const float changed = player().attack;
    game.Start();
    DropFillers();  // the full bag's clean-up saved them
    open();
    SCOPED_TRACE("after a restart");
    check();
    EXPECT_FLOAT_EQ(player().attack, changed);
  }
  open();
  EXPECT_FALSE(game.Find("ShowObject/InlayEquipment/Hole1/Button").shown()) << "an empty hole has nothing to remove";
}

TEST_F(EquipmentTest, EachInscriptionCostsMore) {
  Equipment& sword = Wear(Slot::Weapon, 60);
  player().gold = 4'000'000;
  game.Give("刻铭符", 5);
  Inspect(sword);
  game.Press("ShowObject/Content/Make/Inscription");
  // The first inscription takes one charm and the second two, so 2 of 5 remain. The third press
  // needs more than that and changes nothing, which is why three presses give two inscriptions.
  for (int press = 0; press < 3; ++press) game.Press("ShowObject/InscriptionEquipment/Sure");
  EXPECT_EQ(sword.inscription, 2);
  EXPECT_EQ(game.Count("刻铭符"), 2);
  EXPECT_EQ(player().gold, 2'800'000);
  // Two inscriptions raise the base from 1000 to 1100, and the factor of the intensify level
  // applies on top.
  EXPECT_FLOAT_EQ(sword.intensifyAttack, 1100 * IntensifyRow(sword).intensifyValue);
}

TEST_F(EquipmentTest, TheLastInscriptionSaysSoAndTakesNoMore) {
  Equipment& sword = Wear(Slot::Weapon, 60);
  sword.inscriptionMax = 1;
  player().gold = 4'000'000;
  game.Give("刻铭符", 5);
  Inspect(sword);
  game.Press("ShowObject/Content/Make/Inscription");
  game.Press("ShowObject/InscriptionEquipment/Sure");
  EXPECT_THAT(game.BattleLog(), HasSubstr("已达最高等级"));
  // At its maximum the piece takes neither a charm nor another level, so 4 of 5 charms remain.
  game.Press("ShowObject/InscriptionEquipment/Sure");
  EXPECT_EQ(sword.inscription, 1);
  EXPECT_EQ(game.Count("刻铭符"), 4);
}

// The piece in slot 0 has a blessing of its own and the other slots share one. At 160 a level of
// 599 is refused for good, while 600 passes. At 15 with the others at 10 the refusal leaves
// stillPossible true, since the others can catch up; being behind them, 100 against 110, is no
// obstacle.
TEST_F(EquipmentTest, BlessingCostsAndGates) {
  const struct {
    int blessing, others;
    float level;
    int stars;  // 0 for a refusal
    bool possible = true;
  } cases[] = {{0, 0, 300, 61},           {110, 110, 300, 4544}, {160, 160, 600, 58'815},
               {160, 160, 599, 0, false}, {15, 10, 300, 0},      {100, 110, 300, 1635}};
  for (const auto& [blessing, others, level, stars, possible] : cases) {
    for (int slot = 0; slot < Slot::kMainCount; ++slot) Wear(slot, level, "霸王の器").organ = others;
    Equipment& piece = player().equipmentlist[0];
    piece.organ = blessing;
    Bag().itemList.clear();
    game.Give("玄星石", 100'000);
    game.Give("极冰石胆", 100'000);
    bool stillPossible = true;
    UpgradeBlessing(piece, 0, stillPossible);
    // A success adds one level and costs a fifth as many gallstones as stars, rounded down: 61
    // stars go with 12. A refusal has 0 stars, so the same lines check that nothing was taken.
    EXPECT_EQ(piece.organ, blessing + (stars > 0));
    EXPECT_EQ(game.Count("玄星石"), 100'000 - stars);
    EXPECT_EQ(game.Count("极冰石胆"), 100'000 - stars / 5);
    EXPECT_EQ(stillPossible, possible);
  }
}

TEST_F(EquipmentTest, ABlessingIsCheckedAgainAtThePress) {
  Equipment& sword = Wear(Slot::Weapon, 300, "霸王の剑");
  // Exactly the price of the first blessing at level 300, so that a single stone less makes it
  // fail.
  game.Give("玄星石", 61);
  game.Give("极冰石胆", 12);
  Inspect(sword);
  game.Press("ShowObject/Content/Make/Organ");
  // Takes a stone while the question is already on the screen. The confirmation has to count
  // again, and must not take the 61 stars when the other material falls short.
  Bag().Take("极冰石胆", 1);
  StepRecorder steps(game);
  game.Press("@tip/Return");
  EXPECT_THAT(Tip(), HasSubstr("升级材料不足"));
  EXPECT_EQ(game.Count("玄星石"), 61);

  game.Dismiss();
  game.Give("极冰石胆", 1);
  game.Press("ShowObject/Content/Make/Organ");
  game.Press("@tip/Return");
  EXPECT_EQ(sword.organ, 1);
  // Both the shortage and the report are logged before they are told.
  using testing::StartsWith;
  // The recorder started after the first question, so the one question listed belongs to the
  // second try, between the two messages of the refusal and the two of the success. The namespace
  // is spelled out because inside the fixture plain Tip is the method that reads the current
  // message.
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kRollTip}),
              testing::ElementsAre(RollTip(HasSubstr("升级材料不足")), biluo::Tip(HasSubstr("升级材料不足")),
                                   biluo::Tip(StartsWith("升级需要消耗")), RollTip(StartsWith("升级成功，消耗")),
                                   biluo::Tip(StartsWith("升级成功，消耗"))));
}

}  // namespace
}  // namespace biluo
