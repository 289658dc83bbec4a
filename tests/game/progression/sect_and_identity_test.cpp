/*
 * Covers joining and changing a sect, and changing name, gender and avatar. The rule test calls
 * the joining rule without a main screen, while the others go through the dialogs and read back
 * what the player record and the pictures show. After a choice or a rename, game.Start() comes
 * before the checks, so they see what was kept.
 */
#include "game/core/item_factory.h"
#include "game/core/rule_test.h"
#include "game/core/screen_requests.h"
#include "game/progression/increment.h"
#include "game/progression/sect.h"
#include "game/progression/sect_choice.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using SectTest = GameTest;
using SectRuleTest = RuleTest;
using IdentityTest = GameTest;

// The rule recomputes the attributes and only asks for a redraw and a save, which nothing answers here.
TEST_F(SectRuleTest, AJoiningRunsWithoutAMainScreen) {
  // Makes sure the premise holds, as a screen left active would answer the requests for a redraw
  // and a save.
  ASSERT_EQ(ActiveScreen(), nullptr);
  player().level = 10;
  JoinSect(player(), Art::TianShan, SectEntry::FirstChoice);
  EXPECT_EQ(player().artstr, "天山");
  EXPECT_TRUE(player().heart1.use);
  EXPECT_GT(player().hp, 0);
  EXPECT_GT(player().ce2, 0);
  EXPECT_FALSE(SaveGame());
}

TEST_F(SectTest, LevelTenOffersTheFirstChoiceAndKeepsWhatBooksTaught) {
  // Set before any sect is joined; it must still be set after the sect has handed out its own
  // skills.
  player().heart9.skill1.use = true;
  player().level = 9;
  player().exp = 1e9f;
  // One point of experience is enough to trigger the step from 9 to 10, which brings up the
  // choice.
  player().AddExp(1, -1);
  game.Dismiss();
  EXPECT_THAT(game.TextAt("SelectArt/SureJoin/Tip&Introduce"), HasSubstr("「少林」"));
  game.Press("SelectArt/SelectArt/Wood");
  // The second press replaces the first, so the sect joined below is the one behind Water.
  game.Press("SelectArt/SelectArt/Water");
  EXPECT_FLOAT_EQ(game.Find("SelectArt/GameObject/MapProgress (1)/Image").image().fill(), 29.f / 30);
  game.Press("SelectArt/SureJoin/Sure");
  EXPECT_THAT(game.Tip(), HasSubstr("恭喜你加入 天山"));

  game.Start();
  EXPECT_EQ(player().art, Art::TianShan);
  EXPECT_EQ(player().artAttribute, "水");
  EXPECT_TRUE(player().heart1.use && player().heart8.skill2.use && player().heart9.skill1.use);
  EXPECT_FALSE(player().heart1.skill3.use || player().heart8.skill1.use);
  EXPECT_FALSE(player().equipmentlist[Slot::Mount].use);
}

TEST_F(SectTest, AChangeConvertsTheSocketedGemsThatItCan) {
  const auto change = [&](const std::string& button) {
    SectChoice::instance->ChangeArt(2);
    game.Press("SelectArt/SelectArt/" + button);
    game.Press("SelectArt/SureJoin/Sure");
    game.Start();
    game.Dismiss();
    std::vector<std::string> ids;
    // The ids are read after the restart, so they are those of the saved gems.
    for (const Item& gem : player().E12hole) ids.push_back(gem.id);
    return ids;
  };
  Item unknown;
  unknown.id = "9008999";
  // Two gems that belong to a sect's attribute, one that doesn't, and an id that starts like the
  // first but is never converted.
  player().E12hole = {*NewItemById("9008005"), *NewItemById("9018005"), *NewItemById("9001005"), unknown};

  EXPECT_THAT(change("All"), testing::ElementsAre("9008005", "9018005", "9001005", "9008999"));
  // Converting swaps the middle of the id and keeps its ending: 9008005 becomes 9011005.
  EXPECT_THAT(change("Fire"), testing::ElementsAre("9011005", "9021005", "9001005", "9008999"));
  EXPECT_TRUE(player().E12hole[0].use);
}

