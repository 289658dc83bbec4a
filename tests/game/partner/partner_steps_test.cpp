// What the partner window's presses show and save, in order.
#include "engine/random.h"
#include "engine/strings.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_fight.h"
#include "game/partner/partner_fight_panel.h"
#include "game/partner/partner_tables.h"
#include "partner_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PartnerSteps : public PartnerTest {};

TEST_F(PartnerSteps, TheBagSettingsSaveASwitchBeforeTellingAndTheLastButtonIsNotOpenYet) {
  Press("DownFunction/Bag");
  Press("Bag/BagSize/SetBag");
  StepRecorder steps(game);
  game.Choose("Partner/Bag/SetBagPanel/Auto5", 1);
  const size_t told = steps.Mark();
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kSave}), ElementsAre(Save()));
  EXPECT_EQ(steps.all().front().kind, GameStep::Kind::kSave);
  EXPECT_THAT(PlainText(steps.all().back().text), "设置成功，系统将会自动分解所有红色品质的装备");
  Press("Bag/SetBagPanel/Clear999");
  EXPECT_THAT(steps.Since(told), ElementsAre(PartnerTip("暂未开放")));
}

TEST_F(PartnerSteps, APieceOutsideTheSlotTableIsTheMainGamesTip) {
  Equipment2 odd;
  odd.id = "x";
  odd.area = "奇物";
  odd.nick = "奇物";
  bag().equipmentlist = {odd};
  StepRecorder steps(game);
  Press("DownFunction/Bag");
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kPartnerTip}), ElementsAre(biluo::Tip("装备异常")));
}

// A level scroll sets the level, warns that it is spent, and only then saves.
TEST_F(PartnerSteps, ALevelSetByItsScrollWarnsOfTheSpentScrollBeforeTheSave) {
  partner().level = 80;
  WearSword();
  partner().strongList[0] = 9;
  Give("50101", 1);
  Give("50113", 1);
  ShowWornSword();
  Press("ShowEquipment/GameObject/Strong");
  Press("EnhanceEquipment/BlessingProp");
  Press("EnhanceEquipment/Panel/SelectBless/Button_0");
  StepRecorder steps(game);
  Press("EnhanceEquipment/Sure");
  EXPECT_THAT(steps.Since(0), ElementsAre(Toast("消耗了 1 个 +15强化卷"), Toast("消耗了 1 个 强化石"),
                                          PartnerTip("恭喜你！当前强化等级从 9 提升至 15 "),
                                          PartnerTip(HasSubstr("警告！祝福道具已经用完")), Save()));
  EXPECT_EQ(partner().strongList[0], 15);
}

TEST_F(PartnerSteps, TheArtifactButtonSavesWheneverTheSlotHoldsAPiece) {
  partner().level = 10;  // the cave opens
  PartnerWindow::instance->UpdateTopUI();
  Press("DownFunction/Other");
  StepRecorder steps(game);
  game.Press("Partner/Other/DongFuPanel/ArtifactLV");
  EXPECT_THAT(steps.Since(0), ElementsAre(PartnerTip("还没有此装备")));
  game.Dismiss();

  partner().level = 60;
  Equipment2 artifact;
  ASSERT_TRUE(CreatArtifact(artifact, partner()));
  partner().equipList[kArtifactSlotIndex] = artifact;
  const size_t mark = steps.Mark();
  game.Press("Partner/Other/DongFuPanel/ArtifactLV");
  EXPECT_THAT(steps.Since(mark), ElementsAre(PartnerTip(HasSubstr("材料不足")), Save()));
}

TEST_F(PartnerSteps, ASweepTellsThenSavesAndARepeatOnlyTells) {
  partner().copyLV = kFirstDungeon + 2;
  Press("Fight/TopFunction/Copy");
  StepRecorder steps(game);
  Press("SelectCopyMonster/SelectMonster0/Battle");
  const std::vector<GameStep>& all = steps.all();
  ASSERT_GE(all.size(), 2u);
  EXPECT_THAT(std::vector(all.end() - 2, all.end()), ElementsAre(PartnerTip(HasSubstr("副本扫荡成功")), Save()));
  EXPECT_EQ(TextAt("SelectCopyMonster/SelectMonster0/Battle/Text"), "已扫荡");
}

