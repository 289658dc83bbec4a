/*
 * Checks where a captured screen ends up, as a PNG in the data folder or as a picture handed to
 * the host. A fake device returns the text "pixels" and a fake host records the paths it is given.
 * The fixture plugs both into the options and then creates a new account, so each test begins in a
 * game that has already been started.
 */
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
  void SetUp() override {
    // Both fakes must be in place before NewGame, because creating the account already takes a
    // screenshot.
    game.options().device = &camera;
    game.options().host = &gallery;
    game.NewGame();
  }

  Camera camera;
  Gallery gallery;
};

TEST_F(Screenshot, IsTakenOfANewAccountWhileTheSaveStaysWhereItWas) {
  std::vector<std::string> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(game.dataFolder())) {
    if (entry.path().extension() == ".png") pictures.push_back(entry.path().filename().string());
  }
  // The test captures nothing itself, so the one PNG found here comes from SetUp.
  ASSERT_THAT(pictures, testing::ElementsAre(testing::MatchesRegex("碧落星澜账号密码[0-9]{5}\\.png")));
  EXPECT_TRUE(std::filesystem::exists(game.dataFolder() / "data2.xml"));
}

TEST_F(Screenshot, GoesIntoTheDataFolderOnADesktop) {
  // Fixes the five digits of the file name at 12345.
  const ScriptedDice dice{12'345};
  MainScreen().tran.AddComponent<CaptureScreenshotMgr>().CaptureScreenshot();
  EXPECT_EQ(ReadFile(game.dataFolder() / "碧落星澜账号密码12345.png"), "pixels");
}

TEST_F(Screenshot, ForTheGalleryGoesThroughTheHostAndIsAnnouncedFourSecondsLater) {
  MainScreen().Start(CaptureScreenshotMgr::CutImage("/gallery/1.jpg"));
  game.Wait(3.9);
  EXPECT_THAT(gallery.pictures, testing::ElementsAre("/gallery/1.jpg"));
  // The picture is written by 3.9 seconds but not yet announced; 0.3 more passes the four-second
  // mark.
  EXPECT_THAT(game.BattleLog(), Not(HasSubstr("账号已经截屏保存到：")));
  game.Wait(0.3);
  EXPECT_THAT(game.BattleLog(), HasSubstr("账号已经截屏保存到："));
}

}  // namespace
}  // namespace biluo
