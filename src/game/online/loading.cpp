#include "game/online/loading.h"

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/save_texts.h"
#include "game/online/scenes.h"
#include "game/online/sdk_mng.h"

namespace biluo {

namespace {

// A table that cannot be read is left to the main screen, which reads it again and shows why it cannot start.
void ReadTablesAhead() {
  try {
    HandToNextScene(LoadConfig::ReadAhead());
  } catch (const std::exception&) {
  }
}

}  // namespace

REGISTER_COMPONENT(Loading);

void Loading::OnCreate() {
  const std::vector<std::string> tips = Split(Trim(LoadText("LoadingTips")), "\n");
  node().text("ToolTip").Set(tips[RandomIndex(SizeOf(tips))]);
}

void Loading::startGame() {
  if (async) return;
  async.emplace(kMainScene);
  Start(Load());
}

Sequence Loading::Load() {
  const Image slider = node().image("Slider");
  const Text percent = node().text("PercentText");
  bool tablesRead = false, savePacked = false;
  for (int step = 0; step < 100;) {
    const float progress = async->progress();
    if (static_cast<float>(step) < progress * 100 || progress >= SceneLoad::kHeldProgress) ++step;
    slider.SetFill(static_cast<float>(step) / 100);
    percent.Set(Cat(step, '%'));
    co_await NextFrame();
    // The main screen's work, a piece a frame, after the frame that started the bar, which has read its files.
    if (step > 0 && !std::exchange(tablesRead, true)) {
      ReadTablesAhead();
    } else if (tablesRead && !std::exchange(savePacked, true)) {
      PackDecodedSaveAhead();
    }
  }
  SdkMng::Instance->ReqEnterGame([scene = *async](const std::string&) { scene.Activate(); });
}

}  // namespace biluo