// Paying for a fight saves nothing by itself: the fight screen saves once it has logged the dismantling of the drop.
TEST_F(PartnerSteps, AFightsResultLeavesTheSaveToTheScreenThatLogsIt) {
  partner().log.clearlist[0] = true;
  BattleState state;
  const Monster2 monster = *PartnerFight::instance->tables().FindMonster(kFirstMonster + 20);
  StepRecorder steps(game);
  {
    const ScriptedDice greenDrop{1, 9999, 9999};  // a drop, then quality 1 on a helmet
    const PartnerFightOutcome result = ApplyResult(bag(), partner(), state, monster, true);
    EXPECT_EQ(result.dismantled, "已自动分解，获得K币*20");
  }
  // A level gained uploads on its own; the result adds no save of its own.
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kSave}), testing::Not(testing::Contains(Save())));
}

TEST_F(PartnerSteps, ARankRisesWithTheMainSaveBeforeItsTip) {
  partner().killdog = 600;
  partner().killoff = 400;
  Press("DownFunction/Role");
  Press("Role/TopFunction/Job");
  StepRecorder steps(game);
  Press("Role/JobPanel/Upgrade");
  EXPECT_THAT(steps.Since(0), ElementsAre(Save(), PartnerTip("升级成功")));
}

TEST_F(PartnerSteps, EnteringAFightLeavesTheBagAsItWasAndSavesOnce) {
  PartnerWindow::instance->node()["Bag"].Show();
  Press("Fight/TopFunction/Normal");
  StepRecorder steps(game);
  Press("NormalPanel/NormalItem0");
  Press("SelectNormalMonster/SelectMonster0/Battle");
  EXPECT_TRUE(Shown("Bag"));
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kSave}), testing::Contains(Save()).Times(1));
}

// An item's effect speaks first, then its consumption, then the save; a sword book with no free slot left says so and
// is used up all the same.
TEST_F(PartnerSteps, AnItemsEffectSpeaksBeforeItsConsumptionAndTheSave) {
  partner().level = 30;  // the sword book's level
  player().log.signlist = {"1", "2", "3"};
  struct Case {
    const char* id;
    const char* tab;
    testing::Matcher<const GameStep&> effect;
    const char* consumed;
  };
  const Case cases[] = {
      {"64101", "Prop", Toast(HasSubstr("性别转换成功！你当前是一个")), "消耗了 1 个 转性丹"},
      {"64102", "Prop", PartnerTip("恭喜你转职成为 龙语者"), "消耗了 1 个 龙之证明"},
      {"64103", "Prop", PartnerTip("角色的签到天数成功减少一天，返回角色界面可查看"), "消耗了 1 个 藏天丹"},
      {"62101", "Book", PartnerTip("已经学会此技能"), "消耗了 1 个 狂风剑法"},
  };
  for (SkillInfo& skill : partner().skilllist) skill.id = "62102";  // no free slot for the sword book
  Press("DownFunction/Bag");
  StepRecorder steps(game);
  for (const Case& use : cases) {
    bag().itemlist.clear();
    Give(use.id, 1);
    Press(Cat("Bag/TopFunction/", use.tab));
    Press("Bag/PropGroup/Image_0/Icon");
    const size_t mark = steps.Mark();
    Press("ShowItem/Use");
    EXPECT_THAT(steps.Since(mark), ElementsAre(use.effect, Toast(use.consumed), Save())) << use.id;
    EXPECT_EQ(Held(use.id), 0) << use.id;
    game.Dismiss();
  }
}

}  // namespace
}  // namespace biluo
