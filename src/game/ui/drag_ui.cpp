#include "game/ui/drag_ui.h"

#include <cmath>

#include "engine/strings.h"
#include "game/battle/start_battle.h"
#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/online/sdk_mng.h"
#include "game/side/strategy.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

constexpr float kRadius = 36;
constexpr float kPressedScale = 1.2f;
constexpr Color kPressedTint{128, 128, 128, 255};
// A finger or a mouse that slips by less than this has still tapped.
constexpr float kTapSlack = 8;
// From the lower right corner to the middle of the room that the bottom bar leaves for the button.
constexpr Vec2 kHomeInset{52, 56};

constexpr char kWidthSlider[] = "DragPanel2/SetResolution/Slider";

void ShowWidth(int width) { Canvas()[kWidthSlider].text("Handle Slide Area/Handle/Text").Set(Cat(width)); }

}  // namespace

REGISTER_COMPONENT(DragUI);

void DragUI::OnCreate() {
  node().OnPointer({.down = [this](Vec2 pointer) { OnPointerDown(pointer); },
                    .drag = [this](Vec2 pointer) { OnDrag(pointer); },
                    .up = [this](Vec2 pointer) { OnPointerUp(pointer); }});
  Canvas().button("DragPanel2/QueryDrop/Search").OnClick([this] { QueryMonster(nullptr); });
  SetMonsterQuery([](const Monster* monster) { DragUI::instance->QueryMonster(monster); });
}

void DragUI::OnPointerDown(Vec2 pointer) {
  click = true;
  Canvas()["Notice"].Hide();
  node().SetTint(kPressedTint);
  node().SetScale(kPressedScale);
  MoveTo(pointer_ = pointer);
}

void DragUI::OnDrag(Vec2 pointer) {
  if (click && std::hypot(pointer.x - pointer_.x, pointer.y - pointer_.y) < kTapSlack) return;
  click = false;
  MoveTo(pointer_ = pointer);
}

// The place is stored after the menu's save, and written with the next save; a drag alone saves nothing.
void DragUI::OnPointerUp(Vec2 pointer) {
  pointer_ = pointer;
  if (click) OpenMenu();
  node().SetTint(kWhite);
  node().SetScale(1);
  ResetLocal(true);
}

void DragUI::MoveTo(Vec2 place) const {
  const float reachX = CanvasWidth() / 2 - kRadius, reachY = kCanvasHeight / 2 - kRadius;
  node().SetPosition({std::clamp(place.x, -reachX, reachX), std::clamp(place.y, -reachY, reachY)});
}

void DragUI::ResetLocal(bool mouse) {
  if (mouse) MoveTo(pointer_);
  CurrentBasePlayer().log.draguiposition = {node().position().x, node().position().y, 0};
}

bool DragUI::Unmoved() {
  const SavedPosition& saved = CurrentBasePlayer().log.draguiposition;
  const SavedPosition unmoved = LogSetting().draguiposition;
  return saved.x == unmoved.x && saved.y == unmoved.y;
}

Vec2 DragUI::Home() { return {CanvasWidth() / 2 - kHomeInset.x, kHomeInset.y - kCanvasHeight / 2}; }

void DragUI::Restore() {
  const SavedPosition& saved = CurrentBasePlayer().log.draguiposition;
  MoveTo(Unmoved() ? Home() : Vec2{saved.x, saved.y});
  placed_ = true;
}

void DragUI::FollowCanvasWidth(float previousWidth) {
  if (!placed_) return;
  if (Unmoved()) return Restore();
  const float shift = (CanvasWidth() - previousWidth) / 2;
  const Vec2 place = node().position();
  MoveTo({place.x + (place.x >= 0 ? shift : -shift), place.y});
  ResetLocal(false);
  SaveGame();
}

void DragUI::OpenMenu() {
  const Node menu = Canvas()["DragPanel"];
  // The button floats over the partner's window too; what its menu says is the main game's all the same.
  const auto bind = [&menu](const char* button, Action action) {
    menu.button(button).OnClick(OnMainScreen(std::move(action)));
  };
  bind("ClearLog", [] { VivazEvud::instance->ClearLog(); });
  bind("SaveGame", [] {
    // Said only of a save that was written: not while saving is held or off, nor of a write that failed.
    if (SaveGame()) ShowRollTip("保存完毕");
  });
  bind("ChangeStone", ListGems);
  bind("ExitGame", [] { SdkMng::Instance->BtnQuitClick(true); });
  bind("QuickEat", [this] { QuickEatSure1(true); });
  bind("LogFightText", [] { UIManager::Copy(Canvas().text("Fight/BigLog/Viewport/Content").value()); });
  bind("Strategy", OpenGuide);
  bind("FightScore", FightScore);
  menu.text("Addgroup")
      .Set(Cat("点击加群，如没有反应需要手动搜索<color=red>", VivazEvud::instance->op.ggroup, "</color>"));
  bind("Addgroup", [] { VivazEvud::instance->AddGroup(); });
  bind("SetResolutionButton", [this] { SetResolution(); });
  menu.Show();
  MainScreen().PanelState(false);
}

// While the finger is on the slider only its number moves: the screen is laid out anew when it lets go, or at 完成.
void DragUI::SetResolution() {
  const Slider slider = Canvas().slider(kWidthSlider);
  slider.parent().Show();
  slider.Set(CanvasWidth());
  ShowWidth(ToInt(CanvasWidth()));
  ShowTip("正常情况设置720即可");
  slider.OnChange([](float width) { ShowWidth(ToInt(width)); });
  const auto apply = [this, slider] { Setresoulution(slider.value()); };
  slider.OnPointer({.up = [apply](Vec2) { apply(); }});
  slider.parent().button("Return").OnClick(apply);
}

void DragUI::Setresoulution(float width) {
  const float previous = CanvasWidth();
  SetCanvasWidth(width);
  KeyValues().SetInt("Resolution2", ToInt(width));
  ShowWidth(ToInt(width));
  FollowCanvasWidth(previous);
}

}  // namespace biluo
