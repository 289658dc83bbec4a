// The avatar picker of the role window and the head-frame panel of the outer city.
#include "engine/component.h"
#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/progression/attributes.h"
#include "game/progression/increment.h"
#include "game/side/head_frames.h"
#include "game/side/portraits.h"

namespace biluo {
namespace {

constexpr int kAvatarsPerPage = 30, kAvatarPages = 2;
// Marks a list whose buttons are not bound yet. ShowSex replaces it with 0, so OnEnable binds them
// once only.
constexpr int kNotShownYet = -100;

int framePage = 1;  // of the head-frame panel, which the city's doors choose

Image TopBarAvatar() { return Canvas().image("Top/Icon"); }

}  // namespace

// Takes effect when the panel is next enabled; one already open keeps its page. Any number is
// stored as it is, and FirstFrameOfPage resolves those out of range.
void ChooseHeadFramePage(int page) { framePage = page; }

class IconList : public Component {
 private:
  // Later showings keep the sex last viewed, but read the unlocked avatars anew.
  void OnEnable() override {
    if (pageindex == kNotShownYet) {
      sex = CurrentPlayer().sex;
      SignButton();
    }
    ShowSex();
  }

  void SignButton() {
    node().button("Up").OnClick([this] { SetIcon(kPreviousPage); });
    node().button("Down").OnClick([this] { SetIcon(kNextPage); });
    node().button("Sure").OnClick([this] { Confirm(); });
    node().button("Return").OnClick([this] { node().Hide(); });
    node().button("Sex").OnClick([this] {
      sex = !sex;
      ShowSex();
    });
  }

  void ShowSex() {
    node().text("Sex/Text").Set(sex ? "Boy" : "Girl");
    pageindex = 0;
    list = UnlockedAvatars(CurrentPlayer().log.iconlist, sex);
    SetIcon(kFirstPage);
  }

  static constexpr int kFirstPage = 0, kPreviousPage = 1, kNextPage = 2;

  void SetIcon(int state) {
    if (state == kFirstPage) pageindex = 0;
    if (state == kPreviousPage) --pageindex;
    if (state == kNextPage) ++pageindex;
    // The step comes first and the clamp after it, so Previous on page 0 and Next on page 1 just
    // redraw the same page.
    pageindex = std::clamp(pageindex, 0, kAvatarPages - 1);
    // With 45 avatars, page 1 has shown = 45 and indices from 30, so slots 0 to 14 are filled and
    // 15 to 29 hidden.
    const int shown = pageindex == 0 ? std::min(SizeOf(list), kAvatarsPerPage) : SizeOf(list);
    for (int slot = 0; slot < kAvatarsPerPage; ++slot) {
      const Button button = node().button(Cat("Button (", slot, ")"));
      const int index = pageindex * kAvatarsPerPage + slot;
      button.SetActive(index < shown);
      // Leaving a hidden slot here also keeps list[index] within the list.
      if (!button.active()) continue;
      const int avatar = list[index];
      button.image("Image").SetPicture(AvatarPicture(avatar));
      button.text("Text").Set(Cat("ID:", avatar));
      // The same buttons serve both pages. Without this, a click would also run the choices bound
      // on earlier draws.
      button.RemoveAllListeners();
      // A pick changes only the picture on the top bar; the player's record waits for Confirm,
      // which reads the id back from that picture.
      button.OnClick([avatar] { TopBarAvatar().SetPicture(AvatarPicture(avatar)); });
    }
  }

  // The avatar that the top bar shows, whose id is its picture's name.
  void Confirm() {
    const std::string& picture = TopBarAvatar().picture();
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is parsed.
    const int avatar = ParseInt(picture.substr(picture.rfind('/') + 1)).value_or(0);
    if (WearAvatar(CurrentPlayer(), avatar, sex)) SaveGame();
  }

  int pageindex = kNotShownYet;
  std::vector<int> list;  // of the sex shown, ascending
  bool sex = true;        // the male avatars are shown
};

REGISTER_COMPONENT(IconList);

// The slots are the panel's first 30 children.
class IconsideList : public Component {
 private:
  void OnEnable() override {
    std::ranges::sort(CurrentPlayer().log.sidelist);
    const int first = FirstFrameOfPage(framePage);
    for (int slot = 0; slot < kFramesPerPage; ++slot) {
      const int frame = first + slot;
      const Node tran = node().child(slot);
      tran.image().SetPicture(Cat("icon/Head Frames/", frame));
      // Ids count from 1 across the pages: frame 800031, the first of page 2, reads "ID:31".
      tran.text("Text").Set(Cat("ID:", frame - kFirstFrame + 1));
      tran["Image"].SetActive(!OwnsFrame(CurrentPlayer(), frame));
      const Button button = tran.button();
      button.RemoveAllListeners();
      button.OnClick([this, frame, tran] { Choose(frame, tran); });
    }
  }

  void Choose(int frame, const Node& tran) {
    Player& player = CurrentPlayer();
    // Page 3 starts at 800061, past the last frame with a condition, so a click there ends here,
    // owned or not.
    if (!HasUnlockCondition(frame)) return;
    const std::string condition = FrameCondition(player, frame);
    if (OwnsFrame(player, frame)) return UseNewIcon(frame, condition);
    if (MeetsFrameCondition(player, frame)) return NewMethod(frame, tran, condition);
    ShowTip("当前头像框未解锁\n解锁条件：\n" + condition);
  }

  static void UseNewIcon(int frame, const std::string& condition) {
    ShowConfirm(condition + "\n已经解锁当前头像框,是否要使用", [frame] {
      CurrentPlayer().iconside = frame;
      Increment::ChangeIconSide();
      SaveGame();
    });
  }

  static void NewMethod(int frame, const Node& tran, const std::string& condition) {
    ShowConfirm(condition + "\n已经满足解锁条件\n解锁后增加全属性10000点,是否要解锁", [frame, tran] {
      tran["Image"].Hide();
      Player& player = CurrentPlayer();
      // If the frame has become owned since the question was asked, nothing is recalculated or
      // saved.
      if (!UnlockFrame(player, frame)) return;
      // An owned frame adds attributes, so they are worked out again before the top bar is redrawn
      // and the game saved.
      CalculateBaseAttribute(player);
      RedrawTopBar();
      SaveGame();
    });
  }
};

REGISTER_COMPONENT(IconsideList);

}  // namespace biluo
