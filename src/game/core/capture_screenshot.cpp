#include "game/core/capture_screenshot.h"

#include "engine/errors.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

constexpr char kGallery[] = "/storage/emulated/0/DCIM/Screenshots/";

bool Succeeds(const Action& step) {
  try {
    step();
    return true;
  } catch (const std::runtime_error& error) {
    Log(error.what());
    return false;
  }
}

}  // namespace

REGISTER_COMPONENT(CaptureScreenshotMgr);

void CaptureScreenshotMgr::CaptureScreenshot() {
  const std::string name = Cat("碧落星澜账号密码", RandomInt(10'000, 99'998));
  if (GameConfig::isAndroid()) return Start(CutImage(Cat(kGallery, name, ".jpg")));
  if (GameConfig::isIos()) return;
  const std::string png = CurrentDevice().CaptureScreen();
  if (!png.empty())
    Succeeds([&] { WriteFile(CurrentSettings().dataFolder / (name + ".png"), png, {.ownerOnly = true}); });
}

Sequence CaptureScreenshotMgr::CutImage(std::string path) {
  co_await NextFrame();
  const std::string png = CurrentDevice().CaptureScreen();
  co_await NextFrame();
  const auto store = [&] {
    CurrentHost().WritePicture(path, png);
    ScanFile({path});
  };
  if (png.empty() || !Succeeds(store)) co_return;
  do {
    co_await Seconds(1);
  } while (!ActiveScreen());
  co_await Seconds(3);
  ShowRollTip("账号已经截屏保存到：" + path);
}

void CaptureScreenshotMgr::ScanFile(const std::vector<std::string>& paths) { CurrentHost().Call("scanFile", paths); }

}  // namespace biluo