TEST_F(IdentityTest, ARenameStaysOpenUntilTheNameIsAccepted) {
  const auto rename = [&](const std::string& name) {
    game.Type("TopPanel/BGClick/InputField", name);
    game.Press("TopPanel/BGClick/Sure");
    // The dialog closes only when a name is accepted, so its visibility tells the outcome.
    return !game.Find("TopPanel/BGClick").shown();
  };
  Increment::ChangenickName();
  // The first naming can't be cancelled; the way back appears once a name has been accepted.
  EXPECT_FALSE(game.Find("TopPanel/BGClick/Return").shown());
  EXPECT_FALSE(rename(""));
  // The limit counts characters, not bytes: eight are refused and seven pass.
  EXPECT_FALSE(rename("一二三四五六七八"));
  EXPECT_TRUE(rename("一二三四五六七"));
  EXPECT_TRUE(game.Find("TopPanel/BGClick/Return").active());
  Increment::ChangenickName();
  EXPECT_TRUE(rename("青"));

  game.Start();
  EXPECT_EQ(player().nickName, "青");
  // Each accepted name is appended with a closing ^.
  EXPECT_EQ(player().mo.nickList, "一二三四五六七^青^");
}

TEST_F(IdentityTest, TheAvatarFollowsTheGender) {
  const auto wear = [&](int id) {
    Item face;
    face.smalltype = id;
    Increment::ChangeIcon(&face, true);
    return game.Find("Top/Icon").image().picture();
  };
  player().sex = true;
  EXPECT_EQ(wear(120), "icon/Boy/120");
  // 200 belongs to the other gender, so the picture from the previous call stays. The unknown 999
  // falls back to 100 instead.
  EXPECT_EQ(wear(200), "icon/Boy/120");
  EXPECT_EQ(wear(999), "icon/Boy/100");
  Increment::ChangeSex();
  EXPECT_FALSE(player().sex);
  // Changing the gender also replaces the avatar, as the old one would no longer fit.
  EXPECT_EQ(player().iconpath, 200);
}

TEST_F(IdentityTest, ARenameIsRefusedForLengthThenForWhatCannotBeDrawnAndOnlyAnAcceptedOneSaves) {
  const struct {
    const char* name;
    testing::Matcher<const GameStep&> first;
    bool saved;
  } cases[] = {{"", RollTip("昵称长度最少一个字符最多七个"), false},
               {"青\U0001F600", Tip(HasSubstr("无法显示的字符")), false},
               {"青云", RollTip("修改成功"), true}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.name);
    Increment::ChangenickName();
    game.Type("TopPanel/BGClick/InputField", one.name);
    // Created after the typing, so it records only what the press on Sure sets off.
    StepRecorder steps(game);
    game.Press("TopPanel/BGClick/Sure");
    const std::vector<GameStep> shown = steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kRollTip});
    // Exactly one message: a refusal stops at its first reason.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], one.first);
    EXPECT_EQ(steps.Since(0, {GameStep::Kind::kSave}).size(), one.saved ? 1u : 0u);
    game.Dismiss();
  }
}

TEST_F(IdentityTest, AnotherPlayersAvatarLeavesThePartnerBarWithTheOwnFace) {
  const Node partnerBar = game.Find("Partner/TopUI/Icon");
  Item own, other;
  own.smalltype = 120;
  other.smalltype = 130;
  Increment::ChangeIcon(&own, true);
  // Without this the last check would prove nothing, since the bar might never have followed the
  // avatar at all.
  ASSERT_EQ(partnerBar.image().picture(), "icon/Boy/120");
  // Another player's face is drawn only at the path given here.
  Increment::ChangeIcon(&other, false, "Top/Icon");
  EXPECT_EQ(partnerBar.image().picture(), "icon/Boy/120");
}

}  // namespace
}  // namespace biluo
