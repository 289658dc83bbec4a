// The cave's tools tab "Other/Fix". It is set up at its first showing; the gem panel's layouts and explanation wait
// for it.
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/side/fix_tab.h"
#include "game/side/tools.h"

namespace biluo {

REGISTER_COMPONENT(FixTab);

void FixTab::OnEnable() {
  // Runs at every showing. Without the flag, each would bind the buttons again, and one press
  // would then run its tool several times.
  if (setUp_) return;
  setUp_ = true;
  SetUp();
}

// This panel belongs to the canvas and not to the tab's node, so it would stay open when the tab
// goes.
void FixTab::OnDisable() { Canvas()["ShowGem"].Hide(); }

void FixTab::SetUp() {
  const auto bind = [this](const char* button, Action action) { node().button(button).OnClick(std::move(action)); };
  bind("MyGem", [this] { ViewGemAndHeart(CurrentBasePlayer(), true); });
  bind("Collection", [] { ClearGatheringJobs(CurrentBasePlayer()); });
  bind("SpeedClear", [] { RecycleSpeedScrolls(CurrentBasePlayer()); });
  bind("ClearBag", [] { RepairBag(CurrentBasePlayer()); });
  bind("DragUI", [] {
    const Node button = Canvas()["DragUI"];
    button.SetPosition({0, 0});
    // Read back after the move, so the saved position is the one the button now has.
    CurrentBasePlayer().log.draguiposition = {button.position().x, button.position().y, 0};
    ShowTip("悬浮图标已经恢复");
    SaveGame();
  });
  bind("CountGemPrice", [] {
    ShowTip(Cat("当前心法总等级<color=#00ff00>", ConvertNum2(TechniqueLevelSum(CurrentBasePlayer())), "级</color>"));
    SaveGame();
  });
  node()["RecoveryBOSS"].Show();
  node()["RecoveryCOPY"].Show();
  bind("RecoveryBOSS", [this] { RecycleCards(kBossCards); });
  bind("RecoveryCOPY", [this] { RecycleCards(kDungeonCards); });

  // Only for a developer's run of the game.
  if (GameConfig::isDeveloper()) {
    for (const char* tool : {"CountGemPriceInBag", "RemoveBagGem", "OpenCheck"}) node()[tool].Show();
    bind("CountGemPriceInBag",
         [] { ShowTip(Cat("当前背包中的宝石价值<color=#00ff00>", ConvertNum2(GemValueInBag()), "元宝</color>")); });
    // A test build keeps the chaos gems; any other developer run removes them too.
    bind("RemoveBagGem", [] { RemoveBagGems(GameConfig::isTestBuild()); });
    bind("OpenCheck", [] {
      if (const Node check = Canvas().TryFind("Check")) check.Show();
      ShowTip("切换至检查模式");
    });
  }
  OneKeyGem();
}

void FixTab::RecycleCards(const CardRecycling& cards) {
  // The offer shows its own tip, so a player below the VIP level is told why no window opens.
  if (!OfferCardRecycling(CurrentBasePlayer(), cards)) return;
  const Node window = Canvas()["TopPanel/OpenWindowInput"];
  window.text("Title").Set(std::string(cards.title));
  window.text("Sure/Text").Set("确定");
  window.text("Return/Text").Set("返回");
  window.Show();
  const Button sure = window.button("Sure");
  // Both kinds of card share this window. Without this, a press would also recycle the kind
  // offered before.
  sure.RemoveAllListeners();
  // Holds cards by reference, which suits the two global constants passed in SetUp; a temporary
  // would be gone by the time of the click.
  sure.OnClick([window, &cards] {
    // The qualifier picks the free function that trades; the plain name would mean this member,
    // which only opens the window. After a refusal the window stays open for another number.
    if (biluo::RecycleCards(cards, window.input("InputField").value())) window.Hide();
  });
}

}  // namespace biluo
