#include "engine/random.h"
#include "game/core/capture_screenshot.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"

namespace biluo {
namespace {

struct Camera : Device {
  std::string CaptureScreen() override { return "pixels"; }
};

struct Gallery : Host {
  void WritePicture(const std::string& path, const std::string&) override { pictures.push_back(path); }
  std::vector<std::string> pictures;
};

class Screenshot : public UnstartedGameTest {
 protected:
  void Capture(const char* edition) {
    game.options().device = &camera;
    game.options().host = &gallery;
    game.options().settings["edition"] = edition;
    game.NewGame();
    const ScriptedDice dice{12'345};
    MainScreen().tran.AddComponent<CaptureScreenshotMgr>().CaptureScreenshot();
  }

  Camera camera;
  Gallery gallery;
};

TEST_F(Screenshot, GoesIntoTheDataFolderOnADesktop) {
  Capture("desktop");
  EXPECT_EQ(ReadFile(game.dataFolder() / "碧落星澜账号密码12345.png"), "pixels");
}

TEST_F(Screenshot, GoesIntoTheGalleryOnAndroidAndIsAnnouncedFourSecondsLater) {
  Capture("android");
  game.Wait(3.9);
  EXPECT_THAT(gallery.pictures, testing::ElementsAre("/storage/emulated/0/DCIM/Screenshots/碧落星澜账号密码12345.jpg"));
  EXPECT_THAT(game.BattleLog(), Not(HasSubstr("账号已经截屏保存到：")));
  game.Wait(0.3);
  EXPECT_THAT(game.BattleLog(), HasSubstr("账号已经截屏保存到："));
}

}  // namespace
}  // namespace biluo
