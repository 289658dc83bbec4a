/*
 * Works the settings panel as a player would: cloud upload and restore, clearing or changing the
 * account, and the list of areas, then the screen shown when the game cannot start. Actions that
 * are hard to undo wait for a repeated tap or an exact phrase, so the tests send near misses
 * before the right input and check that these have no effect. Some results show only after a wait
 * or a restart, which is why Wait and Start stand between the action and the check.
 */
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/online/login_role.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"

namespace biluo {
namespace {

class SettingsPanel : public GameTest {
 protected:
  // Opens the panel first if it is closed, so presses can follow one another whatever the last one
  // left on screen.
  void Press(const std::string& button) {
    game.Dismiss();
    if (!game.Find("TopPanel/SettingPanel").active()) game.Press("Top/SettingPanel");
    game.Press("TopPanel/SettingPanel/" + button);
  }
  // Expects the phrase field to be open already, by a press made before; the phrase is passed on
  // exactly as typed.
  void Confirm(const std::string& phrase) {
    game.Dismiss();
    game.Type("TopPanel/BGClick/InputField", phrase);
    game.Press("TopPanel/BGClick/Sure");
  }
};

TEST_F(SettingsPanel, TwoTapsInARowUploadAndRestore) {
  // The restore below needs this quota, granted to the player's id before the game starts.
  game.backend().Operate().RaiseRestoreQuota(100001, 1);
  game.Start();
  player().level = 50;
  for (const char* button : {"SaveToCloud", "Mute", "SaveToCloud"}) Press(button);
  game.Wait(1);
  EXPECT_EQ(game.Tip(), "保存成功");

  player().level = 20;
  // The tap on another button breaks the row, so the second ReadToCloud counts as a first one and
  // asks again. The next tap completes the pair, and level 50 from the upload replaces the local
  // 20.
  for (const char* button : {"ReadToCloud", "Sign", "ReadToCloud"}) Press(button);
  EXPECT_EQ(game.Tip(), "为防止错误点击，请再点击一次");
  Press("ReadToCloud");
  game.Wait(6);
  EXPECT_EQ(player().level, 50);
}

TEST_F(SettingsPanel, OnlyTheExactPhraseClearsTheAccount) {
  Press("ClearAll");
  // The second phrase differs from the right one by a trailing space alone and is still refused,
  // so input is not trimmed.
  for (const auto& [typed, tip] :
       {std::pair{"", "再考虑一下吧"}, {"我要清号 ", "此操作不可逆转"}, {"我要清号", "清除数据完毕"}}) {
    Confirm(typed);
    EXPECT_THAT(game.Tip(), HasSubstr(tip));
  }
  game.Wait(4);
  // After the restart the game asks for a nickname, as it does when there is no character.
  game.Start();
  EXPECT_TRUE(game.Find("StartGame/SureNickname").shown());
}

TEST_F(SettingsPanel, AChangeOfAccountForgetsTheLoginAndKeepsPlaying) {
  Press("ChangeAccount");
  Confirm("更换账号 ");
  EXPECT_EQ(KeyValues().GetInt("SERVER"), 1);
  Confirm("更换账号");
  EXPECT_EQ(game.Tip(), "取消自动登陆成功");
  EXPECT_EQ(KeyValues().GetInt("SERVER"), 0);
}

TEST_F(SettingsPanel, TheAreasAreListedBehindTheirPhraseEvenWithoutANotice) {
  LoginRole::instance->notice.reset();
  LoginRole::instance->MaxArea = 2;
  const Dropdown areas = game.Find("TopPanel/Dropdown").dropdown();
  for (const char* typed : {"", "我要换", "我要换区"}) {
    EXPECT_FALSE(areas.shown());
    game.Dismiss();
    // In the first round nothing is typed, because the field is opened by the refused press
    // itself.
    if (*typed) game.Type("TopPanel/BGClick/InputField", typed);
    game.Press("Top/Button");
    // Refused, the press opens the field that its tip asks the phrase in; accepted, it puts that away.
    EXPECT_EQ(game.Find("TopPanel/BGClick").shown(), std::string_view(typed) != "我要换区") << typed;
  }
  EXPECT_THAT(areas.options(), testing::ElementsAre("请选择", "1区", "2区"));
  // Entry 0 is the prompt and not an area, so choosing it leaves the list open; within 30 seconds
  // the list goes away by itself.
  game.Choose("TopPanel/Dropdown", 0);
  EXPECT_TRUE(areas.shown());
  game.Wait(30);
  EXPECT_FALSE(areas.shown());
}

TEST_F(SettingsPanel, ChoosingAreaTwoMakesItsSceneReadyAsItWipesTheSave) {
  for (const int area : {1, 2}) {
    // Each area gets a fresh run, so the scene found afterwards comes from this choice.
    game.Start();
    game.Dismiss();
    UIManager::instance->SelectArea(area);  // as the area list does when it is chosen
    EXPECT_EQ(UIManager::instance->areaScene.has_value(), area == 2) << area;
    EXPECT_EQ(game.Tip(), Cat("已经切换到", area, "区，请重进游戏"));
  }
}

using ErrorScreen = UnstartedGameTest;

TEST_F(ErrorScreen, OffersThePlayersGroupAfterFiveSecondsWhenThereIsOne) {
  game.NewGame();
  // This text makes every later start throw, so the character is made before it is put in place.
  game.options().texts["Config/LevelUp"] = "header#1,broken#";
  for (const char* number : {"", "123456"}) {
    game.options().settings["groupNumber"] = number;
    EXPECT_ANY_THROW(game.Start());
    game.Wait(4.9);
    EXPECT_FALSE(game.Find("StartFailed/ShowTip222").shown());
    game.Wait(0.2);
    // The offer appears between 4.9 and 5.1 seconds after the failure, and with an empty number
    // not at all.
    EXPECT_EQ(game.Find("StartFailed/ShowTip222").shown(), *number != 0) << number;
    EXPECT_FALSE(game.Find("Notice").shown());
  }
  EXPECT_FALSE(game.Find("StartFailed/ShowTip222/Sure").shown());
  game.Press("StartFailed/ShowTip222/Sure (1)");
  EXPECT_EQ(CurrentDevice().Clipboard(), "123456");
  game.Press("StartFailed/Quit");
  EXPECT_FALSE(game.running());
}

}  // namespace
}  // namespace biluo
