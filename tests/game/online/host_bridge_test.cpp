/*
 * Tests how the game enters and quits in its android, ios and desktop editions. A fake host writes
 * down each call and returns a fixed text, so a test can compare what the game asked for and then
 * play the host's answer through the response methods. Edition and host are options that are set
 * before the launch, so each load starts the game afresh.
 */
#include "engine/services.h"
#include "engine/strings.h"
#include "game/online/sdk_mng.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using testing::ElementsAre;

struct FakeHost : Host {
  std::string Call(const std::string& method, const std::vector<std::string>& arguments) override {
    // Kept as text with the arguments in brackets, such as "QuitGame()", so one comparison covers
    // names, arguments and order.
    calls.push_back(Cat(method, '(', Join(arguments, ","), ')'));
    return "from the host";
  }
  std::vector<std::string> calls;
};

class HostBridge : public UnstartedGameTest {
 protected:
  static SdkMng& sdk() { return *SdkMng::Instance; }

  void LoadAs(const char* edition) {
    game.options().settings["edition"] = edition;
    game.options().host = &host;
    game.Launch();
    game.Wait(5);
  }
  // The slider belongs to the loading scene, so its absence means that the game has entered.
  bool EntersOn(const char* answer) {
    sdk().RespEnterGame(answer);
    game.Wait(0.1);
    return !Canvas().TryFind("Slider");
  }

  FakeHost host;
};

TEST_F(HostBridge, AndroidEntersAndQuitsOnlyOnTheHostsWord) {
  LoadAs("android");
  EXPECT_EQ(game.TextAt("PercentText"), "100%");
  EXPECT_THAT(host.calls, ElementsAre("ReqLogin( )"));
  EXPECT_FALSE(EntersOn("1"));

  // Loaded afresh after the refusal. An unreadable answer doesn't enter, but a good one after it
  // still does.
  LoadAs("android");
  EXPECT_FALSE(EntersOn("not a number"));
  EXPECT_TRUE(EntersOn("0"));

  host.calls.clear();
  sdk().RequestWriteClipboard("text");
  sdk().BtnQuitClick(true);
  EXPECT_THAT(host.calls, ElementsAre("RequestWriteClipboard(text)", "QuitGame()"));
  // Asking to quit leaves the game running until the host responds.
  EXPECT_TRUE(game.running());
  sdk().RespQuitGame("");
  EXPECT_FALSE(game.running());
}

TEST_F(HostBridge, IosEntersOnAnyAnswer) {
  LoadAs("ios");
  EXPECT_TRUE(game.Find("logoNew").shown());
  EXPECT_TRUE(EntersOn("1"));
  game.Wait(2);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(HostBridge, TheDesktopNeedsNoHostAndAsksBeforeQuitting) {
  LoadAs("desktop");
  EXPECT_EQ(sdk().RequestReadClipboard(), "log");
  game.PressKey(kBackKey);
  EXPECT_EQ(game.Tip(), "退出将放弃当前副本和秘境\n是否要退出");
  game.Press("@tip/Return");
  EXPECT_FALSE(game.running());
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace biluo
